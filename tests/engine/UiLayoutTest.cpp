// Rect layout: anchors, pivot, anchored position and size inside the parent; canvases and screens.
#include <gtest/gtest.h>

#include <optional>

#include "UiTestScene.h"

using namespace uitest;

namespace {

// The tests place rects through anchors, pivot, anchored position and size, then compare the
// results with positions worked out by hand, to within a thousandth. Most place elements under a
// root canvas centred on the screen, so world coordinates count pixels from the screen's centre
// with y up. Layout is read back right after a setter or a new screen size, without a frame
// between, so changes have to reach children at once. The later tests carry this over to screens
// and safe areas, to hit tests on turned elements, and to properties set by name.
void expectNear(glm::vec2 actual, glm::vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

struct LayoutCase {
    const char* name;
    // Inputs for the child; the two fields below are what they should lead to.
    glm::vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
    glm::vec2 localPosition;  // the pivot inside the parent (centre-pivoted, 400 x 200)
    Rect rect;                // relative to the pivot
};

}  // namespace

TEST(UiLayout, AnchorsPivotAndSizePlaceTheRectInsideItsParent) {
    // The size is the anchors' span of the parent plus sizeDelta: stretched with a margin gives
    // 400 - 20 by 200 - 20. The pivot lands at its share of that span plus the anchored position,
    // counted from the parent's centre: the top-right corner gives (200, 100) - (10, 10) = (190,
    // 90). The rect starts at minus pivot times size: with the pivot off centre, -(0.25 x 400,
    // 0.75 x 200) = (-100, -150).
    const LayoutCase cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {10, 20},
         {100, 50},
         {10, 20},
         {{-50, -25}, {100, 50}}},
        {"stretched with a margin",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -20},
         {0, 0},
         {{-190, -90}, {380, 180}}},
        {"bottom-left corner",
         {0, 0},
         {0, 0},
         {0, 0},
         {5, 5},
         {50, 50},
         {-195, -95},
         {{0, 0}, {50, 50}}},
        {"top-right corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -10},
         {40, 40},
         {190, 90},
         {{-40, -40}, {40, 40}}},
        {"top strip",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, 0},
         {0, 30},
         {0, 100},
         {{-200, -30}, {400, 30}}},
        {"stretched, pivot off centre",
         {0, 0},
         {1, 1},
         {0.25f, 0.75f},
         {0, 0},
         {0, 0},
         {-100, 50},
         {{-100, -150}, {400, 200}}},
    };
    for (const LayoutCase& c : cases) {
        UiScene ui;
        RectTransform& parent = ui.image("parent", {0, 0}, {400, 200});
        RectTransform& child = RectTransform::Create(ui.world, "child", &parent.transform());
        child.SetAnchors(c.anchorMin, c.anchorMax);
        child.pivot(c.pivot);
        child.sizeDelta(c.sizeDelta);
        child.anchoredPosition(c.anchored);
        expectNear(glm::vec2(child.transform().localPosition), c.localPosition, c.name);
        expectNear(child.rect().position, c.rect.position, c.name);
        expectNear(child.rect().size, c.rect.size, c.name);
        // Reading the anchored position back checks the way from the local position to the anchors
        // as well.
        expectNear(child.anchoredPosition(), c.anchored, c.name);
        // The parent sits at the screen's centre, so world = local + nothing.
        expectNear(child.worldRect().position, c.localPosition + c.rect.position, c.name);
    }
}

TEST(UiLayout, ResizingAParentKeepsItsChildrenOnTheirAnchors) {
    UiScene ui;
    RectTransform& panel = ui.image("panel", {0, 0}, {400, 200});
    RectTransform& inner = RectTransform::Create(ui.world, "inner", &panel.transform());
    inner.Stretch();
    // Two levels below the panel, so it moves correctly only if a change to the panel passes
    // through the stretched rect between them.
    RectTransform& badge = ui.image("badge", {0, 0}, {20, 20}, &inner.transform());
    badge.SetAnchors({1, 1}, {1, 1});
    badge.anchoredPosition({-10, -10});
    // The parent's corner is at (200, 100), and the badge's centre lies 10 inside it on both axes.
    expectNear(badge.worldCenter(), {190, 90}, "before");

    // The corner moves to (300, 150), and the badge keeps its distance of 10.
    panel.sizeDelta({600, 300});
    expectNear(inner.rect().size, {600, 300}, "stretched child follows");
    expectNear(badge.worldCenter(), {290, 140}, "corner badge follows the corner");
    expectNear(badge.anchoredPosition(), {-10, -10}, "anchored position kept");

    panel.pivot({0, 0});  // the panel's rect now starts at its position
    // With its pivot at the lower left, the panel spans 0 to 600 and 0 to 300 from the same
    // position, so the corner is now (600, 300).
    expectNear(badge.worldCenter(), {590, 290}, "after the pivot moved");
}

