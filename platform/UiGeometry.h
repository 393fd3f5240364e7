#pragma once
// UiGeometry: triangles in an element's local space with texture coordinates, the output of the
// image and text meshers. A scratch value, cleared and refilled for each element.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace platform {

struct UiGeometry {
    struct Point {
        glm::vec2 position;
        glm::vec2 uv;
    };
    std::vector<Point> points;
    std::vector<std::uint32_t> indices;

    void clear() {
        points.clear();
        indices.clear();
    }
    // A quad from min to max with texture corners uvMin to uvMax.
    void AddQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax);
    // A fan from the first point.
    void AddFan(const std::vector<Point>& fan);
};

}  // namespace platform
