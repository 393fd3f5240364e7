#include "game/progress/MainCanvasController.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/economy/AutoClicker.h"
#include "game/progress/GameManager.h"

namespace game {

void MainCanvasController::Start() {
    anim = gameObject().GetComponent<engine::Animator>();
    // The scene level is read again before each step, as it is the store's to tell.
    for (int i = 0; i < GameManager::SceneLevel() && i < static_cast<int>(Scenes.size()); ++i)
        if (auto* scene = Scenes[i].get()) scene->SetActive(true);
}

// The tap area rests while the interface animates in or out.
void MainCanvasController::Update() {
    AutoClicker* clicker = autoClicker.get();
    if (!clicker) return;
    const engine::Animator* animator = anim.get();
    const bool moving =
        animator && (animator->IsCurrentState("Appear") || animator->IsCurrentState("Disappear"));
    clicker->paused = moving;
}

bool MainCanvasController::hidden() const {
    const engine::Animator* animator = anim.get();
    return animator && animator->IsCurrentState("Disappear");
}

void MainCanvasController::LateUpdate() {
    if (auto* group = gameObject().GetComponent<engine::CanvasGroup>())
        group->blocksRaycasts = !hidden();
}

}  // namespace game
