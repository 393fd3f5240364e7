#pragma once
// NavPath: the result of a path query, a plain value: the corners from start to end on the ground.
#include <vector>

#include <glm/glm.hpp>

namespace engine {

enum class NavPathStatus {
    Complete,  // ends at the requested end
    Partial,   // the end is unreachable: ends at the closest reachable point
    Invalid,   // start or end is not near the mesh
};

struct NavPath {
    NavPathStatus status = NavPathStatus::Invalid;
    std::vector<glm::vec3> corners;  // first is the start, last the end

    // Length of the polyline through the corners.
    float length() const {
        float total = 0.0f;
        for (std::size_t i = 1; i < corners.size(); ++i)
            total += glm::distance(corners[i - 1], corners[i]);
        return total;
    }
};

}  // namespace engine
