#include "content/PressFeedback.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace content {
namespace {

constexpr float kPressRate = 30.0f;  // the way down and back up takes a few frames

}  // namespace

void PressFeedback::Awake() {
    if (engine::RectTransform* rect = face.get()) faceY_ = rect->anchoredPosition().y;
}

void PressFeedback::Update() {
    const float goal = pressed_ ? 1.0f : 0.0f;
    if (amount_ == goal) return;
    const float step = kPressRate * static_cast<float>(time().deltaTime);
    amount_ = goal > amount_ ? std::min(goal, amount_ + step) : std::max(goal, amount_ - step);
    pose(amount_);
}

// A button hidden while held (a popup closed by its own claim) comes back at rest.
void PressFeedback::OnDisable() {
    pressed_ = false;
    amount_ = 0.0f;
    pose(0.0f);
}

void PressFeedback::OnPointerDown(const engine::PointerEventData& /*data*/) {
    const auto* button = gameObject().GetComponent<engine::Button>();
    pressed_ = !button || button->IsInteractable();
}

void PressFeedback::OnPointerUp(const engine::PointerEventData& /*data*/) {
    pressed_ = false;
}

void PressFeedback::pose(float amount) {
    const float scale = 1.0f + (pressedScale - 1.0f) * amount;
    transform().localScale = {scale, scale, 1.0f};
    if (engine::RectTransform* rect = face.get()) {
        const glm::vec2 at = rect->anchoredPosition();
        rect->anchoredPosition({at.x, faceY_ - sink * amount});
    }
}

}  // namespace content
