#pragma once
// MeshBuilder: composes procedural shapes into one mesh (one draw for a whole model). Each shape
// is placed by the current transform and painted with the current colour:
//
//   MeshPtr tree = MeshBuilder()
//       .Color({0.5f, 0.3f, 0.1f, 1}).Cylinder(0.1f, 1.0f)
//       .Color({0.2f, 0.7f, 0.3f, 1}).Place({0, 1, 0}).Cone(0.5f, 1.2f)
//       .Build("tree");
//
// Box and sphere are centred on the origin; cylinder and cone stand on y = 0 and rise to their
// height; the plane lies in x-z at y = 0 facing up. A builder is a short-lived local.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/render/Mesh.h"

namespace engine {

class MeshBuilder {
public:
    MeshBuilder& Color(const glm::vec4& color);
    // The transform for the shapes that follow (replaces the previous one).
    MeshBuilder& Transform(const glm::mat4& transform);
    MeshBuilder& Place(const glm::vec3& position, const glm::vec3& eulerDegrees = glm::vec3(0),
                       const glm::vec3& scale = glm::vec3(1));
    // The share of their segments and rings the round shapes that follow are made with (1: as
    // asked), for a model that is seen small; never fewer than 3 segments and 2 rings.
    MeshBuilder& Detail(float share);

    MeshBuilder& Box(const glm::vec3& size);
    MeshBuilder& Sphere(float radius, int segments = 16, int rings = 10);
    MeshBuilder& Cylinder(float radius, float height, int segments = 16);
    MeshBuilder& Cone(float radius, float height, int segments = 16);
    MeshBuilder& Plane(const glm::vec2& size, int subdivisions = 1);
    // Any mesh, under the current transform and colour.
    MeshBuilder& Add(const Mesh& part);

    MeshPtr Build(std::string name = {}) const;

private:
    int detailed(int count, int least) const;

    Mesh mesh_;
    float detail_ = 1.0f;
    glm::vec4 color_{1.0f};
    glm::mat4 transform_{1.0f};
};

}  // namespace engine
