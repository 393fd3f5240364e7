/*
 * Appends flat ground rectangles to the input as two triangles each.
 */
#include "engine/nav/NavMeshInput.h"

namespace engine {

void NavMeshInput::addGroundRect(float minX, float minZ, float maxX, float maxZ, float y) {
    const int base = static_cast<int>(groundVertices.size());
    for (const glm::vec3& corner : {glm::vec3(minX, y, minZ), glm::vec3(minX, y, maxZ),
                                    glm::vec3(maxX, y, maxZ), glm::vec3(maxX, y, minZ)})
        groundVertices.push_back(corner);
    // Offset by the vertices already there: a second rectangle uses 4, 5, 6 and 4, 6, 7.
    for (int i : {0, 1, 2, 0, 2, 3}) groundIndices.push_back(base + i);
}

}  // namespace engine
