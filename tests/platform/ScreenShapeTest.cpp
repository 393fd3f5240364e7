// The game at the screen shapes players have: 9:16, 20:9 phones, 4:3 tablets and 16:9 landscape.
// The world and the bars reach the screen's edges, the board and the controls keep their size
// inside the safe area, and a press where a control is drawn reaches it.
#include <gtest/gtest.h>

#include <cctype>
#include <stdexcept>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "game/progress/GameManager.h"
#include "platform/Letterbox.h"

namespace {

struct Shape {
    const char* name;
    glm::vec2 window;  // the window's size; the game's screen follows its shape
    friend void PrintTo(const Shape& s, std::ostream* os) { *os << s.name; }
};

const Shape kShapes[] = {
    {"9:16", {540, 960}},
    {"20:9", {1080, 2400}},
    {"4:3", {1536, 2048}},
    {"16:9 landscape", {1920, 1080}},
};

// Screen rects compare to a thousandth of a pixel: layout sums floats.
constexpr float kSlack = 1e-3f;

bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return glm::all(glm::greaterThanEqual(inner.min(), outer.min() - kSlack)) &&
           glm::all(glm::lessThanEqual(inner.max(), outer.max() + kSlack));
}

std::string Describe(const engine::Rect& r) {
    return "(" + std::to_string(r.min().x) + ", " + std::to_string(r.min().y) + ") to (" +
           std::to_string(r.max().x) + ", " + std::to_string(r.max().y) + ")";
}

class ScreenShape : public GameFixture, public ::testing::WithParamInterface<Shape> {
protected:
    glm::vec2 screen() const { return platform::Letterbox::ScreenFor(GetParam().window); }
    void fit(glm::vec2 size) {
        events().SetScreenSize(size);
        frames(1);
    }
    engine::GameObject& object(const std::string& path) {
        engine::Transform* found = canvas().transform().Find(path);
        EXPECT_TRUE(found) << path;
        return found->gameObject();
    }
    engine::Canvas& canvas() {
        for (engine::Canvas* c : world().FindObjectsOfType<engine::Canvas>())
            if (c->gameObject().name == "MainCanvas") return *c;
        throw std::runtime_error("no main canvas");
    }
    // Where an object's rect is drawn, in screen points.
    engine::Rect onScreen(const engine::GameObject& o) {
        const engine::Rect r = engine::RectTransform::Find(o)->worldRect();
        return {events().UiWorldToScreen(r.min()), r.size};
    }
    engine::Rect onScreen(const std::string& path) { return onScreen(object(path)); }
    // Every control of the home screen that a player sees now.
    std::vector<std::string> homeControls() {
        std::vector<std::string> names{"shop.open", "upgrades.open", "collection.open", "autoclick",
                                       "settings.open"};
        for (int tile = 1; tile <= 12; ++tile) {
            const std::string unlock = "tile." + std::to_string(tile) + ".unlock";
            if (engine::GameObject* o = controls().Find(unlock); o && o->activeInHierarchy())
                names.push_back(unlock);
        }
        return names;
    }
    // A control is wholly inside the safe area, and a press at its drawn centre reaches it.
    void expectReachable(const std::string& name) {
        engine::GameObject* control = controls().Find(name);
        ASSERT_TRUE(control && control->activeInHierarchy()) << name;
        const engine::Rect drawn = onScreen(*control);
        EXPECT_TRUE(Inside(drawn, events().safeArea()))
            << name << " at " << Describe(drawn) << " leaves the safe area "
            << Describe(events().safeArea());
        EXPECT_TRUE(events().Reaches(drawn.center(), *control)) << name;
    }
};

TEST_P(ScreenShape, TheScreenTakesTheWindowsShapeAtTheReferenceScale) {
    const glm::vec2 s = screen();
    const glm::vec2 w = GetParam().window;
    EXPECT_NEAR(s.x / s.y, w.x / w.y, 1e-5f);
    // The reference area fits exactly along one side.
    EXPECT_TRUE(s.x == 1080.0f || s.y == 1920.0f) << s.x << " x " << s.y;
    EXPECT_GE(s.x, 1080.0f);
    EXPECT_GE(s.y, 1920.0f);
    // A minimised window (no size) keeps the reference screen.
    EXPECT_EQ(platform::Letterbox::ScreenFor({0, 0}), glm::vec2(1080, 1920));
}

