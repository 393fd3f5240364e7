#pragma once
// ScrollSnap: a snapping scroll view. Its content's active children are the elements, laid out
// in a row (horizontal) or a column (vertical, first on top) with their centres `spacing` apart
// beyond their sizes. Dragging anywhere in the view scrolls the content with the pointer; after
// release the view settles smoothly on the element nearest to its centre. The centred element is
// the one nearest to the centre at any moment; onSelectionChanged runs with its index whenever it
// changes (also while dragging, and when the view first lays out).
//
// Lifetime: a behaviour; hold it through Ref<ScrollSnap>. The element pointers it returns are
// transient. It lays the elements out at start and in every per-frame step; the settling motion
// runs in the per-frame step.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace engine {

enum class ScrollAxis { Horizontal, Vertical };

class ScrollSnap final : public Behaviour,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler {
public:
    Ref<RectTransform> content;  // null: the view's first child
    ScrollAxis axis = ScrollAxis::Horizontal;
    float spacing = 0.0f;     // reference units between neighbouring elements' edges
    float snapSpeed = 10.0f;  // settling rate per second: higher settles faster
    UiEvent<int> onSelectionChanged;

    std::vector<RectTransform*> elements() const;
    int centeredIndex() const { return centred_; }
    GameObject* centeredElement() const;
    // Scrolls to the element, settling smoothly or at once.
    void GoToElement(int index, bool smooth = true);
    // How far the content is scrolled along the list, in reference units: element i is centred
    // when it equals that element's offset from the first one.
    float scrollPosition() const { return position_; }
    bool isDragging() const { return dragging_; }
    bool isSettling() const { return settling_; }

    void Start() override;
    void Update() override;
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;

private:
    RectTransform* contentRect() const;
    void layout();
    void place();
    void noteCentred();
    int nearest(float position) const;
    int along() const { return axis == ScrollAxis::Horizontal ? 0 : 1; }

    std::vector<float> offsets_;  // element centres along the list, the first at 0
    float position_ = 0.0f;
    float target_ = 0.0f;
    bool dragging_ = false;
    bool settling_ = false;
    int centred_ = -1;
};

}  // namespace engine
