#pragma once
// SceneParts: what the scene's builders hand each other while the main scene is built: the layers
// and controllers made so far. Raw pointers are fine here: the scene is built in one go.
#include <vector>

#include "engine/core/World.h"

namespace game {
class MainCanvasController;
class PrefabReference;
class TilesParent;
}  // namespace game

namespace content {

class Controls;

struct SceneParts {
    engine::World& world;
    engine::GameObject* world3D = nullptr;         // root of the 3D scenes behind the interface
    engine::GameObject* canvas = nullptr;          // the main canvas (MainCanvasController)
    engine::GameObject* playArea = nullptr;        // full-screen layer behind the board (tap area)
    engine::GameObject* topBar = nullptr;          // counters and bars at the top
    engine::GameObject* bottomBar = nullptr;       // buttons at the bottom
    engine::GameObject* screens = nullptr;         // shop, upgrades, collection, popups
    engine::GameObject* draggingLayer = nullptr;   // a dragged piece lives here
    engine::GameObject* topUiLayer = nullptr;      // alerts and tap coins
    engine::GameObject* topMostUiLayer = nullptr;  // merge effects
    game::MainCanvasController* mainCanvas = nullptr;
    game::PrefabReference* registry = nullptr;
    game::TilesParent* board = nullptr;
    Controls* controls = nullptr;               // named controls for scenario scripts
    std::vector<engine::GameObject*> scenes{};  // the 3D scenes, index = scene level - 1
    // The scenes reached when the game starts get their navigation meshes at once (read from
    // the cache beside the store, or baked and kept), and their scenery at once or, out of
    // sight, when the camera first turns to them; the others get both when first shown (see
    // DeferredScene).
    int scenesReached = 1;
};

}  // namespace content
