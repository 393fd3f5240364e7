#pragma once
// SmoothBar: draws a progress bar that glides to its value instead of jumping. The game sets the
// fill amount of `source` (an image that stays invisible); this behaviour grows the `fill` pill
// from the bar's left end toward that amount, and bumps `badge` each time the bar moves up.
//
// Lifetime: a behaviour; hold it through Ref<SmoothBar>. The references it holds may go stale;
// it then draws nothing more.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class RectTransform;
class Transform;
}  // namespace engine

namespace content {

class SmoothBar : public engine::Behaviour {
public:
    engine::Ref<engine::Image> source;
    engine::Ref<engine::RectTransform> fill;  // pivot at its left end
    engine::Ref<engine::Transform> badge;
    float fullWidth = 100.0f;
    float rate = 5.0f;  // how quickly the drawn amount closes on the real one, per second

    float shown() const { return shown_; }

    void Update() override;

private:
    float target() const;
    void draw();
    void drawBump(float dt);

    float shown_ = 0.0f;
    float last_ = 0.0f;
    float bump_ = -1.0f;  // seconds into the badge's bump; below zero: none
    bool placed_ = false;
};

}  // namespace content
