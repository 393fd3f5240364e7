// The interface's motion must never get in the player's way: a popup's controls take a press in
// the middle of its entrance, the bars glide to what the game set and come back to their places
// after the interface has been away, and a pressed button sinks and comes back up.
#include "EconomyFixture.h"
#include "content/PressFeedback.h"
#include "content/SmoothBar.h"
#include "content/TextEcho.h"
#include "game/board/TilesParent.h"
#include "game/economy/LevelBar.h"
#include "game/progress/Constants.h"

using game::Constants;
using game::GameManager;

namespace {

struct InterfaceMotion : EconomyFixture {
    game::LevelBar& levelBar() { return *world().FindObjectOfType<game::TilesParent>()->levelBar; }
    content::SmoothBar& smoothBar() {
        return *levelBar().gameObject().GetComponent<content::SmoothBar>();
    }
    // A new player two merges into level 1, which takes three.
    void startTwoMergesIn() {
        start(emptyBoard({{"PlayerLevel", "1"}, {"PlayerCurrentLevelValue", "2"}}));
    }
    void merge() { levelBar().StartCoroutine(levelBar().increaseValue()); }
    // Where a layer of the main canvas stands ("TopSafeArea/TopBar", "BottomSafeArea/BottomBar").
    static constexpr const char* kTop = "TopSafeArea/TopBar";
    static constexpr const char* kBottom = "BottomSafeArea/BottomBar";
    glm::vec2 at(const std::string& name) {
        const auto* canvas = world().FindObjectOfType<game::MainCanvasController>();
        engine::Transform* layer = canvas->transform().Find(name);
        return engine::RectTransform::Find(layer->gameObject())->anchoredPosition();
    }
};

}  // namespace

// Pressed and released a few frames into the entrance, while the card still springs: the press
// lands where the finger went down and the release on the same control.
TEST_F(InterfaceMotion, APopupsControlsTakeAPressDuringItsEntrance) {
    for (const char* control : {"levelup.claim", "levelup.close"}) {
        startTwoMergesIn();
        const std::int64_t before = gems();
        merge();
        ASSERT_TRUE(levelBar().LevelUpPopup->activeSelf());
        frames(5);
        ASSERT_TRUE(click(control));
        EXPECT_FALSE(levelBar().LevelUpPopup->activeSelf()) << control;
        const bool claimed = std::string(control) == "levelup.claim";
        EXPECT_EQ(gems(), before + (claimed ? Constants::Levelup[2] : 0)) << control;
    }
}

TEST_F(InterfaceMotion, TheLevelBarShowsItsValueAtOnceThenGlidesToEachNewOne) {
    startTwoMergesIn();
    EXPECT_FLOAT_EQ(smoothBar().shown(), 2.0f / 3.0f) << "no glide from empty at the start";
    start(emptyBoard({{"PlayerLevel", "2"}, {"PlayerCurrentLevelValue", "1"}}));
    const float from = smoothBar().shown();
    merge();
    const float to = levelBar().fillerImage->fillAmount();
    ASSERT_GT(to, from);
    frames(1);
    EXPECT_GT(smoothBar().shown(), from);
    EXPECT_LT(smoothBar().shown(), to) << "the bar glides rather than jumps";
    seconds(1.5);
    EXPECT_FLOAT_EQ(smoothBar().shown(), to);
    const engine::RectTransform& pill = *smoothBar().fill;
    const float height = pill.rect().size.y;
    EXPECT_NEAR(pill.rect().size.x, height + (smoothBar().fullWidth - height) * to, 0.01f);
}

// "Disappear" holds the bars off screen for as long as it lasts; "Appear" brings them back to
// exactly where they were and hands over to "Idle".
TEST_F(InterfaceMotion, TheBarsLeaveWithTheInterfaceAndComeBackToTheirPlaces) {
    start(emptyBoard());
    const glm::vec2 top = at(kTop), bottom = at(kBottom);
    interface().Play("Disappear");
    seconds(3.0);
    EXPECT_TRUE(interface().IsCurrentState("Disappear"));
    EXPECT_GT(at(kTop).y, top.y + 100.0f);
    EXPECT_LT(at(kBottom).y, bottom.y - 100.0f);
    interface().Play("Appear");
    seconds(0.6);
    EXPECT_TRUE(interface().IsCurrentState("Idle"));
    EXPECT_EQ(at(kTop), top);
    EXPECT_EQ(at(kBottom), bottom);
}

TEST_F(InterfaceMotion, AHeldButtonSinksAndComesBackUpButOneThatCannotActStaysPut) {
    start(emptyBoard());
    engine::GameObject& shop = *controls().Find("shop.open");
    auto& feedback = *shop.GetComponent<content::PressFeedback>();
    const float rest = feedback.face->anchoredPosition().y;
    finger->Down(pointOf(shop));
    frames(10);
    EXPECT_LT(feedback.face->anchoredPosition().y, rest);
    EXPECT_LT(shop.transform().localScale.x, 1.0f);
    finger->Up();
    frames(10);
    EXPECT_FLOAT_EQ(feedback.face->anchoredPosition().y, rest);
    EXPECT_FLOAT_EQ(shop.transform().localScale.x, 1.0f);
    ASSERT_TRUE(click("shop.close")) << "the press opened the shop";

    // The auto-click button is off until its first wait is over.
    engine::GameObject& autoclick = *controls().Find("autoclick");
    const engine::RectTransform& face = *autoclick.GetComponent<content::PressFeedback>()->face;
    const float autoRest = face.anchoredPosition().y;
    finger->Down(pointOf(autoclick));
    frames(10);
    EXPECT_FLOAT_EQ(face.anchoredPosition().y, autoRest);
    finger->Up();
}

// A tap coin's amount is drawn twice, the shadow under the label: both read the same.
TEST_F(InterfaceMotion, ATapCoinsShadowShowsItsAmount) {
    start(emptyBoard({{"HighestImageLevel", "5"}}));
    tap();
    const game::Coin* coin = world().FindObjectOfType<game::Coin>();
    ASSERT_NE(coin, nullptr);
    const auto* echo = coin->gameObject().GetComponentInChildren<content::TextEcho>();
    ASSERT_NE(echo, nullptr);
    EXPECT_EQ(echo->source.get(), coin->cointext.get());
    EXPECT_EQ(echo->gameObject().GetComponent<engine::Text>()->text, "+12");
}
