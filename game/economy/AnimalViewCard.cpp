/*
 * Draws one collection card from the highest level reached and starts the animal's reveal on
 * request. OnEnable compares that level with imgLvl and sets picture, tint, caption and the two
 * controls from the answer. Start looks up the reveal object that showAnimal uses later.
 */
#include "game/economy/AnimalViewCard.h"

#include <string>

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progress/Constants.h"
#include "game/progress/GameManager.h"
#include "game/progress/PrefabReference.h"
#include "game/scene/NewCharacter_Appear.h"

namespace game {

void AnimalViewCard::Start() {
    Gift = world().FindObjectOfType<NewCharacter_Appear>(true);
}

void AnimalViewCard::OnEnable() {
    isUnlocked = GameManager::HighestImageLevel() >= imgLvl;
    const int index = imgLvl - 1;
    const PrefabReference* registry = PrefabReference::Instance();
    if (engine::Image* picture = animalImage.get()) {
        // Levels count from 1 and sprites from 0; out of range, the picture keeps the sprite it
        // had.
        if (registry && index >= 0 && index < static_cast<int>(registry->HumanSprites.size()))
            picture->sprite = registry->HumanSprites[index];
        picture->color = isUnlocked ? glm::vec4(1.0f) : Constants::lockedImageColor;
    }
    if (engine::Text* text = levelText.get()) {
        const bool named = index >= 0 && index < static_cast<int>(Constants::EvolutionNames.size());
        text->text = isUnlocked && named ? "Level " + std::to_string(imgLvl) + "\n" +
                                               Constants::EvolutionNames[index]
                                         : "?";
    }
    if (engine::GameObject* lock = LockedObj.get()) lock->SetActive(!isUnlocked);
    if (engine::GameObject* view = ViewButton.get()) view->SetActive(isUnlocked);
}

void AnimalViewCard::showAnimal() {
    // Asks the store again, because isUnlocked dates from the last time the card was shown.
    if (GameManager::HighestImageLevel() < imgLvl) return;
    // The routine runs on the reveal object, so hiding this card does not end it.
    if (NewCharacter_Appear* reveal = Gift.get())
        reveal->StartCoroutine(reveal->ShowAnimalInScene(imgLvl));
}

const engine::Operations& AnimalViewCard::operations() const {
    static const engine::Operations table =
        engine::Operations::of<AnimalViewCard>({{"showAnimal", &AnimalViewCard::showAnimal}});
    return table;
}

}  // namespace game
