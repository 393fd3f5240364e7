// Controls: buttons and their bindings, the snapping scroll view and the scroll bar, all driven
// through the pointer.
#include <gtest/gtest.h>

#include <functional>

#include "UiTestScene.h"

using namespace uitest;

namespace {

// Each test builds a small interface, moves the pointer through UiScene's click and drag, and
// checks both the control's state and the notifications it sent. Chest is a target whose operation
// a button can call by name. The scene structs build their objects in member initializers, so the
// declaration order is the building order: a parent comes before its children, and the world
// before them all. Pointer positions are in screen pixels, while sizes and scroll offsets are in
// reference units.
class Chest : public Behaviour {
public:
    int opened = 0;
    void open() { ++opened; }
    // Bindings look the operation up by this name, so one that is not in the table is reported
    // instead of called.
    const Operations& operations() const override {
        static const Operations table = Operations::of<Chest>({{"open", &Chest::open}});
        return table;
    }
};

struct ButtonScene {
    UiScene ui;
    RectTransform& panel = ui.image("panel", {0, 0}, {600, 600});
    // A child of the panel, so that a CanvasGroup put on the panel sits above the button.
    RectTransform& rect = ui.image("button", {0, 0}, {200, 100}, &panel.transform());
    Button& button = rect.gameObject().AddComponent<Button>();
    Chest& chest = ui.world.CreateObject("chest").AddComponent<Chest>();
    // Asks for the button's screen position at the time of the click, so it follows any earlier
    // layout change.
    void click() { ui.click(ui.screenOf(rect)); }
};

}  // namespace

TEST(UiButton, ABindingByNameCallsTheOperationAndAFunctionRunsToo) {
    ButtonScene s;
    int calls = 0;
    s.button.onClick.AddBinding(s.chest, "open");
    s.button.onClick.AddListener([&calls] { ++calls; });
    s.click();
    EXPECT_EQ(s.chest.opened, 1);
    EXPECT_EQ(calls, 1);
}

TEST(UiButton, AnUnknownNameOrALostTargetLogsAnErrorAndDoesNothing) {
    ButtonScene s;
    s.button.onClick.AddBinding(s.chest, "opne");
    // Capturing starts after the misspelt binding is made, so the error found below comes from the
    // click.
    Log::Capture log;
    s.click();
    EXPECT_EQ(s.chest.opened, 0);
    EXPECT_TRUE(log.contains("opne"));

    ButtonScene t;
    t.button.onClick.AddBinding(t.chest, "open");
    t.ui.world.Destroy(t.chest.gameObject());
    // Destroy takes effect at the end of a frame, so one must run before the target is really
    // gone.
    t.ui.frame();
    // The capture is still the one from the first half. Clearing it ties the next match to this
    // click.
    log.clear();
    t.click();
    EXPECT_TRUE(log.contains("lost its target"));
}

TEST(UiButton, AButtonThatCannotActDoesNothingWhenClicked) {
    // Three separate switches: the button's own flag, a group on its parent, and the component's
    // enabled state. The binding is made first and is valid, so a chest that stays shut is due to
    // the switch.
    const std::pair<const char*, std::function<void(ButtonScene&)>> cases[] = {
        {"not interactable", [](ButtonScene& s) { s.button.interactable = false; }},
        {"a group above turns interaction off",
         [](ButtonScene& s) {
             s.panel.gameObject().AddComponent<CanvasGroup>().interactable = false;
         }},
        {"disabled", [](ButtonScene& s) { s.button.enabled(false); }},
    };
    for (const auto& [name, setup] : cases) {
        ButtonScene s;
        s.button.onClick.AddBinding(s.chest, "open");
        setup(s);
        s.click();
        EXPECT_EQ(s.chest.opened, 0) << name;
    }
}

namespace {

// A 400 x 200 view over five 200 x 150 elements with 20 between them: offsets 0, 220 ... 880.
struct SnapScene {
    UiScene ui;
    RectTransform& view = ui.image("view", {0, 0}, {400, 200});
    ScrollSnap& snap = view.gameObject().AddComponent<ScrollSnap>();
    RectTransform& content = RectTransform::Create(ui.world, "content", &view.transform());
    std::vector<int> selections;

