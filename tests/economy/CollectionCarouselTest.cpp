// The carousels: the level carousel over its scroll bar (snapping, selection, the click
// transition) in a small world of its own, and the collection's two views in the game.
#include <gtest/gtest.h>

#include "board/MergeFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/Scrollbar.h"
#include "game/economy/CenterElementController.h"
#include "game/economy/swipe.h"

using engine::GameObject;

namespace {

// The order matters in list->colors: the first entry tints the images that are not selected, the
// second tints the selected one.
constexpr glm::vec4 kIdle{0.5f, 0.5f, 0.5f, 1.0f};
constexpr glm::vec4 kChosen{1.0f, 0.8f, 0.2f, 1.0f};

// Five elements with a button each, five images, a scroll bar and the pointer.
struct Carousel {
    // The pointers below refer to objects that live in this world, so they are good for as long as
    // the Carousel itself.
    engine::World world;
    engine::EventSystem* events = nullptr;
    game::swipe* list = nullptr;
    engine::Scrollbar* bar = nullptr;
    // Elements and images are filled in the same loop, so index i means the same entry in both and
    // can be compared with selectedIndex().
    std::vector<GameObject*> elements;
    std::vector<engine::Image*> images;

    Carousel() {
        world.LoadScene([this](engine::World& w) {
            events = &w.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
            bar = &engine::RectTransform::Create(w, "Bar", nullptr)
                       .gameObject()
                       .AddComponent<engine::Scrollbar>();
            GameObject& dots = w.CreateObject("Dots");
            GameObject& root = w.CreateObject("List");
            for (int i = 0; i < 5; ++i) {
                GameObject& e = w.CreateObject("Element" + std::to_string(i), &root.transform());
                e.AddComponent<engine::Button>();
                elements.push_back(&e);
                images.push_back(&engine::RectTransform::Create(w, "Dot", &dots.transform())
                                      .gameObject()
                                      .AddComponent<engine::Image>());
            }
            // The list is added after its children and the images exist, and its fields are set
            // before the first frame steps it.
            list = &root.AddComponent<game::swipe>();
            list->colors = {kIdle, kChosen};
            list->scrollbar = bar->gameObject();
            list->imageContent = dots;
        });
        frame();
    }
    void frame() { world.Step(1.0 / 60.0); }
    // The press is queued and takes effect in the frame stepped here. The pointer then stays down
    // until release(), so a test can set the bar's value without the snap pulling it back.
    void hold() {
        events->QueuePointerDown({5, 5});
        frame();
    }
    void release() {
        events->QueuePointerUp({5, 5});
        frame();
    }
    // Calls the handler directly and steps no frame, so a test can look at what the click sets at
    // once before the next frame changes it.
    void click(int i) { list->WhichBtnClicked(*elements[i]->GetComponent<engine::Button>()); }
    float scale(int i) const { return elements[i]->transform().localScale.x; }
};

}  // namespace

// Five elements lie at 0, 0.25, 0.5, 0.75 and 1 along the bar. The value 0.6 is nearest to 0.5, so
// element 2 is selected.
TEST(Carousel, LetGoItSnapsTowardTheNearestElementAndHighlightsIt) {
    Carousel c;
    c.hold();
    c.bar->value(0.6f);
    // These are read after hold() has stepped a frame, because the easing goes on from the scale
    // that frame left, which need not be 1.
    const float image2 = c.images[2]->transform().localScale.x;
    const float element0 = c.scale(0);
    c.frame();
    EXPECT_FLOAT_EQ(c.list->scrollPosition(), 0.6f);
    EXPECT_EQ(c.list->selectedIndex(), 2);
    EXPECT_FLOAT_EQ(c.bar->value(), 0.6f) << "held: no snapping";
    for (int i = 0; i < 5; ++i) EXPECT_EQ(c.images[i]->color, i == 2 ? kChosen : kIdle) << i;
    // A tenth of the way: the chosen image toward 1.2, the others toward 0.8.
    EXPECT_FLOAT_EQ(c.images[2]->transform().localScale.x, image2 + (1.2f - image2) * 0.1f);
    EXPECT_FLOAT_EQ(c.scale(0), element0 + (0.8f - element0) * 0.1f);

    c.release();
    // The frame of the release already snaps by a tenth of the distance: 0.6 - 0.1 * 0.1 = 0.59.
    EXPECT_FLOAT_EQ(c.bar->value(), 0.6f + (0.5f - 0.6f) * 0.1f);
    // Each frame leaves nine tenths of the distance, so after 120 more the rest is far below the
    // tolerance.
    for (int i = 0; i < 120; ++i) c.frame();
    EXPECT_NEAR(c.bar->value(), 0.5f, 1e-3f);
    EXPECT_GT(c.scale(2), c.scale(1));
    EXPECT_NEAR(c.scale(1), 0.8f, 1e-3f);
    EXPECT_EQ(c.elements[2]->transform().localScale.z, 0.0f);
}

