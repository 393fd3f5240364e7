#include "content/MainScene.h"

#include "engine/core/World.h"
#include "game/progress/GameManager.h"

namespace content {

void BuildMainScene(engine::World& world) {
    auto& manager = world.CreateObject("GameManager");
    manager.AddComponent<game::GameManager>();
}

}  // namespace content
