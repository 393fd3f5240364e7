// Pointer events: hit testing in drawing order, clicks, drags and drops, one pointer at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "UiTestScene.h"

using namespace uitest;

namespace {

// Moves with the pointer like a board piece, on a layer over everything, and goes home at the
// end; optionally lets hits through while dragged.
class DraggablePiece : public Behaviour,
                       public IBeginDragHandler,
                       public IDragHandler,
                       public IEndDragHandler {
public:
    DraggablePiece(Journal& journal, Transform& layer, bool passThrough)
        : journal_(journal), layer_(layer), passThrough_(passThrough) {}
    void OnBeginDrag(const PointerEventData&) override {
        journal_.add(gameObject(), "beginDrag");
        // Must be read before the reparenting below, because OnEndDrag has no other record of
        // where the piece came from.
        home_ = transform().parent();
        transform().SetParent(&layer_);
        // Without passThrough the group is left alone, so the piece stays the topmost thing under
        // the pointer for the whole drag.
        if (passThrough_) gameObject().GetComponent<CanvasGroup>()->blocksRaycasts = false;
    }
    void OnDrag(const PointerEventData& d) override {
        RectTransform& r = *RectTransform::Find(gameObject());
        // The delta is in screen pixels while anchoredPosition is in reference units. On Board's
        // half-size screen the scale factor is 0.5, so a 200 pixel move from tile A to tile B
        // becomes 400 units, the distance between their anchors.
        r.anchoredPosition(r.anchoredPosition() + d.delta / r.canvas()->scaleFactor());
    }
    // Undoes OnBeginDrag and relies on it having run, since home_ is null until then. The position
    // is zeroed after the piece is back under its old parent, because the offset gathered on the
    // layer would otherwise place it away from the tile's centre.
    void OnEndDrag(const PointerEventData&) override {
        journal_.add(gameObject(), "endDrag");
        // Set whatever passThrough_ is; for a blocking piece the flag was never cleared, so this
        // changes nothing.
        gameObject().GetComponent<CanvasGroup>()->blocksRaycasts = true;
        transform().SetParent(home_);
        RectTransform::Find(gameObject())->anchoredPosition({0, 0});
    }

private:
    Journal& journal_;
    Transform& layer_;
    // Set when a drag begins and read when it ends.
    Transform* home_ = nullptr;
    bool passThrough_;
};

// Two tiles that take drops, and a piece on the first one. The screen is half the reference
// size, so every conversion between pixels and reference units is exercised.
struct Board {
    // Members are initialised in the order they are declared, and that order matters here: the
    // scene must exist before the images, tileA before the piece that is parented to it, and the
    // layer after both tiles so that it draws over them.
    UiScene ui{{540, 960}};
    Journal journal;
    RectTransform& tileA = ui.image("tileA", {-200, 0}, {150, 150});
    RectTransform& tileB = ui.image("tileB", {200, 0}, {150, 150});
    RectTransform& layer = RectTransform::Create(ui.world, "dragLayer", &ui.root());
    RectTransform& piece = ui.image("piece", {0, 0}, {120, 120}, &tileA.transform());

    explicit Board(bool passThrough) {
        tileA.gameObject().AddComponent<PointerRecorder>(journal);
        tileB.gameObject().AddComponent<PointerRecorder>(journal);
        // DraggablePiece dereferences this group without checking it, both when a drag begins and
        // when it ends, so the piece cannot do without it.
        piece.gameObject().AddComponent<CanvasGroup>();
        layer.Stretch();
        piece.gameObject().AddComponent<DraggablePiece>(journal, layer.transform(), passThrough);
    }
    // Picks out the journal lines of the form "receiver.drop:dragged", in the order they were
    // recorded. An empty result means that no recorder took a drop.
    std::vector<std::string> drops() const {
        std::vector<std::string> out;
        for (const auto& l : journal.lines)
            if (l.find(".drop") != std::string::npos) out.push_back(l);
        return out;
    }
};

// Gives the position of the first matching line, or lines.size() when there is none, so callers
// must check the result before indexing with it.
std::size_t indexOf(const Journal& j, const std::string& line) {
    return std::find(j.lines.begin(), j.lines.end(), line) - j.lines.begin();
}

}  // namespace

