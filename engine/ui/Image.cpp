/*
 * Adds an animatable fill amount to the colour channels, passing other property names on to
 * Graphic.
 */
#include "engine/ui/Image.h"

#include <algorithm>

namespace engine {

void Image::fillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

bool Image::SetAnimatedProperty(std::string_view property, float value) {
    if (property != "fillAmount") return Graphic::SetAnimatedProperty(property, value);
    // Goes through the setter so animated values are clamped too: 1.3 is stored as 1.
    fillAmount(value);
    return true;
}

bool Image::GetAnimatedProperty(std::string_view property, float& value) const {
    if (property != "fillAmount") return Graphic::GetAnimatedProperty(property, value);
    value = fillAmount_;
    return true;
}

}  // namespace engine
