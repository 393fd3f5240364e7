/*
 * Ties a drawable to its rect and lets animation reach its colour by channel name. The drawn alpha
 * also takes in the canvas groups above.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Gives the index into the colour vector, or -1 for an unknown name, which callers must test
// before indexing.
int channelOf(std::string_view property) {
    if (property == "color.r") return 0;
    if (property == "color.g") return 1;
    if (property == "color.b") return 2;
    if (property == "color.a") return 3;
    return -1;
}

}  // namespace

void Graphic::attached() {
    rect_ = &RectTransform::Of(gameObject());
    if (!rect_->graphic_) rect_->graphic_ = this;
}

float Graphic::drawAlpha() const {
    // An alpha of 0.8 under a group at 0.5 draws at 0.4.
    return color.a * CanvasGroup::AlphaOf(gameObject());
}

bool Graphic::SetAnimatedProperty(std::string_view property, float value) {
    const int channel = channelOf(property);
    if (channel < 0) return false;
    color[channel] = value;
    return true;
}

bool Graphic::GetAnimatedProperty(std::string_view property, float& value) const {
    const int channel = channelOf(property);
    if (channel < 0) return false;
    value = color[channel];
    return true;
}

}  // namespace engine
