#pragma once
// PointerEventData: what a pointer handler is told about the pointer. Transient: valid during the
// handler's call only; keep values or the Refs it holds, never the object itself.
#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

struct PointerEventData {
    int pointerId = 0;
    glm::vec2 position{0.0f};       // screen pixels from the bottom-left corner, y up
    glm::vec2 delta{0.0f};          // movement since the previous event (first drag: since press)
    glm::vec2 pressPosition{0.0f};  // where the press began, in screen pixels
    glm::vec3 worldPosition{0.0f};  // the pointer in UI world space (pixels from the centre), z 0
    Ref<GameObject> pointerCurrentRaycast;  // the top-most hit-testable object under the pointer
    Ref<GameObject> pointerPress;           // the object that took the press
    Ref<GameObject> pointerDrag;            // the object being dragged (or that may be dragged)
    bool dragging = false;
};

}  // namespace engine
