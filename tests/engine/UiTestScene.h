#pragma once
// A small world for the interface's tests: an event system, a root canvas on a given screen, and
// helpers to place images and to drive the pointer through the event system, as a player would.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"

namespace uitest {

using namespace engine;

// The pointer events an object hears, in order, tagged with its name and the frame.
struct Journal {
    std::vector<std::string> lines;
    std::vector<std::uint64_t> frames;
    void add(const GameObject& o, const std::string& what) {
        lines.push_back(o.name + "." + what);
        frames.push_back(o.world().time().frameCount);
    }
};

class PointerRecorder : public Behaviour,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler,
                        public IDropHandler {
public:
    explicit PointerRecorder(Journal& journal) : journal_(journal) {}
    void OnPointerDown(const PointerEventData&) override { journal_.add(gameObject(), "down"); }
    void OnPointerUp(const PointerEventData&) override { journal_.add(gameObject(), "up"); }
    void OnPointerClick(const PointerEventData&) override { journal_.add(gameObject(), "click"); }
    void OnBeginDrag(const PointerEventData&) override { journal_.add(gameObject(), "beginDrag"); }
    void OnDrag(const PointerEventData& d) override {
        journal_.add(gameObject(), "drag");
        dragged += d.delta;
    }
    void OnEndDrag(const PointerEventData&) override { journal_.add(gameObject(), "endDrag"); }
    void OnDrop(const PointerEventData& d) override {
        journal_.add(gameObject(), "drop:" + (d.pointerDrag ? d.pointerDrag->name : "none"));
    }
    glm::vec2 dragged{0.0f};

private:
    Journal& journal_;
};

// Hears clicks only.
class ClickRecorder : public Behaviour, public IPointerClickHandler {
public:
    explicit ClickRecorder(Journal& journal) : journal_(journal) {}
    void OnPointerClick(const PointerEventData&) override { journal_.add(gameObject(), "click"); }

private:
    Journal& journal_;
};

struct UiScene {
    World world;
    EventSystem* events;
    Canvas* canvas;

    explicit UiScene(glm::vec2 screen = kReferenceResolution) {
        events = &world.CreateObject("EventSystem").AddComponent<EventSystem>();
        events->SetScreenSize(screen);
        canvas = &world.CreateObject("Canvas").AddComponent<Canvas>();
    }

    Transform& root() { return canvas->transform(); }

    // An image of the given size (reference units) centred at `at` from its parent's centre.
    RectTransform& image(const std::string& name, glm::vec2 at, glm::vec2 size,
                         Transform* parent = nullptr) {
        RectTransform& r = RectTransform::Create(world, name, parent ? parent : &root());
        r.gameObject().AddComponent<Image>();
        r.sizeDelta(size);
        r.anchoredPosition(at);
        return r;
    }

    glm::vec2 screenOf(const RectTransform& r) const { return events->ScreenPointOf(r); }
    void frame() { world.Step(1.0 / 60.0); }
    void click(glm::vec2 at) {
        events->QueuePointerDown(at);
        events->QueuePointerUp(at);
        frame();
    }
    // Press, move in steps (one frame each) and release, as the scenario scripts do.
    void drag(glm::vec2 from, glm::vec2 to, int steps = 5) {
        events->QueuePointerDown(from);
        frame();
        for (int i = 1; i <= steps; ++i) {
            events->QueuePointerMove(from + (to - from) * (float(i) / float(steps)));
            frame();
        }
        events->QueuePointerUp(to);
        frame();
    }
};

}  // namespace uitest
