#pragma once
// MainCanvasController: the root of the board's interface. It holds the layers for dragging and
// effects, the 3D scenes in the order they are reached, and the interface's own animation
// ("Appear", "Disappear") that hides the interface while a new animal or scene is presented.
// While it is hidden the interface takes no presses: nothing can be bought or moved unseen.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class CanvasGroup;
}  // namespace engine

namespace game {

class TilesParent;
class NewCharacter_Appear;
class AutoClicker;

class MainCanvasController : public engine::Behaviour {
public:
    engine::Ref<TilesParent> tilesParent;
    engine::Ref<engine::GameObject> TopMostUiLayer;
    engine::Ref<engine::Animator> anim;
    engine::Ref<NewCharacter_Appear> giftInScene;
    std::vector<engine::Ref<engine::GameObject>> Scenes;  // index = scene level - 1
    engine::Ref<AutoClicker> autoClicker;
    engine::Ref<engine::GameObject> draggingLayer;

    void Start() override;
    void Update() override;
    // After the frame's routines and animations, so the first frame of "Disappear" already
    // keeps presses off.
    void LateUpdate() override;
    bool hidden() const;
};

}  // namespace game
