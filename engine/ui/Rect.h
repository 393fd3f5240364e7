#pragma once
// Rect: an axis-aligned rectangle, a plain value (min corner and size). Safe to copy and keep.
#include <glm/glm.hpp>

namespace engine {

struct Rect {
    glm::vec2 position{0.0f};  // the min corner
    glm::vec2 size{0.0f};

    glm::vec2 min() const { return position; }
    glm::vec2 max() const { return position + size; }
    glm::vec2 center() const { return position + size * 0.5f; }
    // Min edges included, max edges excluded, so two touching rects never both hold a point.
    bool contains(glm::vec2 p) const {
        return p.x >= position.x && p.y >= position.y && p.x < position.x + size.x &&
               p.y < position.y + size.y;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine
