// Scrolling views show and take presses only inside their own rect: the collection's carousel on a
// landscape screen, whose neighbouring cards reach past the page's column, and the shop's list,
// which grows with a taller screen so that more cards show and take presses.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "GameFixture.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollSnap.h"
#include "game/progress/GameManager.h"
#include "platform/Letterbox.h"
#include "platform/TestWorld.h"
#include "platform/UiBatch.h"

namespace {

using platformtest::Frame;
using platformtest::Near;
using platformtest::TestWorld;

// ---- The mask itself, drawn in a window --------------------------------------------------------

class RectMaskDrawing : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        platform::WindowOptions options;
        std::string error;
        ASSERT_TRUE(window.Open(options, error)) << error;
        // A view over the left half of the test panel, holding a copy of the panel.
        scene.panel->gameObject().SetActive(false);
        engine::Transform& canvas = scene.panel->transform().parent()->gameObject().transform();
        auto& view = engine::RectTransform::Create(scene.world, "View", &canvas);
        view.anchoredPosition(kViewCentre - glm::vec2(540, 960));
        view.SetSize({300, 400});
        view.gameObject().AddComponent<engine::RectMask>().enabled(GetParam());
        auto& wide = engine::RectTransform::Create(scene.world, "Wide", &view.transform());
        wide.anchoredPosition(TestWorld::kPanelCentre - kViewCentre);
        wide.SetSize({600, 300});
        auto& image = wide.gameObject().AddComponent<engine::Image>();
        image.color = TestWorld::kPanelColour;
        clipped = &wide.gameObject();
    }
    bool reaches(glm::vec2 reference) {
        return engine::EventSystem::Of(scene.world)->Raycast(reference) == clipped;
    }

    static constexpr glm::vec2 kViewCentre = TestWorld::kPanelCentre - glm::vec2(150, 0);
    platform::GameWindow window;
    TestWorld scene;
    engine::GameObject* clipped = nullptr;
};

TEST_P(RectMaskDrawing, WhatLiesOutsideTheMaskNeitherShowsNorTakesAPress) {
    const bool masked = GetParam();
    scene.Frames(window, 2);
    Frame f;
    ASSERT_TRUE(window.ReadLastFrame(f.rgba, f.width, f.height));
    struct Point {
        glm::vec2 at;
        bool insideView;
    };
    const glm::vec2 c = TestWorld::kPanelCentre;
    for (const Point& p :
         {Point{c - glm::vec2(200, 0), true}, Point{c - glm::vec2(10, 100), true},
          Point{c + glm::vec2(10, 0), false}, Point{c + glm::vec2(250, -100), false}}) {
        const bool shown = masked ? p.insideView : true;
        EXPECT_EQ(Near(f.At(p.at), TestWorld::kPanelColour), shown) << p.at.x << ", " << p.at.y;
        EXPECT_EQ(reaches(p.at), shown) << p.at.x << ", " << p.at.y;
    }
}

INSTANTIATE_TEST_SUITE_P(MaskOnAndOff, RectMaskDrawing, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Masked" : "Unmasked";
                         });

// Below two masks only what is inside both takes a press.
TEST(RectMaskHits, NestedMasksClipToTheirOverlap) {
    TestWorld scene;
    scene.panel->gameObject().SetActive(false);
    engine::Transform& canvas = scene.panel->transform().parent()->gameObject().transform();
    const auto node = [&](const char* name, engine::Transform& parent, glm::vec2 at,
                          glm::vec2 size) -> engine::RectTransform& {
        auto& r = engine::RectTransform::Create(scene.world, name, &parent);
        r.anchoredPosition(at);
        r.SetSize(size);
        return r;
    };
    // The outer view spans x -200..200, the inner one x 0..400: they overlap on 0..200.
    auto& outer = node("Outer", canvas, {0, 0}, {400, 400});
    outer.gameObject().AddComponent<engine::RectMask>();
    auto& inner = node("Inner", outer.transform(), {200, 0}, {400, 400});
    inner.gameObject().AddComponent<engine::RectMask>();
    auto& target = node("Target", inner.transform(), {0, 0}, {1000, 1000});
    target.gameObject().AddComponent<engine::Image>();
    scene.world.Step(1.0 / 60.0);
    engine::EventSystem& events = *engine::EventSystem::Of(scene.world);
    const glm::vec2 centre = events.screenSize() * 0.5f;
    struct Case {
        float x;
        bool reached;
    };
    for (const Case& c : {Case{-100, false}, Case{100, true}, Case{190, true}, Case{300, false}})
        EXPECT_EQ(events.Raycast(centre + glm::vec2(c.x, 0)) == &target.gameObject(), c.reached)
            << c.x;
}

