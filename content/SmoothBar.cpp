#include "content/SmoothBar.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace content {
namespace {

constexpr float kBumpSeconds = 0.35f;
constexpr float kBumpScale = 0.22f;

}  // namespace

float SmoothBar::target() const {
    const engine::Image* image = source.get();
    return image ? image->fillAmount() : 0.0f;
}

void SmoothBar::Update() {
    const float dt = static_cast<float>(time().deltaTime);
    const float wanted = target();
    // The first step shows what the player had when the scene opened, without gliding there:
    // by now every start step, the bar's own among them, has set the amount.
    if (!placed_) {
        placed_ = true;
        shown_ = last_ = wanted;
    }
    if (wanted > last_ + 1e-4f) bump_ = 0.0f;
    last_ = wanted;
    shown_ += (wanted - shown_) * (1.0f - std::exp(-rate * dt));
    if (std::abs(wanted - shown_) < 1e-3f) shown_ = wanted;
    draw();
    drawBump(dt);
}

void SmoothBar::draw() {
    engine::RectTransform* rect = fill.get();
    if (!rect) return;
    // A pill is never narrower than it is tall: its round ends would overlap.
    const float height = rect->rect().size.y;
    const float width = height + (fullWidth - height) * std::clamp(shown_, 0.0f, 1.0f);
    rect->SetSize({width, height});
    if (engine::Graphic* graphic = rect->graphic()) graphic->enabled(shown_ > 0.005f);
}

void SmoothBar::drawBump(float dt) {
    engine::Transform* target = badge.get();
    if (!target || bump_ < 0.0f) return;
    bump_ += dt;
    const float t = std::min(bump_ / kBumpSeconds, 1.0f);
    const float scale = 1.0f + kBumpScale * std::sin(std::numbers::pi_v<float> * t);
    target->localScale = {scale, scale, 1.0f};
    if (t >= 1.0f) bump_ = -1.0f;
}

}  // namespace content
