#pragma once
// EventSystem: turns pointer presses, moves and releases at screen points (pixels from the
// bottom-left corner, y up) into pointer events on the UI under them (see PointerHandlers.h for
// the order), and keeps the Input state. The platform, tests and scenario scripts all feed it
// through the same Queue* calls.
//
// Lifetime: a behaviour, one per world, found with EventSystem::Of(world). Adding it registers its
// processing in the world's input phase; destroying it removes that. Queued events wait for the
// next input phase; events queued from inside a handler wait for the next frame. One pointer at a
// time: presses of other pointers, and their moves and releases, are ignored while one is down.
// When the app pauses or quits, or the event system is disabled, a pointer that is down is
// released over nothing (no click, no drop; a drag gets its end). Objects returned are transient.
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/Input.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiRaycaster.h"
#include "engine/ui/UiSpace.h"

namespace engine {

class GameObject;
class RectTransform;
class World;

class EventSystem final : public Behaviour {
public:
    EventSystem() = default;
    ~EventSystem() override;

    // The world's active event system, or null.
    static EventSystem* Of(const World& world);

    // How far, in reference units, a held pointer moves before a drag begins.
    float dragThreshold = 10.0f;

    void QueuePointerDown(glm::vec2 screenPoint, int pointerId = 0);
    void QueuePointerMove(glm::vec2 screenPoint, int pointerId = 0);
    void QueuePointerUp(glm::vec2 screenPoint, int pointerId = 0);
    // Delivers the queued events now; the world's input phase calls it every frame. Not to be
    // called from inside a pointer handler.
    void ProcessQueued();
    // Releases a pointer that is down over nothing: up, no click, no drop, end of drag.
    void CancelPointer();

    const Input& input() const { return input_; }
    bool pointerDown() const { return down_; }
    bool dragging() const { return down_ && data_.dragging; }
    GameObject* draggedObject() const { return dragging() ? data_.pointerDrag.get() : nullptr; }

    glm::vec2 screenSize() const { return screen_; }
    // The part of the screen controls may use, in screen points.
    Rect safeArea() const { return safe_; }
    // The screen's size in pixels and its safe area (by default the screen less a small
    // margin), passed on to every canvas.
    void SetScreenSize(glm::vec2 pixels);
    void SetScreenSize(glm::vec2 pixels, Rect safeArea);
    glm::vec2 ScreenToUiWorld(glm::vec2 screenPoint) const;
    glm::vec2 UiWorldToScreen(glm::vec2 uiWorldPoint) const;

    // The top-most hit-testable object at a screen point, or null.
    GameObject* Raycast(glm::vec2 screenPoint);
    // Whether a press at the point lands on the target or something inside it: false when the
    // target is hidden, not hit-testable there, or covered.
    bool Reaches(glm::vec2 screenPoint, const GameObject& target);
    // The screen point at the centre of the element's rect.
    glm::vec2 ScreenPointOf(const RectTransform& rect) const;

    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDisable() override;

protected:
    void attached() override;

private:
    enum class Kind { Down, Move, Up };
    struct Queued {
        Kind kind;
        glm::vec2 point;
        int pointerId;
    };

    void press(glm::vec2 point, int pointerId);
    void move(glm::vec2 point, int pointerId);
    void release(glm::vec2 point, int pointerId);
    void beginDragIfFar();
    void finish(glm::vec2 point);
    void aim(glm::vec2 point);
    float thresholdPixels() const;

    std::vector<Queued> queue_;
    Input input_;
    UiRaycaster raycaster_;
    PointerEventData data_;
    Ref<GameObject> clickTarget_;
    bool down_ = false;
    bool firstDrag_ = false;
    bool processing_ = false;
    glm::vec2 screen_ = kReferenceResolution;
    Rect safe_ = defaultSafeArea(kReferenceResolution);
    World* world_ = nullptr;
    int systemId_ = 0;
};

}  // namespace engine
