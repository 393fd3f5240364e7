#pragma once
// Scrollbar: a value from 0 to 1 shown by a handle that slides along a track (the handle's parent,
// or the scroll bar's own rect without a handle), and dragged by the pointer. A press on the
// handle grabs it where it was pressed; a press on the track beside it brings the handle's centre
// to the pointer. size is the handle's share of the track.
//
// Lifetime: a behaviour; hold it through Ref<Scrollbar>. onValueChanged runs when the value
// changes (see UiEvent); it must not be kept past the scroll bar's object.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace engine {

enum class ScrollbarDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Scrollbar final : public Behaviour, public IPointerDownHandler, public IDragHandler {
public:
    Ref<RectTransform> handleRect;
    ScrollbarDirection direction = ScrollbarDirection::LeftToRight;
    bool interactable = true;
    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    // Kept within 0..1; moves the handle and runs onValueChanged when the value changes.
    void value(float v);
    void SetValueWithoutNotify(float v);
    float size() const { return size_; }
    void size(float s);
    bool IsInteractable() const;

    void Start() override;
    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;

private:
    RectTransform& track() const;
    bool pointerAlong(glm::vec2 screenPoint, float& along) const;
    void setHandleCentre(float along);
    void placeHandle();
    int axis() const;
    bool reversed() const;

    float value_ = 0.0f;
    float size_ = 0.2f;
    float grabOffset_ = 0.0f;
};

}  // namespace engine