    explicit SnapScene(ScrollAxis axis = ScrollAxis::Horizontal, int count = 5) {
        snap.axis = axis;
        snap.spacing = 20;
        for (int i = 0; i < count; ++i)
            ui.image("element" + std::to_string(i), {0, 0}, {200, 150}, &content.transform());
        // Added before the first frame so that the initial selection of element 0 is recorded too.
        // The lambda holds this, so a scene must stay where it was built.
        snap.onSelectionChanged.AddListener([this](int i) { selections.push_back(i); });
        ui.frame();
    }
    // The index must be below the number of elements; it is not checked.
    RectTransform& element(int i) { return *snap.elements()[i]; }
    void settle() {
        // The limit of 600 frames lets a view that never comes to rest fail the checks that follow
        // instead of hanging the test.
        for (int i = 0; i < 600 && snap.isSettling(); ++i) ui.frame();
    }
};

}  // namespace

TEST(UiScrollSnap, AfterADragTheViewSettlesSmoothlyOnTheNearestElement) {
    SnapScene s;
    EXPECT_EQ(s.selections, std::vector<int>{0});
    EXPECT_NEAR(s.element(0).worldCenter().x, 0.0f, 1e-3f);
    const glm::vec2 centre = s.ui.screenOf(s.view);
    s.ui.drag(centre, centre - glm::vec2(500, 0), 10);  // scrolled 500: nearest is 440
    // The nearest element changes halfway between offsets: past 110 it is element 1, past 330
    // element 2. At 500 the drag has crossed both but not 550, where element 3 would take over.
    EXPECT_EQ(s.selections, (std::vector<int>{0, 1, 2}));
    ASSERT_TRUE(s.snap.isSettling());
    const float first = s.snap.scrollPosition();
    EXPECT_LT(first, 500.0f);  // moving back toward 440, not there at once
    EXPECT_GT(first, 440.0f);
    s.settle();
    EXPECT_FALSE(s.snap.isSettling());
    EXPECT_FLOAT_EQ(s.snap.scrollPosition(), 440.0f);
    EXPECT_NEAR(s.element(2).worldCenter().x, 0.0f, 1e-3f);
    EXPECT_EQ(s.snap.centeredIndex(), 2);
    EXPECT_EQ(s.snap.centeredElement(), &s.element(2).gameObject());
    // Settling from 500 back to 440 crosses no halfway point, so nothing more is reported.
    EXPECT_EQ(s.selections, (std::vector<int>{0, 1, 2}));
}

TEST(UiScrollSnap, GoingToAnElementNotifiesAndDraggingStopsAtTheEnds) {
    SnapScene s;
    // Without smoothing the view is there at once, before any frame, and elements 1 to 3 in
    // between are not reported.
    s.snap.GoToElement(4, false);
    EXPECT_EQ(s.snap.centeredIndex(), 4);
    EXPECT_EQ(s.selections, (std::vector<int>{0, 4}));
    const glm::vec2 centre = s.ui.screenOf(s.view);
    // Pulls 1000 further from the last element, whose offset is 4 x 220 = 880, so the view has to
    // come to rest there.
    s.ui.drag(centre, centre - glm::vec2(1000, 0));
    s.settle();
    EXPECT_FLOAT_EQ(s.snap.scrollPosition(), 880.0f);
    s.snap.GoToElement(1);  // smoothly
    s.settle();
    EXPECT_FLOAT_EQ(s.snap.scrollPosition(), 220.0f);
    EXPECT_EQ(s.selections.back(), 1);
}

TEST(UiScrollSnap, AVerticalListRunsDownAndScrollsUp) {
    SnapScene s(ScrollAxis::Vertical, 3);  // offsets 0, 170, 340
    EXPECT_GT(s.element(0).worldCenter().y, s.element(1).worldCenter().y);
    const glm::vec2 centre = s.ui.screenOf(s.view);
    // World y points up, so pulling up by 200 scrolls the list forward by 200. The nearest offset
    // is 170, 30 away, against 340, 140 away.
    s.ui.drag(centre, centre + glm::vec2(0, 200));
    s.settle();
    EXPECT_EQ(s.snap.centeredIndex(), 1);
    EXPECT_NEAR(s.element(1).worldCenter().y, 0.0f, 1e-3f);
}