TEST(Carousel, HalfWayBetweenTwoElementsNothingIsSelectedAndNothingChanges) {
    Carousel c;
    c.hold();
    c.bar->value(0.25f);
    c.frame();
    ASSERT_EQ(c.list->selectedIndex(), 1);
    // 0.375 is the exact middle of 0.25 and 0.5, and all three are exact as floats, so the value
    // falls on the border between the windows of elements 1 and 2 and not slightly to one side.
    c.bar->value(0.375f);
    c.frame();
    EXPECT_EQ(c.list->selectedIndex(), -1);
    const float before = c.scale(1);
    c.frame();
    EXPECT_FLOAT_EQ(c.scale(1), before) << "the highlight stays as it was";
    EXPECT_EQ(c.images[1]->color, kChosen);
    c.release();
    for (int i = 0; i < 30; ++i) c.frame();
    EXPECT_FLOAT_EQ(c.bar->value(), 0.375f) << "no window holds it: no snapping either";
}

TEST(Carousel, AClickBringsTheListToItsElementAndANewClickRestartsTheWay) {
    Carousel c;
    c.click(4);
    // The click marks its element by name, and the next frame's step replaces the mark with a dot.
    // The target position is set at once, while the bar has yet to move.
    EXPECT_EQ(c.elements[4]->name, "clicked");
    EXPECT_FLOAT_EQ(c.list->scrollPosition(), 1.0f);
    c.frame();
    EXPECT_EQ(c.elements[4]->name, ".");
    // One step of the transition by the frame time, then the snap by a tenth.
    const float moved = 1.0f / 60.0f;
    // From 0 the transition gives 1/60, about 0.0167, and the snap adds a tenth of the remaining
    // 0.9833, so the bar stands near 0.115 after one frame.
    EXPECT_FLOAT_EQ(c.bar->value(), moved + (1.0f - moved) * 0.1f);
    for (int i = 0; i < 20; ++i) c.frame();
    const float partWay = c.bar->value();
    // The bar is well past 0.25 by now, so the second click has to turn it back. A first
    // transition still running toward 1 would pull against that.
    c.click(1);
    for (int i = 0; i < 200; ++i) c.frame();
    EXPECT_LT(c.bar->value(), partWay);
    EXPECT_NEAR(c.bar->value(), 0.25f, 1e-3f);
    EXPECT_EQ(c.list->selectedIndex(), 1);
}

TEST_F(MergeFixture, TheCollectionsViewsSnapAndTheCentredSceneStandsOut) {
    startWith({}, 3);
    click("collection.open");
    frames(2);
    auto* strip = world().FindObjectOfType<game::CenterElementController>();
    ASSERT_NE(strip, nullptr);
    engine::ScrollSnap& scenes = *strip->magneticScroll;
    EXPECT_FLOAT_EQ(scenes.elements()[0]->transform().localScale.x, strip->size);
    // No frame runs between this call and the checks, so the scales must change within the call:
    // element 2 grows and element 0 returns to 1.
    scenes.GoToElement(2, false);
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(scenes.elements()[i]->transform().localScale.x,
                        i == 2 ? strip->size : 1.0f);

    // Dragging the cards moves the carousel's scroll bar with them; it settles on a card.
    auto* cards = world().FindObjectOfType<game::swipe>();
    ASSERT_NE(cards, nullptr);
    engine::ScrollSnap& view = *cards->view;
    const glm::vec2 centre =
        events().ScreenPointOf(*engine::RectTransform::Find(view.gameObject()));
    // Dragging to the left brings later cards to the centre. The three seconds after it let the
    // view come to rest before the index is read.
    finger->Drag(centre, centre - glm::vec2(1250, 0));
    seconds(3);
    EXPECT_EQ(view.centeredIndex(), 2);
    EXPECT_EQ(cards->selectedIndex(), 2);
    // Thirteen cards leave twelve gaps, so the card at index 2 lies at 2/12, about 0.167, on the
    // bar.
    EXPECT_NEAR(cards->scrollbar->GetComponent<engine::Scrollbar>()->value(), 2.0f / 12.0f, 1e-3f);
}
