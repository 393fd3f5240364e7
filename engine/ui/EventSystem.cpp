/*
 * Turns queued pointer input into handler calls on UI objects. Each input phase swaps out the
 * queue and runs press, move and release in arrival order, with data_ carrying one gesture from
 * press to finish(). aim() refreshes the position and the object under it before handlers are
 * called. A gesture ends either as a click or, once it has moved past the threshold, as a drop and
 * end of drag. Cancelling ends it with neither click nor drop.
 */
#include "engine/ui/EventSystem.h"

#include <cassert>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void EventSystem::attached() {
    world_ = &world();
    systemId_ = world_->AddSystem(FramePhase::Input, [self = Ref<EventSystem>(this)](World&) {
        // The callback holds a Ref rather than a bare pointer, so it finds null if the event
        // system is gone.
        EventSystem* events = self.get();
        if (!events) return;
        // While inactive, input is thrown away so that old presses don't replay on return.
        if (events->isActiveAndEnabled())
            events->ProcessQueued();
        else
            events->queue_.clear();
    });
}

EventSystem::~EventSystem() {
    // world_ is null if the component was never attached, and then there is no system to remove.
    if (world_) world_->RemoveSystem(systemId_);
}

EventSystem* EventSystem::Of(const World& world) {
    return world.FindObjectOfType<EventSystem>();
}

void EventSystem::QueuePointerDown(glm::vec2 screenPoint, int pointerId) {
    queue_.push_back({Kind::Down, screenPoint, pointerId});
}
void EventSystem::QueuePointerMove(glm::vec2 screenPoint, int pointerId) {
    queue_.push_back({Kind::Move, screenPoint, pointerId});
}
void EventSystem::QueuePointerUp(glm::vec2 screenPoint, int pointerId) {
    queue_.push_back({Kind::Up, screenPoint, pointerId});
}

void EventSystem::ProcessQueued() {
    assert(!processing_ && "ProcessQueued called from inside a pointer handler");
    processing_ = true;
    input_.beginFrame();
    std::vector<Queued> events;
    // Swapping first lets handlers queue new events without disturbing this loop; those wait for
    // the next pass.
    events.swap(queue_);
    for (const Queued& e : events) {
        switch (e.kind) {
            case Kind::Down:
                press(e.point, e.pointerId);
                break;
            case Kind::Move:
                move(e.point, e.pointerId);
                break;
            case Kind::Up:
                release(e.point, e.pointerId);
                break;
        }
    }
    processing_ = false;
}

void EventSystem::aim(glm::vec2 point) {
    data_.position = point;
    data_.worldPosition = glm::vec3(ScreenToUiWorld(point), 0.0f);
    data_.pointerCurrentRaycast = Raycast(point);
}

float EventSystem::thresholdPixels() const {
    // The threshold is in reference units: 10 units at a fit scale of 2 means 20 pixels.
    return dragThreshold * fitScale(screen_);
}

void EventSystem::press(glm::vec2 point, int pointerId) {
    // A second pointer is ignored until the first is finished.
    if (down_) return;
    down_ = true;
    firstDrag_ = false;
    data_ = PointerEventData{};
    data_.pointerId = pointerId;
    data_.pressPosition = point;
    input_.press(point);
    aim(point);
    GameObject* hit = data_.pointerCurrentRaycast.get();
    GameObject* pressed = PointerEvents::ExecuteHierarchy<IPointerDownHandler>(
        hit, [&](IPointerDownHandler& h) { h.OnPointerDown(data_); });
    // Kept apart from pointerPress, since the object that takes the press may differ from the one
    // that takes the click.
    GameObject* clickable = PointerEvents::HandlerObject<IPointerClickHandler>(hit);
    clickTarget_ = clickable;
    data_.pointerPress = pressed ? pressed : clickable;
    data_.pointerDrag = PointerEvents::HandlerObject<IDragHandler>(hit);
}

void EventSystem::move(glm::vec2 point, int pointerId) {
    if (!down_) {
        input_.move(point);  // a hovering mouse
        return;
    }
    if (pointerId != data_.pointerId || point == data_.position) return;
    // Must be read before aim() overwrites the position. With a 10-pixel threshold, a press at x
    // 100 and moves to 106 and 112 begin the drag on the second move, whose delta then becomes 12
    // instead of 6.
    data_.delta = point - data_.position;
    input_.move(point);
    aim(point);
    if (!data_.dragging) beginDragIfFar();
    if (!data_.dragging) return;
    // The first drag carries the whole way from the press, so what follows the deltas stays under
    // the finger.
    if (firstDrag_) data_.delta = point - data_.pressPosition;
    firstDrag_ = false;
    PointerEvents::Execute<IDragHandler>(data_.pointerDrag.get(),
                                         [&](IDragHandler& h) { h.OnDrag(data_); });
}