TEST(UiLayout, ReparentingKeepsTheWorldPlaceAndRereadsTheAnchoredPosition) {
    UiScene ui;
    RectTransform& left = ui.image("left", {-300, 0}, {200, 200});
    RectTransform& right = ui.image("right", {300, 0}, {200, 200});
    RectTransform& piece = ui.image("piece", {10, 0}, {50, 50}, &left.transform());
    const Rect before = piece.worldRect();
    piece.transform().SetParent(&right.transform());
    expectNear(piece.worldRect().position, before.position, "world place kept");
    // The piece stands at -300 + 10 = -290 in the world; seen from the new parent at 300 that is
    // -590.
    expectNear(piece.anchoredPosition(), {-590, 0}, "relative to the new parent");
    piece.anchoredPosition({0, 0});
    expectNear(piece.worldCenter(), {300, 0}, "moved onto the new parent");
}

TEST(UiLayout, TheRootCanvasCoversTheScreenAndScalesReferenceUnitsToPixels) {
    struct ScreenCase {
        glm::vec2 screen;
        float scale;
        glm::vec2 canvasSize;  // reference units
    };
    // The scale is the smaller of the width and height ratios to 1080 x 1920, so the whole
    // reference area fits. For 1536 x 2048 these are about 1.42 and 1.07, so height decides, and
    // the canvas becomes 1440 units wide. The canvas size is the screen divided by the scale.
    const ScreenCase cases[] = {
        {{1080, 1920}, 1.0f, {1080, 1920}},
        {{540, 960}, 0.5f, {1080, 1920}},
        {{1080, 2400}, 1.0f, {1080, 2400}},  // a taller phone shows more, never less, height
        {{1536, 2048}, 2048.0f / 1920.0f, {1536 * 1920.0f / 2048.0f, 1920}},
    };
    for (const ScreenCase& c : cases) {
        UiScene ui(c.screen);
        EXPECT_FLOAT_EQ(ui.canvas->scaleFactor(), c.scale);
        expectNear(ui.canvas->rectTransform().rect().size, c.canvasSize, "canvas size");
        // A 100-unit square in the top-right corner of the canvas covers the screen's corner.
        RectTransform& corner = ui.image("corner", {0, 0}, {100, 100});
        corner.SetAnchors({1, 1}, {1, 1});
        corner.pivot({1, 1});
        corner.anchoredPosition({0, 0});
        // 50 units in from the corner is the square's centre, and 150 units in lies beyond its
        // 100. Both are multiplied by the scale because screen points are in pixels.
        const glm::vec2 inside = c.screen - glm::vec2(c.scale * 50.0f);
        EXPECT_TRUE(corner.containsScreenPoint(inside));
        EXPECT_FALSE(corner.containsScreenPoint(c.screen - glm::vec2(c.scale * 150.0f)));
        expectNear(ui.screenOf(corner), inside, "screen point of its centre");
    }
}

TEST(UiLayout, ANewScreenSizeRelaysTheCanvasOut) {
    UiScene ui;
    RectTransform& bar = ui.image("bar", {0, 0}, {0, 100});
    bar.SetAnchors({0, 0}, {1, 0});
    bar.pivot({0.5f, 0});
    bar.anchoredPosition({0, 0});
    // Both ratios are 2/3 here, so 100 units become about 66.7 pixels. The bar's corner lies half
    // a screen left of and below the centre, at (-360, -640).
    ui.events->SetScreenSize({720, 1280});
    EXPECT_FLOAT_EQ(ui.canvas->scaleFactor(), 720.0f / 1080.0f);
    const Rect r = bar.worldRect();
    expectNear(r.position, {-360, -640}, "bottom bar at the bottom edge, in pixels");
    expectNear(r.size, {720, 100 * 720.0f / 1080.0f}, "full width, scaled height");
}

