#include "game/progress/MainCanvasController.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/progress/GameManager.h"

namespace game {

void MainCanvasController::Start() {
    anim = gameObject().GetComponent<engine::Animator>();
    // The scene level is read again before each step, as it is the store's to tell.
    for (int i = 0; i < GameManager::SceneLevel() && i < static_cast<int>(Scenes.size()); ++i)
        if (auto* scene = Scenes[i].get()) scene->SetActive(true);
}

void MainCanvasController::Update() {}

}  // namespace game
