#pragma once
// BoardMotion: whether anything moves on the board, so the window keeps its playing frame rate
// after the player has stopped touching it: a finger held on it, the auto-clicker tapping, coins,
// alerts and a merge's sparks on their layers. A merge that waits for its popup to be closed is
// still. Asked only when the window would slow down; keeps Refs.
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {
class MainCanvasController;
}

namespace app {

class BoardMotion {
public:
    explicit BoardMotion(engine::World& world) : world_(world) {}
    bool Moving();

private:
    static bool hasShownChild(const engine::GameObject* layer);

    engine::World& world_;
    engine::Ref<game::MainCanvasController> canvas_;
};

}  // namespace app
