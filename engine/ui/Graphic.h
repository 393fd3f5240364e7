#pragma once
// Graphic: what draws a UI element (the base of Image and Text): a colour, and whether pointer
// hits can land on it. A disabled graphic neither draws nor takes hits; the elements below it
// still do.
//
// Lifetime: a behaviour; hold it through Ref<Image> / Ref<Text>. Adding one adds a RectTransform.
// One graphic per object: a second one draws but is not hit-tested.
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"

namespace engine {

class RectTransform;

class Graphic : public Behaviour {
public:
    glm::vec4 color{1.0f};      // red, green, blue, alpha from 0 to 1
    bool raycastTarget = true;  // hit-testable

    RectTransform& rectTransform() const { return *rect_; }
    // Whether a pointer hit can land on it now: active, enabled and hit-testable.
    bool takesHits() const { return raycastTarget && isActiveAndEnabled(); }
    // The colour's alpha times the canvas groups' above it: what is drawn.
    float drawAlpha() const;

    // "color.r", "color.g", "color.b", "color.a".
    bool SetAnimatedProperty(std::string_view property, float value) override;
    bool GetAnimatedProperty(std::string_view property, float& value) const override;

protected:
    void attached() override;

private:
    RectTransform* rect_ = nullptr;
};

}  // namespace engine
