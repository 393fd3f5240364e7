#pragma once
// NewCharacter_Appear: the reveal object of the 3D world, a gift box that the camera flies to
// when a merge reaches a level for the first time. The box waits for a tap, bursts, and the new
// animal comes into view. The same object shows a collected animal on request (the collection's
// view control) and brings the player back. At start it shows the animals of every level reached.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class Animator;
}

namespace game {

class Camera_Controller;
class MainCanvasController;

class NewCharacter_Appear : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Character;
    engine::Ref<engine::Animator> Anim;
    bool is_On_Screen = false;
    std::vector<engine::Ref<engine::GameObject>> centersTransform;  // index = scene level - 1
    std::vector<engine::Ref<engine::GameObject>> animals;           // index = level - 1
    engine::Ref<Camera_Controller> camera_Controller;
    engine::Ref<engine::GameObject> TapToOpen;
    engine::Ref<MainCanvasController> mainCanvasController;
    engine::Ref<engine::GameObject> BackToNormalScreen;

    void Start() override;
    // The tap check: a press anywhere while the box waits bursts it.
    void Update() override;

    void GiftBurst();
    void ShowAnimal();
    // The reveal of the level just reached; the merge sequence runs it as a nested step.
    engine::Routine AppearGift();
    // Flies to a collected animal and shows the way back.
    engine::Routine ShowAnimalInScene(int imgLvl);
    // Bound to the control of the viewing overlay.
    void BackToNormal();
    engine::Routine GoToNormal();

    const engine::Operations& operations() const override;

private:
    engine::GameObject* animalOf(int level) const;
    void playInterface(const char* state) const;
    void setActive(const engine::Ref<engine::GameObject>& object, bool active) const;
};

}  // namespace game