TEST(PointerEvents, TheDropReachesTheTileBeforeTheDragEndsInTheSameFrame) {
    Board board(true);
    board.ui.drag(board.ui.screenOf(board.tileA), board.ui.screenOf(board.tileB));
    const Journal& j = board.journal;
    const std::size_t drop = indexOf(j, "tileB.drop:piece");
    const std::size_t end = indexOf(j, "piece.endDrag");
    // These two are assertions rather than expectations because a missing line yields
    // lines.size(), which would read past the end of frames below.
    ASSERT_LT(drop, j.lines.size());
    ASSERT_LT(end, j.lines.size());
    // Adjacent positions prove both the order and that nothing else was recorded in between. A
    // handler that needs the dragged state during the drop still finds it, because the piece has
    // not gone home yet.
    EXPECT_EQ(end, drop + 1);
    EXPECT_EQ(j.frames[drop], j.frames[end]);
    // Comparing the whole list also shows that tile A, the piece's own home, took no drop.
    EXPECT_EQ(board.drops(), std::vector<std::string>{"tileB.drop:piece"});
}

TEST(PointerEvents, APieceThatBlocksHitsTakesTheDropAwayFromTheTileBelowIt) {
    // The piece followed the finger onto tile B and covers it; without letting hits through, the
    // release lands on the piece, and nothing above it takes drops.
    Board board(false);
    board.ui.drag(board.ui.screenOf(board.tileA), board.ui.screenOf(board.tileB));
    EXPECT_TRUE(board.drops().empty());
    // The end of the drag is still delivered when nobody took the drop, so the piece can always go
    // home.
    EXPECT_EQ(board.journal.lines.back(), "piece.endDrag");
}

TEST(PointerEvents, HiddenCoveredAndNonHitTestableElementsGetNoClicks) {
    // Each case changes one thing in a scene where "front" lies over "back", then clicks the
    // centre of "front". The name in clicked is the object whose recorder should hear it, or
    // "none" when no recorder should.
    struct Case {
        const char* name;
        std::function<void(UiScene&, RectTransform& holder, RectTransform& front)> setup;
        const char* clicked;
    };
    const Case cases[] = {
        {"visible", [](UiScene&, RectTransform&, RectTransform&) {}, "front"},
        {"hidden",
         [](UiScene&, RectTransform&, RectTransform& f) { f.gameObject().SetActive(false); },
         "back"},
        {"parent hidden",
         [](UiScene&, RectTransform& h, RectTransform&) { h.gameObject().SetActive(false); },
         "back"},
        {"not hit-testable",
         [](UiScene&, RectTransform&, RectTransform& f) {
             // The image is still active and enabled here; only its part in hit testing is
             // switched off, so the click falls through to "back".
             f.gameObject().GetComponent<Image>()->raycastTarget = false;
         },
         "back"},
        {"image disabled",
         [](UiScene&, RectTransform&, RectTransform& f) {
             f.gameObject().GetComponent<Image>()->enabled(false);
         },
         "back"},
        {"group lets hits through",
         [](UiScene&, RectTransform& h, RectTransform&) {
             // The group sits on the holder, not on the image, so this shows that the flag reaches
             // down to children.
             h.gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
         },
         "back"},
        {"a disabled group has no effect",
         [](UiScene&, RectTransform& h, RectTransform&) {
             // The same flag as in the case before, but on a disabled group, so "front" is hit
             // again.
             auto& g = h.gameObject().AddComponent<CanvasGroup>();
             g.blocksRaycasts = false;
             g.enabled(false);
         },
         "front"},
        {"a label over it takes nothing",
         [](UiScene& ui, RectTransform&, RectTransform&) {
             // The text is created last and so lies on top, but its raycastTarget is left at the
             // default, which does not take hits.
             RectTransform::Create(ui.world, "label", &ui.root()).gameObject().AddComponent<Text>();
         },
         "front"},
        {"covered by a later hit-testable sibling",
         [](UiScene& ui, RectTransform&, RectTransform&) {
             // The cover has no click handler, yet "back" hears nothing either: an unhandled click
             // passes to the parents of the hit object, not to whatever is drawn beneath it.
             ui.image("cover", {0, 0}, {300, 300});
         },
         "none"},
    };
    for (const Case& c : cases) {
        // A new scene and journal for each case keep one setup from leaking into the next.
        UiScene ui;
        Journal journal;
        ui.image("back", {0, 0}, {600, 600}).gameObject().AddComponent<ClickRecorder>(journal);
        RectTransform& holder = RectTransform::Create(ui.world, "holder", &ui.root());
        RectTransform& front = ui.image("front", {0, 0}, {100, 100}, &holder.transform());
        front.gameObject().AddComponent<ClickRecorder>(journal);
        c.setup(ui, holder, front);
        // The point is taken after the setup has run, so it is asked for even when "front" or its
        // holder has been hidden.
        ui.click(ui.screenOf(front));
        const std::vector<std::string> expected =
            std::string(c.clicked) == "none"
                ? std::vector<std::string>{}
                : std::vector<std::string>{std::string(c.clicked) + ".click"};
        EXPECT_EQ(journal.lines, expected) << c.name;
    }
}

