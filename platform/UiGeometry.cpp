/*
 * Appends quads and fans whose indices count from the points already present, so several shapes
 * can share one geometry.
 */
#include "platform/UiGeometry.h"

namespace platform {

void UiGeometry::AddQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax) {
    const auto base = static_cast<std::uint32_t>(points.size());
    points.push_back({min, uvMin});
    points.push_back({{max.x, min.y}, {uvMax.x, uvMin.y}});
    points.push_back({max, uvMax});
    points.push_back({{min.x, max.y}, {uvMin.x, uvMax.y}});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void UiGeometry::AddFan(const std::vector<Point>& fan) {
    // Fewer than three points make no triangle; five make (0,1,2), (0,2,3) and (0,3,4).
    if (fan.size() < 3) return;
    const auto base = static_cast<std::uint32_t>(points.size());
    points.insert(points.end(), fan.begin(), fan.end());
    for (std::uint32_t i = 1; i + 1 < fan.size(); ++i)
        indices.insert(indices.end(), {base, base + i, base + i + 1});
}

}  // namespace platform
