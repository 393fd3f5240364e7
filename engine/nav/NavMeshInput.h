#pragma once
// NavMeshInput: the geometry a navigation mesh is built from, in world space with y up. Plain
// values; the builder reads it and keeps nothing of it.
//
// Ground triangles are where agents may walk (too steep ones excepted); a triangle wound so that
// its normal points down is turned over, since ground is ground. Obstacle triangles are solid and
// never walkable (rocks, walls). Boxes carve their volume out of the ground, agent radius added.
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// A box standing on the ground, turned about the vertical axis.
struct NavBox {
    glm::vec3 center{0.0f};
    glm::vec3 halfExtents{0.5f};
    float yawDegrees = 0.0f;
};

struct NavMeshInput {
    std::vector<glm::vec3> groundVertices;
    std::vector<int> groundIndices;  // three per triangle
    std::vector<glm::vec3> obstacleVertices;
    std::vector<int> obstacleIndices;
    std::vector<NavBox> boxes;

    // Adds a flat rectangle of ground at height y, wound to face up.
    void addGroundRect(float minX, float minZ, float maxX, float maxZ, float y = 0.0f);
};

}  // namespace engine
