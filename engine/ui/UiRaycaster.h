#pragma once
// UiRaycaster: finds the top-most hit-testable UI element under a point. Canvases go by sorting
// order (higher first; equal orders, later created first); inside a canvas, later siblings and
// children draw over earlier ones and their parents. Only active, enabled graphics with
// raycastTarget count; a disabled canvas or an enabled canvas group with blocksRaycasts off takes
// its whole subtree out, and a RectMask takes out what lies outside its rect.
//
// Lifetime: owned by the EventSystem. It keeps Refs to the world's canvases and looks for new
// ones whenever the frame or the number of objects has changed since it last looked (a canvas
// added to an existing object is seen from the next frame). The object returned is transient.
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
    GameObject* Raycast(const World& world, glm::vec2 uiWorldPoint);
    // Forgets the canvases found, so the next raycast looks again.
    void Invalidate() { looked_ = false; }

private:
    void refresh(const World& world);
    GameObject* visit(Transform& t, const UiAffine& parentWorld, const Rect* parentRect,
                      const std::optional<Rect>& clip, glm::vec2 point) const;

    std::vector<Ref<Canvas>> canvases_;
    std::vector<Canvas*> order_;  // scratch, reused by each raycast
    bool looked_ = false;
    std::uint64_t frame_ = 0;
    std::size_t objectCount_ = 0;
};

}  // namespace engine
