#pragma once
// CanvasGroup: settings for everything on its object and below it: opacity (multiplied down
// through nested groups), whether pointer hits can land there, and whether controls there accept
// input. A disabled group has no effect.
//
// Lifetime: a behaviour; hold it through Ref<CanvasGroup>. Adding one adds a RectTransform too.
// The static queries walk the parents on each call; their results are not to be kept.
#include "engine/core/Behaviour.h"

namespace engine {

class GameObject;

class CanvasGroup final : public Behaviour {
public:
    float alpha = 1.0f;
    bool blocksRaycasts = true;  // false: pointer hits pass through this subtree to what is below
    bool interactable = true;    // false: buttons and scroll bars below ignore the pointer

    // The product of the alphas of the enabled groups on the object and above it.
    static float AlphaOf(const GameObject& object);
    // Whether no enabled group on the object or above it turns the property off.
    static bool BlocksRaycastsAt(const GameObject& object);
    static bool InteractableAt(const GameObject& object);

    // "alpha".
    bool SetAnimatedProperty(std::string_view property, float value) override;
    bool GetAnimatedProperty(std::string_view property, float& value) const override;

protected:
    void attached() override;
};

}  // namespace engine