TEST_P(ScreenShape, BarsHugTheSafeAreasEdgesAndTheBoardKeepsItsSizeAtTheCentre) {
    start();
    const engine::Rect refSafe = events().safeArea();
    const engine::Rect refTop = onScreen("TopSafeArea/TopBar");
    const engine::Rect refBottom = onScreen("BottomSafeArea/BottomBar");
    const engine::Rect refCoins = onScreen("TopSafeArea/TopBar/Coins");
    const engine::Rect refGems = onScreen("TopSafeArea/TopBar/Gems");
    const engine::Rect refGear = onScreen(*controls().Find("settings.open"));
    const engine::Rect refBoard = onScreen("Board");
    const glm::vec2 refCentre = events().screenSize() * 0.5f;

    fit(screen());
    const engine::Rect safe = events().safeArea();
    EXPECT_TRUE(Inside(safe, {{0, 0}, screen()}));
    // The bars keep their distance from the top and bottom of the safe area and span its width.
    const engine::Rect top = onScreen("TopSafeArea/TopBar");
    const engine::Rect bottom = onScreen("BottomSafeArea/BottomBar");
    EXPECT_NEAR(safe.max().y - top.max().y, refSafe.max().y - refTop.max().y, kSlack);
    EXPECT_NEAR(bottom.min().y - safe.min().y, refBottom.min().y - refSafe.min().y, kSlack);
    EXPECT_NEAR(top.size.x, safe.size.x, kSlack);
    EXPECT_NEAR(bottom.size.x, safe.size.x, kSlack);
    EXPECT_NEAR(top.size.y, refTop.size.y, kSlack);
    // The balances keep to the bar's ends, at their size.
    const engine::Rect coins = onScreen("TopSafeArea/TopBar/Coins");
    const engine::Rect gems = onScreen("TopSafeArea/TopBar/Gems");
    EXPECT_NEAR(coins.min().x - safe.min().x, refCoins.min().x - refSafe.min().x, kSlack);
    EXPECT_NEAR(safe.max().x - gems.max().x, refSafe.max().x - refGems.max().x, kSlack);
    EXPECT_EQ(coins.size, refCoins.size);
    // The gear stays under the gems.
    const engine::Rect gear = onScreen(*controls().Find("settings.open"));
    EXPECT_NEAR(gear.center().x - gems.center().x, refGear.center().x - refGems.center().x, kSlack);
    // The board: the same size, at the same place from the screen's centre, inside the safe area.
    const engine::Rect board = onScreen("Board");
    EXPECT_NEAR(board.size.x, refBoard.size.x, kSlack);
    EXPECT_NEAR(board.size.y, refBoard.size.y, kSlack);
    const glm::vec2 offset = board.center() - events().screenSize() * 0.5f;
    EXPECT_NEAR(offset.x, refBoard.center().x - refCentre.x, kSlack);
    EXPECT_NEAR(offset.y, refBoard.center().y - refCentre.y, kSlack);
    for (const char* part :
         {"Board", "Trash", "TopSafeArea/TopBar/Coins", "TopSafeArea/TopBar/Gems"})
        EXPECT_TRUE(Inside(onScreen(part), safe)) << part << " at " << Describe(onScreen(part));
    // Nothing of the bars overlaps the board.
    EXPECT_GT(board.min().y, bottom.max().y);
}

TEST_P(ScreenShape, EveryHomeControlIsInsideTheSafeAreaAndAPressWhereItIsDrawnReachesIt) {
    start();
    fit(screen());
    for (const std::string& name : homeControls()) expectReachable(name);
    // The free point of taps and releases stays clear of every control.
    EXPECT_EQ(events().Raycast(freePoint()), &object("PlayArea/TapArea"));
}

TEST_P(ScreenShape, ScreensCoverTheWholeScreenAndTheirControlsWork) {
    start({{"Coins", "5000"}});
    fit(screen());
    const engine::Rect whole{{0, 0}, screen()};
    struct Screen {
        const char* open;
        const char* close;
        std::vector<const char*> inside;
    };
    const Screen screens[] = {
        {"shop.open", "shop.close", {"shop.1"}},
        {"upgrades.open", "upgrades.close", {"upgrade.0", "upgrade.5"}},
        {"collection.open", "collection.close", {"collection.1.view"}},
        {"settings.open",
         "settings.close",
         {"settings.haptics", "settings.sound", "settings.music"}},
    };
    for (const auto& [open, close, inside] : screens) {
        ASSERT_TRUE(click(open)) << open;
        frames(30);
        expectReachable(close);
        for (const char* control : inside) expectReachable(control);
        // The page hides the world at any shape: its background is the whole screen.
        engine::GameObject* closer = controls().Find(close);
        const engine::GameObject* page = &closer->transform().parent()->gameObject();
        while (page->transform().parent()->gameObject().name != "Screens")
            page = &page->transform().parent()->gameObject();
        const engine::Rect covered = onScreen(*page);
        EXPECT_TRUE(Inside(whole, covered)) << open << ": " << Describe(covered);
        ASSERT_TRUE(click(close));
        frames(30);
        EXPECT_FALSE(closer->activeInHierarchy()) << close;
    }
    // A purchase through the shop at this shape lands on the board.
    ASSERT_TRUE(click("shop.open"));
    frames(30);
    expectReachable("shop.1");
    const std::int64_t before = game::GameManager::Coins();
    ASSERT_TRUE(click("shop.1"));
    frames(30);
    EXPECT_LT(game::GameManager::Coins(), before);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShape, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

// A phone with a notch at the top and a home indicator at the bottom reports a safe area smaller
// than the screen's margin: the bars move clear of both, and the controls stay reachable.
TEST_F(GameFixture, APlatformsSafeAreaMovesTheBarsClearOfTheNotch) {
    start();
    const glm::vec2 screen{1080, 2400};
    const engine::Rect safe{{0, 70}, {1080, 2400 - 70 - 140}};
    events().SetScreenSize(screen, safe);
    frames(1);
    const auto rectOf = [&](const char* name) {
        const engine::GameObject* o = controls().Find(name);
        const engine::Rect r = engine::RectTransform::Find(*o)->worldRect();
        return engine::Rect{events().UiWorldToScreen(r.min()), r.size};
    };
    for (const char* name : {"shop.open", "upgrades.open", "collection.open", "autoclick"}) {
        const engine::Rect r = rectOf(name);
        EXPECT_GE(r.min().y, safe.min().y) << name;
        EXPECT_TRUE(events().Reaches(r.center(), *controls().Find(name))) << name;
    }
    engine::Transform* top = nullptr;
    for (engine::Canvas* c : world().FindObjectsOfType<engine::Canvas>())
        if (!top) top = c->transform().Find("TopSafeArea/TopBar");
    ASSERT_TRUE(top);
    const engine::Rect bar = engine::RectTransform::Find(top->gameObject())->worldRect();
    EXPECT_LE(events().UiWorldToScreen(bar.max()).y, safe.max().y);
    EXPECT_GT(events().UiWorldToScreen(bar.max()).y, safe.max().y - 100.0f);
}

}  // namespace
