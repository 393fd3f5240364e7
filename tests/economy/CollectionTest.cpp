// The collection: locked and unlocked cards, viewing an animal in the 3D world and coming back.
#include "board/MergeFixture.h"

#include "content/Controls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/AnimalViewCard.h"
#include "game/economy/swipe.h"
#include "game/progress/Constants.h"
#include "game/progress/PrefabReference.h"

using game::Constants;
using game::GameManager;

struct CollectionFixture : MergeFixture {
    std::vector<game::AnimalViewCard*> cards() {
        return world().FindObjectsOfType<game::AnimalViewCard>(true);
    }
    // Finds a card by its level, which counts from 1, and not by its place in the search result. A
    // missing card throws, so the test fails there instead of using a null pointer.
    game::AnimalViewCard& card(int level) {
        for (game::AnimalViewCard* c : cards())
            if (c->imgLvl == level) return *c;
        throw std::runtime_error("no card");
    }
    // This object is active while an animal is being viewed, so the tests read it as the sign that
    // the camera has arrived.
    engine::GameObject& overlay() { return *reveal().BackToNormalScreen; }
};

// With 3 as the highest level, cards 1 to 3 are open and 4 to 13 locked. A locked card keeps its
// own sprite and differs by tint, the "?" text and its lock object.
TEST_F(CollectionFixture, CardsOfLevelsReachedAreUnlockedAndTheOthersLocked) {
    startWith({}, 3);
    click("collection.open");
    ASSERT_EQ(cards().size(), 13u);
    for (int level = 1; level <= 13; ++level) {
        game::AnimalViewCard& c = card(level);
        const bool open = level <= 3;
        EXPECT_EQ(c.isUnlocked, open) << level;
        EXPECT_EQ(c.animalImage->sprite,
                  game::PrefabReference::Instance()->HumanSprites[level - 1]);
        EXPECT_EQ(c.animalImage->color, open ? glm::vec4(1.0f) : Constants::lockedImageColor);
        EXPECT_EQ(c.levelText->text, open ? "Level " + std::to_string(level) + "\n" +
                                                Constants::EvolutionNames[level - 1]
                                          : "?");
        EXPECT_EQ(c.LockedObj->activeSelf(), !open) << level;
        EXPECT_EQ(c.ViewButton->activeSelf(), open) << level;
    }
    // A locked card starts nothing, even asked directly.
    card(4).showAnimal();
    // A flight to an animal takes about 90 frames, so 100 are enough for a view started by mistake
    // to show its overlay.
    frames(100);
    EXPECT_FALSE(overlay().activeSelf());
    EXPECT_FALSE(rig().Follow_Character);

    // Reached during play, it shows unlocked the next time the collection opens.
    click("collection.close");
    // The level is written while the collection is closed, so the card has to pick it up on
    // opening.
    GameManager::HighestImageLevel(4);
    click("collection.open");
    EXPECT_TRUE(card(4).isUnlocked);
    EXPECT_TRUE(card(4).ViewButton->activeSelf());
}

TEST_F(CollectionFixture, ViewingFliesToTheAnimalFollowsItAndTheBackControlReturns) {
    startWith({}, 3);
    const glm::vec3 anchor = cameraPosition();
    click("collection.open");
    // Levels count from 1 and the lists from 0: the card of level 2 is carousel index 1 and
    // animals[1].
    click("collection.2.view");
    EXPECT_TRUE(canvasPlays("Disappear"));
    EXPECT_EQ(world().FindObjectOfType<game::swipe>()->selectedIndex(), 1)
        << "the carousel came to the card first";
    engine::GameObject& animal = *reveal().animals[1];
    EXPECT_EQ(reveal().Character, reveal().animals[1]);
    const int arrived = framesUntil([&] { return overlay().activeSelf(); });
    EXPECT_NEAR(arrived, 90, 2);
    EXPECT_TRUE(rig().Follow_Character);
    // The position is compared exactly: on the frame the overlay appears, the camera stands at the
    // animal plus the rig's offset.
    EXPECT_EQ(cameraPosition(), animal.transform().position() + rig().offset);

    // The camera keeps following the animal while it is viewed.
    animal.transform().position(animal.transform().position() + glm::vec3(5, 0, 0));
    // Measured before a frame runs, so it holds the full effect of the jump. The camera may trail
    // behind, so the later check asks for a smaller gap, not for none.
    const float gap = glm::distance(cameraPosition(), animal.transform().position() + rig().offset);
    seconds(2);
    EXPECT_LT(glm::distance(cameraPosition(), animal.transform().position() + rig().offset), gap);

    click("collection.back");
    EXPECT_FALSE(overlay().activeSelf());
    // Following ends with the press, before the camera travels back, or it would keep drawing the
    // camera to the animal.
    EXPECT_FALSE(rig().Follow_Character);
    const int appear = framesUntil([&] { return canvasPlays("Appear"); });
    // The way back takes one second, 60 frames, and the canvas returns with the camera exactly at
    // its starting point.
    EXPECT_NEAR(appear, 60, 1);
    EXPECT_EQ(cameraPosition(), anchor);
    EXPECT_TRUE(content::Controls::Of(world())->Find("collection.close")->activeInHierarchy())
        << "back in the collection";
}
