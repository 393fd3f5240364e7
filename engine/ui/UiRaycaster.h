#pragma once
// UiRaycaster: finds the top-most hit-testable UI element under a point. Canvases go by sorting
// order (higher first; equal orders, later created first); inside a canvas, later siblings and
// children draw over earlier ones and their parents. Only active, enabled graphics with
// raycastTarget count; a disabled canvas or an enabled canvas group with blocksRaycasts off takes
// its whole subtree out, and a RectMask takes out what lies outside its rect.
//
// Lifetime: owned by the EventSystem. It takes the world's canvases from its CanvasList, so a
// canvas is hit-tested from the moment it is added. The object returned is transient.
#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class GameObject;
class Transform;
class World;
struct UiAffine;

class UiRaycaster {
public:
    GameObject* Raycast(World& world, glm::vec2 uiWorldPoint);

private:
    GameObject* visit(Transform& t, const UiAffine& parentWorld, const Rect* parentRect,
                      const std::optional<Rect>& clip, glm::vec2 point) const;

    std::vector<Canvas*> order_;  // scratch, reused by each raycast
};

}  // namespace engine