TEST(PointerEvents, HitsFollowTheDrawingOrder) {
    {
        UiScene ui;
        ui.image("first", {0, 0}, {100, 100});
        ui.image("second", {20, 0}, {100, 100});
        // The probe only serves to turn a layout position into a screen point. It has no size, so
        // it is not hit although it was created last. At x = 10 it lies inside both images, which
        // span -50 to 50 and -30 to 70.
        EXPECT_EQ(ui.events->Raycast(ui.screenOf(ui.image("probe", {10, 0}, {0, 0})))->name,
                  "second");
    }
    {
        UiScene ui;
        RectTransform& parent = ui.image("parent", {0, 0}, {200, 200});
        ui.image("child", {0, 0}, {50, 50}, &parent.transform());
        ui.image("after", {300, 0}, {50, 50});
        // The centre lies in both parent and child; a child is drawn after its parent, so it wins.
        EXPECT_EQ(ui.events->Raycast({540, 960})->name, "child");
        // 90 pixels out is past the child's edge at 25 but still within the parent's at 100.
        EXPECT_EQ(ui.events->Raycast({540 + 90, 960})->name, "parent");
        EXPECT_EQ(ui.events->Raycast({540 + 300, 960})->name, "after");
        // The last image ends at 325, so at 500 there is nothing to hit and the result is null.
        EXPECT_EQ(ui.events->Raycast({540 + 500, 960}), nullptr);
    }
    {
        // Canvases: a higher sorting order wins whatever the creation order; equal orders, the
        // later one.
        UiScene ui;
        // The scene's own canvas is raised first, so the canvas created later loses despite its
        // age.
        ui.canvas->sortingOrder = 1;
        ui.image("onTop", {0, 0}, {100, 100});
        Canvas& lower = ui.world.CreateObject("lower").AddComponent<Canvas>();
        ui.image("below", {0, 0}, {100, 100}, &lower.transform());
        EXPECT_EQ(ui.events->Raycast({540, 960})->name, "onTop");
        // Now both orders are 1 and the tie goes to the canvas created later.
        lower.sortingOrder = 1;
        EXPECT_EQ(ui.events->Raycast({540, 960})->name, "below");
        // A disabled canvas takes its images out of hit testing, even though they stay active
        // themselves.
        lower.enabled(false);
        EXPECT_EQ(ui.events->Raycast({540, 960})->name, "onTop");
    }
}

TEST(PointerEvents, AnEventGoesToTheFirstHandlerOnTheHitObjectOrAboveIt) {
    UiScene ui;
    Journal journal;
    RectTransform& outer = ui.image("outer", {0, 0}, {300, 300});
    RectTransform& inner = ui.image("inner", {0, 0}, {200, 200}, &outer.transform());
    // The icon is what gets hit, but it has no handler, so the search has to climb from it.
    ui.image("icon", {0, 0}, {50, 50}, &inner.transform());
    outer.gameObject().AddComponent<ClickRecorder>(journal);
    ClickRecorder& innerClicks = inner.gameObject().AddComponent<ClickRecorder>(journal);
    ui.click({540, 960});
    EXPECT_EQ(journal.lines, std::vector<std::string>{"inner.click"});
    // A disabled handler is skipped as if it were absent, so the second click climbs one level
    // further. The journal is not cleared, which is why the last check lists both clicks.
    innerClicks.enabled(false);
    ui.click({540, 960});
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"inner.click", "outer.click"}));
}

