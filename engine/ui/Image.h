#pragma once
// Image: a sprite drawn over the element's rect, tinted by its colour, optionally filled only in
// part (a bar, a radial timer). Hit-testable by default.
//
// Lifetime: a behaviour; hold it through Ref<Image>. Plain data for the platform to draw.
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
    Sprite sprite;
    FillMethod fillMethod = FillMethod::None;
    int fillOrigin = 0;  // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0
                         // bottom, 1 right, 2 top, 3 left
    bool fillClockwise = true;
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    void fillAmount(float amount);  // kept within 0..1

    // "fillAmount", and the colour channels of Graphic.
    bool SetAnimatedProperty(std::string_view property, float value) override;
    bool GetAnimatedProperty(std::string_view property, float& value) const override;

private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
