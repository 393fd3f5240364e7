#pragma once
// AnimalViewCard: one animal of the collection, locked until its level has been reached. An
// unlocked card's view control shows the animal in the 3D world. The card redraws itself each
// time it is shown, so an animal reached during play shows unlocked the next time.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class NewCharacter_Appear;

class AnimalViewCard : public engine::Behaviour {
public:
    int imgLvl = 1;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Image> animalImage;
    engine::Ref<engine::GameObject> LockedObj;
    engine::Ref<engine::GameObject> ViewButton;
    bool isUnlocked = false;
    engine::Ref<NewCharacter_Appear> Gift;

    void OnEnable() override;
    void Start() override;
    // Bound to the view control.
    void showAnimal();

    const engine::Operations& operations() const override;
};

}  // namespace game