// The batch leaves out what its clip hides wholly and starts a new draw for each clip.
TEST(UiBatchClip, ClippedGeometryGetsItsOwnRangeAndHiddenGeometryIsLeftOut) {
    platform::UiGeometry quad;
    quad.AddQuad({0, 0}, {10, 10}, {0, 0}, {1, 1});
    const glm::mat3 at0(1.0f);
    const glm::mat3 at50(glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(50, 0, 1));
    const engine::Rect clip{{-5, -5}, {30, 30}};
    const glm::vec4 white(1.0f);
    using Source = platform::UiBatch::Source;
    platform::UiBatch batch;
    batch.Add(quad, at0, white, Source::Sprites);
    batch.Add(quad, at0, white, Source::Sprites, 0, clip);
    batch.Add(quad, at50, white, Source::Sprites, 0, clip);  // wholly right of the clip
    batch.Add(quad, at50, white, Source::Sprites);
    ASSERT_EQ(batch.ranges().size(), 3u);
    EXPECT_FALSE(batch.ranges()[0].clip);
    EXPECT_EQ(batch.ranges()[1].clip, clip);
    EXPECT_EQ(batch.ranges()[1].count, 6u) << "one quad: the hidden one is left out";
    EXPECT_FALSE(batch.ranges()[2].clip);
    EXPECT_EQ(batch.vertices().size(), 12u);
}

// ---- The game's views at other screen shapes ---------------------------------------------------

class ClippedViews : public GameFixture {
protected:
    void fit(glm::vec2 window) {
        events().SetScreenSize(platform::Letterbox::ScreenFor(window));
        frames(1);
    }
    engine::GameObject& object(const std::string& path) {
        for (engine::Canvas* c : world().FindObjectsOfType<engine::Canvas>())
            if (c->gameObject().name == "MainCanvas")
                if (engine::Transform* t = c->transform().Find(path)) return t->gameObject();
        throw std::runtime_error("no " + path);
    }
    // Where an object's rect is drawn, in screen points.
    engine::Rect onScreen(const engine::GameObject& o) {
        const engine::Rect r = engine::RectTransform::Find(o)->worldRect();
        return {events().UiWorldToScreen(r.min()), r.size};
    }
    // Whether a press at the point lands on the object or on something of it.
    bool landsOn(glm::vec2 point, const engine::GameObject& target) {
        for (const engine::GameObject* o = events().Raycast(point); o;
             o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
            if (o == &target) return true;
        return false;
    }
    bool open(const char* control) {
        if (!click(control)) return false;
        frames(30);
        return true;
    }
};

TEST_F(ClippedViews, InLandscapeANeighbouringCardOutsideTheCarouselTakesNoPress) {
    start();
    fit({1920, 1080});
    ASSERT_TRUE(open("collection.open"));
    const engine::ScrollSnap& carousel =
        *object("Screens/Collection/Cards").GetComponent<engine::ScrollSnap>();
    ASSERT_EQ(carousel.centeredIndex(), 0);
    const engine::Rect view = onScreen(object("Screens/Collection/Cards"));
    const engine::GameObject& neighbour = object("Screens/Collection/Cards/Content/Card2");
    const engine::Rect card = onScreen(neighbour);
    // On this wide a screen the next card is drawn across the view's right edge.
    ASSERT_LT(card.min().x, view.max().x - 40);
    ASSERT_GT(card.max().x, view.max().x + 40);
    const glm::vec2 outside{view.max().x + 40, card.center().y};
    EXPECT_FALSE(landsOn(outside, neighbour));
    finger->Click(outside);
    frames(60);
    EXPECT_EQ(carousel.centeredIndex(), 0) << "a press beside the view chose the card there";

    // The centred card's own control still takes presses, and so does the part of the next card
    // inside the view: a press there brings it to the centre.
    const engine::GameObject& viewButton = *controls().Find("collection.1.view");
    EXPECT_TRUE(events().Reaches(onScreen(viewButton).center(), viewButton));
    const glm::vec2 inside{view.max().x - 40, card.center().y};
    EXPECT_TRUE(landsOn(inside, neighbour));
    finger->Click(inside);
    frames(60);
    EXPECT_EQ(carousel.centeredIndex(), 1);
}

TEST_F(ClippedViews, OnATallPhoneTheShopsListIsTallerAndACardInTheExtraRoomCanBeBought) {
    start({{"HighestImageLevel", "9"}, {"Coins", "100000000"}, {"Tile1", "1"}, {"Tile2", "1"}});
    struct Reach {
        float listHeight;
        bool sixthCardReached;
    };
    const auto shopAt = [&](glm::vec2 window) {
        fit(window);
        EXPECT_TRUE(open("shop.open"));
        const float height = onScreen(object("Screens/Shop/List")).size.y;
        const engine::GameObject* buy = controls().Find("shop.6");
        EXPECT_TRUE(buy);
        const bool reached = buy && events().Reaches(onScreen(*buy).center(), *buy);
        return Reach{height, reached};
    };
    const Reach reference = shopAt({1080, 1920});
    EXPECT_FALSE(reference.sixthCardReached) << "at 9:16 the list shows five cards";
    ASSERT_TRUE(open("shop.close"));

    const Reach tall = shopAt({1080, 2400});
    EXPECT_NEAR(tall.listHeight, reference.listHeight + 480.0f, 1e-2f);
    EXPECT_TRUE(tall.sixthCardReached);
    const std::int64_t before = game::GameManager::Coins();
    ASSERT_TRUE(click("shop.6"));
    frames(30);
    EXPECT_LT(game::GameManager::Coins(), before);
}

}  // namespace