// Each path is replayed one event per frame. Where a drag starts, the press no longer counts as a
// click, even if the pointer comes back to the button; the release then offers a drop to whatever
// lies under it, the button itself included.
TEST(PointerEvents, AClickIsAPressAndReleaseOnTheSameObjectWithoutADrag) {
    struct Case {
        const char* name;
        std::vector<glm::vec2> path;  // offsets from the press, in pixels; the last is the release
        bool draggable;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"still", {{0, 0}}, true, {"button.down", "button.up", "button.click"}},
        {"a wobble under the threshold",
         {{4, 3}, {6, 0}},
         true,
         {"button.down", "button.up", "button.click"}},
        {"dragged away and back",
         {{30, 0}, {60, 0}, {0, 0}},
         true,
         {"button.down", "button.beginDrag", "button.drag", "button.drag", "button.drag",
          "button.up", "button.drop:button", "button.endDrag"}},
        {"released elsewhere",
         {{400, 0}},
         true,
         {"button.down", "button.beginDrag", "button.drag", "button.up", "other.drop:button",
          "button.endDrag"}},
    };
    for (const Case& c : cases) {
        UiScene ui;
        Journal journal;
        RectTransform& button = ui.image("button", {0, 0}, {200, 200});
        ui.image("other", {400, 0}, {200, 200}).gameObject().AddComponent<PointerRecorder>(journal);
        button.gameObject().AddComponent<PointerRecorder>(journal);
        const glm::vec2 at = ui.screenOf(button);
        ui.events->QueuePointerDown(at);
        ui.frame();
        // Stops before the last offset, which belongs to the release. A path of one entry
        // therefore sends no moves at all, and the release alone has to start the drag, as in
        // "released elsewhere".
        for (std::size_t i = 0; i + 1 < c.path.size(); ++i) {
            ui.events->QueuePointerMove(at + c.path[i]);
            ui.frame();
        }
        ui.events->QueuePointerUp(at + c.path.back());
        ui.frame();
        EXPECT_EQ(journal.lines, c.expected) << c.name;
    }
}

TEST(PointerEvents, WithoutAnyDragHandlerAMovedPressStillClicksWhereItStarted) {
    UiScene ui;
    Journal journal;
    RectTransform& area = ui.image("area", {0, 0}, {600, 600});
    area.gameObject().AddComponent<ClickRecorder>(journal);
    ui.image("elsewhere", {0, 500}, {100, 100}).gameObject().AddComponent<ClickRecorder>(journal);
    // The area reaches 300 pixels from its centre, so a release 200 pixels away is still on it.
    ui.drag(ui.screenOf(area), ui.screenOf(area) + glm::vec2(200, 0));
    EXPECT_EQ(journal.lines, std::vector<std::string>{"area.click"});
    // Press and release now hit different objects, and neither of them gets a click.
    ui.drag(ui.screenOf(area), ui.screenOf(area) + glm::vec2(0, 500));
    EXPECT_EQ(journal.lines, std::vector<std::string>{"area.click"});  // released on another
}

TEST(PointerEvents, TheDragDeltasAddUpToTheWayFromThePress) {
    UiScene ui;
    Journal journal;
    RectTransform& handle = ui.image("handle", {0, 0}, {100, 100});
    PointerRecorder& rec = handle.gameObject().AddComponent<PointerRecorder>(journal);
    const glm::vec2 from = ui.screenOf(handle);
    ui.drag(from, from + glm::vec2(130, -70), 7);
    // Any movement made before the drag was recognised must be included in the deltas, or the sum
    // would fall short of the full 130 and -70.
    EXPECT_NEAR(rec.dragged.x, 130.0f, 1e-3f);
    EXPECT_NEAR(rec.dragged.y, -70.0f, 1e-3f);
}

TEST(PointerEvents, ASecondPointerIsIgnoredWhileTheFirstIsDown) {
    Board board(true);
    UiScene& ui = board.ui;
    const glm::vec2 a = ui.screenOf(board.tileA);
    const glm::vec2 b = ui.screenOf(board.tileB);
    ui.events->QueuePointerDown(a, 0);
    // 40 pixels are enough to turn the press into a drag, which the assertion below confirms
    // before the second finger comes in.
    ui.events->QueuePointerMove(a + glm::vec2(40, 0), 0);
    ui.frame();
    ASSERT_TRUE(ui.events->dragging());
    // A second finger presses, drags and lifts on tile B: nothing of it reaches anything.
    const std::size_t before = board.journal.lines.size();
    const glm::vec2 pieceAt = board.piece.worldCenter();
    ui.events->QueuePointerDown(b, 1);
    ui.events->QueuePointerMove(b + glm::vec2(0, 80), 1);
    ui.events->QueuePointerUp(b + glm::vec2(0, 80), 1);
    ui.frame();
    // Comparing counts catches an event to any recorder, including the up and click that tile B
    // would otherwise log.
    EXPECT_EQ(board.journal.lines.size(), before);
    EXPECT_EQ(board.piece.worldCenter(), pieceAt);
    EXPECT_TRUE(ui.events->input().pointerHeld());
    // The first finger finishes its drag on tile B as if alone.
    ui.events->QueuePointerUp(b, 0);
    ui.frame();
    EXPECT_EQ(board.drops(), std::vector<std::string>{"tileB.drop:piece"});
    // Once it is up, another finger may press.
    ui.events->QueuePointerDown(b, 1);
    ui.events->QueuePointerUp(b, 1);
    ui.frame();
    EXPECT_EQ(board.journal.lines.back(), "tileB.click");
}

