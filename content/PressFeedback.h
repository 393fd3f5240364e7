#pragma once
// PressFeedback: a button's face sinks onto its lip and the button shrinks a little while the
// finger holds it, so every press is felt before the release acts.
//
// Lifetime: a behaviour on the button's object; hold it through Ref<PressFeedback>.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
class RectTransform;
}

namespace content {

class PressFeedback : public engine::Behaviour,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler {
public:
    engine::Ref<engine::RectTransform> face;  // sinks by `sink` while pressed
    float sink = 6.0f;
    float pressedScale = 0.95f;

    bool pressed() const { return pressed_; }

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;

private:
    void pose(float amount);

    float faceY_ = 0.0f;
    float amount_ = 0.0f;  // 0 at rest, 1 fully pressed
    bool pressed_ = false;
};

}  // namespace content