// A safe area fitter covers the safe area of every screen it is given, the default margin or the
// platform's insets, and what is anchored to its edges follows them; presses find it there.
TEST(UiLayout, ASafeAreaFitterFollowsTheScreensSafeArea) {
    UiScene ui;
    RectTransform& area = RectTransform::Create(ui.world, "Safe", &ui.root());
    area.gameObject().AddComponent<SafeAreaFitter>();
    RectTransform& button = ui.image("button", {0, 0}, {200, 100}, &area.transform());
    button.SetAnchors({1, 1}, {1, 1});
    button.pivot({1, 1});
    button.anchoredPosition({0, 0});
    // Only the position is converted, from centre-based world coordinates to screen coordinates.
    // The size can stay as it is because a world unit is a pixel here.
    const auto screenRect = [&](const RectTransform& r) {
        const Rect w = r.worldRect();
        return Rect{ui.events->UiWorldToScreen(w.position), w.size};
    };
    struct Case {
        glm::vec2 screen;
        std::optional<Rect> safe;  // none: the default margin
    };
    // All the screens go through one scene, so each pass also checks that nothing is left over
    // from the one before. The last safe area is lopsided, with 0 left, 80 right, 60 below and 100
    // above, so mixed-up sides would show.
    for (const Case& c : {Case{{1080, 1920}, {}}, Case{{1080, 2400}, {}}, Case{{3413, 1920}, {}},
                          Case{{1080, 2400}, Rect{{0, 60}, {1000, 2240}}}}) {
        if (c.safe)
            ui.events->SetScreenSize(c.screen, *c.safe);
        else
            ui.events->SetScreenSize(c.screen);
        const Rect safe = c.safe ? *c.safe : defaultSafeArea(c.screen);
        EXPECT_EQ(ui.events->safeArea(), safe);
        // A scale of 1 is what allows the button's 200 x 100 units to be compared with pixels
        // below.
        EXPECT_FLOAT_EQ(ui.canvas->scaleFactor(), 1.0f) << "the reference fits at its scale";
        expectNear(screenRect(area).position, safe.position, "the area's corner");
        expectNear(screenRect(area).size, safe.size, "the area's size");
        // The button keeps to the safe area's top-right corner, at its size.
        expectNear(screenRect(button).max(), safe.max(), "the button's corner");
        expectNear(screenRect(button).size, {200, 100}, "the button's size");
        ui.frame();
        // The button's pivot is its top-right corner, so half its size in from there is its
        // centre.
        EXPECT_EQ(ui.events->Raycast(safe.max() - glm::vec2(100, 50)), &button.gameObject());
    }
    // The margin comes off both sides, so each dimension shrinks by twice its amount.
    EXPECT_EQ(defaultSafeArea({1080, 1920}),
              (Rect{{kSafeMargin, kSafeMargin}, {1080 - 2 * kSafeMargin, 1920 - 2 * kSafeMargin}}));
}

TEST(UiLayout, RotatedAndScaledElementsHitWhereTheyAreDrawn) {
    UiScene ui;
    RectTransform& bar = ui.image("bar", {0, 0}, {200, 20});
    // The bar now reaches 100 up and down but 10 to each side, so (0, 90) hits and (90, 0) misses.
    bar.transform().localEulerAngles({0, 0, 90});  // now tall and thin
    EXPECT_TRUE(bar.containsUiWorldPoint({0, 90}));
    EXPECT_FALSE(bar.containsUiWorldPoint({90, 0}));
    // Scaling acts along the bar's own x axis, which now points up. Its reach drops from 100 to
    // 50, so 60 misses and 40 hits.
    bar.transform().localScale = {0.5f, 1, 1};
    EXPECT_FALSE(bar.containsUiWorldPoint({0, 60}));
    EXPECT_TRUE(bar.containsUiWorldPoint({0, 40}));
}

TEST(UiLayout, AnimatedPropertiesReachTheirFields) {
    UiScene ui;
    GameObject& o = ui.image("img", {0, 0}, {10, 10}).gameObject();
    Image& image = *o.GetComponent<Image>();
    CanvasGroup& group = o.AddComponent<CanvasGroup>();
    Text& label =
        RectTransform::Create(ui.world, "label", &ui.root()).gameObject().AddComponent<Text>();
    RectTransform& rect = *RectTransform::Find(o);

    // The property is found and the call succeeds even though the value is cut to 1.
    EXPECT_TRUE(image.SetAnimatedProperty("fillAmount", 1.5f));
    EXPECT_FLOAT_EQ(image.fillAmount(), 1.0f);  // a fill is a share
    EXPECT_TRUE(image.SetAnimatedProperty("color.a", 0.25f));
    EXPECT_TRUE(image.SetAnimatedProperty("color.g", 0.5f));
    // Red and blue keep their starting value of 1, so setting one channel by name leaves the
    // others alone.
    EXPECT_EQ(image.color, glm::vec4(1, 0.5f, 1, 0.25f));
    EXPECT_TRUE(group.SetAnimatedProperty("alpha", 0.5f));
    // The image's own alpha times that of the group on the same object: 0.25 x 0.5 = 0.125.
    EXPECT_FLOAT_EQ(image.drawAlpha(), 0.125f);
    EXPECT_TRUE(label.SetAnimatedProperty("color.a", 0.0f));
    EXPECT_FLOAT_EQ(label.color.a, 0.0f);
    EXPECT_TRUE(rect.SetAnimatedProperty("anchoredPosition.y", 33.0f));
    expectNear(rect.anchoredPosition(), {0, 33}, "anchored y");
    float v = 0;
    EXPECT_TRUE(image.GetAnimatedProperty("color.g", v));
    EXPECT_FLOAT_EQ(v, 0.5f);
    // Names belong to a component type: "alpha" works on the group and "color.a" on the image, but
    // not the other way round, and a false return says so.
    EXPECT_FALSE(image.SetAnimatedProperty("alpha", 1.0f));
    EXPECT_FALSE(group.SetAnimatedProperty("color.a", 1.0f));
}
