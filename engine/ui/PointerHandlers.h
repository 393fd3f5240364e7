#pragma once
// The pointer handler interfaces. A behaviour takes a pointer event by deriving from the matching
// interface; the event system delivers each event to the first object, from the hit object up
// through its parents, that has an active and enabled handler for it, and there to each such
// handler. The data passed is transient (see PointerEventData). Handlers may create, show, hide
// and destroy objects; destroys take effect at the end of the frame as always.
//
// Order of one press: down; then, past the drag threshold, begin drag and drag for each movement;
// at release: up, then click (no drag happened and the release lands on the same click handler),
// then drop on the target under the pointer, then end drag on the dragged object, in one frame.
namespace engine {

struct PointerEventData;

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& data) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};

class IDropHandler {
public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(const PointerEventData& data) = 0;
};

}  // namespace engine