TEST(UiScrollSnap, AButtonInTheListClicksOnATapButNotWhenTheListIsDragged) {
    SnapScene s;
    int clicks = 0;
    s.element(0).gameObject().AddComponent<Button>().onClick.AddListener([&clicks] { ++clicks; });
    const glm::vec2 at = s.ui.screenOf(s.element(0));
    // The element moves along with the pointer, so the release still happens over the button; it
    // is the drag that rules out the click. 60 is short of the halfway point at 110, so the view
    // then returns to element 0.
    s.ui.drag(at, at - glm::vec2(60, 0));
    EXPECT_EQ(clicks, 0);
    s.settle();
    s.ui.click(s.ui.screenOf(s.element(0)));
    EXPECT_EQ(clicks, 1);
}

namespace {

// A 500 x 40 scroll bar whose handle fills a fifth of it, on a screen at half the reference size.
struct BarScene {
    UiScene ui{{540, 960}};
    RectTransform& bar = ui.image("bar", {0, 0}, {500, 40});
    Scrollbar& scrollbar = bar.gameObject().AddComponent<Scrollbar>();
    RectTransform& area = RectTransform::Create(ui.world, "area", &bar.transform());
    // Starts with no size of its own; the scroll bar gives it its share of the area.
    RectTransform& handle = ui.image("handle", {0, 0}, {0, 0}, &area.transform());
    std::vector<float> values;

    BarScene() {
        // The area fills the bar, so the handle can travel the bar's length less its own: 500 -
        // 100 = 400 units.
        area.Stretch();
        scrollbar.handleRect = handle;
        scrollbar.size(0.2f);
        scrollbar.onValueChanged.AddListener([this](float v) { values.push_back(v); });
        ui.frame();
    }
    glm::vec2 handleAt() const { return ui.screenOf(handle); }
};

}  // namespace

TEST(UiScrollbar, DraggingTheHandleMovesTheValueWithThePointer) {
    BarScene s;
    // At half scale the bar is 250 pixels wide, from 145 to 395, and the handle 50, so its centre
    // starts at 145 + 25 = 170.
    EXPECT_EQ(s.handleAt(), glm::vec2(270 - 100, 480));  // the first fifth of the bar
    // 100 pixels are 200 units of the 400 the handle can travel.
    s.ui.drag(s.handleAt(), s.handleAt() + glm::vec2(100, 30));
    EXPECT_FLOAT_EQ(s.scrollbar.value(), 0.5f);
    EXPECT_FLOAT_EQ(s.values.back(), 0.5f);
    EXPECT_EQ(s.handleAt(), glm::vec2(270, 480));
    // Grabbed off its centre, the handle keeps the grip instead of jumping.
    const glm::vec2 grip = s.handleAt() + glm::vec2(-20, 0);
    // 40 pixels of the 200 the handle can travel add 0.2 to 0.5. Had the handle jumped to centre
    // on the pointer, it would end at 290, which is a value of 0.6.
    s.ui.drag(grip, grip + glm::vec2(40, 0));
    EXPECT_FLOAT_EQ(s.scrollbar.value(), 0.7f);
}

TEST(UiScrollbar, APressBesideTheHandleBringsItThereAndTheValueStaysInRange) {
    BarScene s;
    // Centring the handle on 390 would ask for (390 - 170) / 200 = 1.1, which is cut to 1.
    s.ui.click({270 + 120, 480});  // near the bar's right end
    EXPECT_FLOAT_EQ(s.scrollbar.value(), 1.0f);
    EXPECT_NEAR(s.handle.worldRect().max().x, s.bar.worldRect().max().x, 1e-3f);
    s.scrollbar.interactable = false;
    s.ui.click({270 - 120, 480});
    EXPECT_FLOAT_EQ(s.scrollbar.value(), 1.0f);
    s.scrollbar.direction = ScrollbarDirection::RightToLeft;
    // Setting the value from code works although the bar is not interactable. From right to left,
    // 0 lies at the right end, where 1 was before.
    s.scrollbar.value(0.0f);
    EXPECT_NEAR(s.handle.worldRect().max().x, s.bar.worldRect().max().x, 1e-3f);
    // The exact list shows that the ignored press and the change of direction sent no
    // notification.
    EXPECT_EQ(s.values, (std::vector<float>{1.0f, 0.0f}));
}