void EventSystem::beginDragIfFar() {
    GameObject* dragged = data_.pointerDrag.get();
    // Without a drag handler under the press, no drag begins however far the pointer goes, and a
    // click stays possible.
    if (!dragged || glm::distance(data_.position, data_.pressPosition) < thresholdPixels()) return;
    data_.dragging = true;
    firstDrag_ = true;
    PointerEvents::Execute<IBeginDragHandler>(dragged,
                                              [&](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
    // A control pressed inside what is now dragged (a button in a list) lets go: no click.
    GameObject* pressed = data_.pointerPress.get();
    if (pressed && pressed != dragged) {
        PointerEvents::Execute<IPointerUpHandler>(
            pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
        // Cleared so that release() doesn't send a second pointer-up. When the pressed and dragged
        // objects are the same, it keeps its press and hears the up at release.
        data_.pointerPress = nullptr;
    }
}

void EventSystem::release(glm::vec2 point, int pointerId) {
    if (!down_ || pointerId != data_.pointerId) return;
    // Plays the last stretch as a move, so a release far from the press can begin a drag here and
    // is then no click.
    move(point, pointerId);
    // move() returns early when the point hasn't changed, and its handlers may have altered the
    // scene, so the hit is looked up again.
    aim(point);
    GameObject* hit = data_.pointerCurrentRaycast.get();
    PointerEvents::Execute<IPointerUpHandler>(data_.pointerPress.get(),
                                              [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
    if (!data_.dragging) {
        GameObject* clickable = PointerEvents::HandlerObject<IPointerClickHandler>(hit);
        // Press and release must resolve to the same click handler; sliding from one button to
        // another clicks neither.
        if (clickable && clickTarget_.get() == clickable)
            PointerEvents::Execute<IPointerClickHandler>(
                clickable, [&](IPointerClickHandler& h) { h.OnPointerClick(data_); });
    } else {
        // The target takes the drop before the dragged object hears that its drag is over.
        PointerEvents::ExecuteHierarchy<IDropHandler>(hit,
                                                      [&](IDropHandler& h) { h.OnDrop(data_); });
        PointerEvents::Execute<IEndDragHandler>(data_.pointerDrag.get(),
                                                [&](IEndDragHandler& h) { h.OnEndDrag(data_); });
    }
    finish(point);
}

void EventSystem::CancelPointer() {
    if (!down_) return;
    // Handlers told of the cancel see nothing under the pointer.
    data_.pointerCurrentRaycast = nullptr;
    PointerEvents::Execute<IPointerUpHandler>(data_.pointerPress.get(),
                                              [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
    if (data_.dragging)
        PointerEvents::Execute<IEndDragHandler>(data_.pointerDrag.get(),
                                                [&](IEndDragHandler& h) { h.OnEndDrag(data_); });
    finish(data_.position);
}

void EventSystem::finish(glm::vec2 point) {
    down_ = false;
    firstDrag_ = false;
    data_.dragging = false;
    clickTarget_ = nullptr;
    input_.release(point);
}

void EventSystem::SetScreenSize(glm::vec2 pixels) {
    SetScreenSize(pixels, defaultSafeArea(pixels));
}

void EventSystem::SetScreenSize(glm::vec2 pixels, Rect safeArea) {
    // A window tells the screen every frame; canvases are walked only when it changes.
    if (pixels == screen_ && safeArea == safe_) return;
    // Stored as well as passed on, because canvases attached later read both values from here.
    screen_ = pixels;
    safe_ = safeArea;
    for (Canvas* c : world().FindObjectsOfType<Canvas>(true)) c->SetScreen(pixels, safeArea);
}

glm::vec2 EventSystem::ScreenToUiWorld(glm::vec2 screenPoint) const {
    return screenToUiWorld(screenPoint, screen_);
}

glm::vec2 EventSystem::UiWorldToScreen(glm::vec2 uiWorldPoint) const {
    return uiWorldToScreen(uiWorldPoint, screen_);
}

GameObject* EventSystem::Raycast(glm::vec2 screenPoint) {
    return raycaster_.Raycast(world(), ScreenToUiWorld(screenPoint));
}

bool EventSystem::Reaches(glm::vec2 screenPoint, const GameObject& target) {
    GameObject* hit = Raycast(screenPoint);
    // Walks up from the hit, so a label inside a button counts as reaching the button, while an
    // object covering it from another branch doesn't.
    for (const Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == &target) return true;
    return false;
}

glm::vec2 EventSystem::ScreenPointOf(const RectTransform& rect) const {
    return UiWorldToScreen(rect.worldCenter());
}

void EventSystem::OnApplicationPause(bool paused) {
    if (paused) CancelPointer();
}

void EventSystem::OnApplicationQuit() {
    CancelPointer();
}

void EventSystem::OnDisable() {
    // Cancelling comes before clearing, so events queued by the handlers it runs are dropped too.
    CancelPointer();
    queue_.clear();
}

}  // namespace engine