TEST(PointerEvents, InputTellsWhetherThePointerIsHeldAndWhenItsPressBegan) {
    UiScene ui;
    // Held by reference, so each check sees the state left by the latest frame.
    const Input& in = ui.events->input();
    ui.events->QueuePointerDown({100, 200});
    ui.frame();
    EXPECT_TRUE(in.pointerHeld());
    EXPECT_TRUE(in.pointerPressedThisFrame());
    EXPECT_EQ(in.pointerPosition(), glm::vec2(100, 200));
    ui.events->QueuePointerMove({150, 200});
    ui.frame();
    EXPECT_TRUE(in.pointerHeld());
    // The pressed flag lasts for one frame, while the held flag stays until the release.
    EXPECT_FALSE(in.pointerPressedThisFrame());
    EXPECT_EQ(in.pointerPosition(), glm::vec2(150, 200));
    ui.events->QueuePointerUp({150, 200});
    ui.frame();
    EXPECT_FALSE(in.pointerHeld());
    EXPECT_TRUE(in.pointerReleasedThisFrame());
    // A frame without events is enough to clear the released flag.
    ui.frame();
    EXPECT_FALSE(in.pointerReleasedThisFrame());
    EXPECT_EQ(EventSystem::Of(ui.world), ui.events);
}

TEST(PointerEvents, PausingDuringADragEndsItAsAReleaseOverNothing) {
    Board board(true);
    UiScene& ui = board.ui;
    ui.events->QueuePointerDown(ui.screenOf(board.tileA));
    // The piece is left hovering over tile B, so an ordinary release here would be a drop; that
    // makes the empty list below meaningful.
    ui.events->QueuePointerMove(ui.screenOf(board.tileB));
    ui.frame();
    ASSERT_TRUE(ui.events->dragging());
    ui.world.SendApplicationFocus(false);
    ui.world.SendApplicationPause(true);
    // Checked with no frame run since the pause, so the drag must end within the notifications
    // themselves.
    EXPECT_EQ(board.journal.lines.back(), "piece.endDrag");
    EXPECT_TRUE(board.drops().empty());
    EXPECT_FALSE(ui.events->pointerDown());
    // The finger's release, coming after the pause, belongs to no press.
    ui.events->QueuePointerUp(ui.screenOf(board.tileB));
    ui.frame();
    EXPECT_EQ(board.journal.lines.back(), "piece.endDrag");
}

TEST(PointerEvents, APointReachesAControlOnlyWhenNothingHidesOrCoversIt) {
    UiScene ui;
    RectTransform& button = ui.image("button", {100, 300}, {200, 80});
    RectTransform& label = RectTransform::Create(ui.world, "label", &button.transform());
    label.Stretch();
    // Made hit-testable on purpose, so that the topmost hit is the label and not the button.
    label.gameObject().AddComponent<Text>().raycastTarget = true;
    const glm::vec2 at = ui.screenOf(button);
    EXPECT_EQ(at, glm::vec2(540 + 100, 960 + 300));
    EXPECT_TRUE(ui.events->Reaches(at, button.gameObject()));  // through its own label
    // The button is 200 wide, so 150 pixels from its centre is outside it.
    EXPECT_FALSE(ui.events->Reaches(at + glm::vec2(150, 0), button.gameObject()));
    RectTransform& cover = ui.image("popup", {0, 0}, {1080, 1920});
    EXPECT_FALSE(ui.events->Reaches(at, button.gameObject()));
    // The cover is removed first, so that the last check fails to reach the button only because
    // the button itself is hidden.
    cover.gameObject().SetActive(false);
    button.gameObject().SetActive(false);
    EXPECT_FALSE(ui.events->Reaches(at, button.gameObject()));
}
