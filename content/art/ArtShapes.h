#pragma once
// Small shape helpers for the procedural art, on top of engine::MeshBuilder: shapes placed
// between two points, ellipsoids, chains of beads and flat-shaded facets. Each call sets the
// builder's transform itself, so calls can follow each other in any order.
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/MeshBuilder.h"

namespace content::art {

// The transform that turns a shape standing on y = 0 (cylinder, cone) so it runs from a to b.
glm::mat4 Along(glm::vec3 a, glm::vec3 b);
// A rounded rod from a to b: a cylinder with a ball at each end.
void Capsule(engine::MeshBuilder& mesh, glm::vec3 a, glm::vec3 b, float radius, int segments = 10);
// A sphere stretched to `radii`, turned by `eulerDegrees` about its centre.
void Ellipsoid(engine::MeshBuilder& mesh, glm::vec3 centre, glm::vec3 radii,
               glm::vec3 eulerDegrees = glm::vec3(0), int segments = 14, int rings = 9);
// A flat patch lying on a surface: an ellipsoid whose thin (z) axis points along `normal`.
void Decal(engine::MeshBuilder& mesh, glm::vec3 centre, glm::vec3 normal, glm::vec3 radii,
           float spinDegrees = 0.0f);
// Beads along a path, their radius going from r0 to r1; colours alternate when two are given.
void Beads(engine::MeshBuilder& mesh, const std::vector<glm::vec3>& path, float r0, float r1,
           glm::vec4 color, glm::vec4 second, int bandLength = 0);
// A smooth tube along a path, its radius going from r0 to r1; bands of `bandLength` segments
// alternate the two colours when it is above zero.
void Tube(engine::MeshBuilder& mesh, const std::vector<glm::vec3>& path, float r0, float r1,
          glm::vec4 color, glm::vec4 second = glm::vec4(0.0f), int bandLength = 0);
// Points on a smooth curve through the control points (Catmull-Rom), `count` of them.
std::vector<glm::vec3> Curve(const std::vector<glm::vec3>& controls, int count);
// A cut cone standing on y = 0, from radius `bottom` up to radius `top`, capped at both ends.
engine::Mesh Frustum(float bottom, float top, float height, int segments = 16);
// The same triangles with one normal per face: crisp facets for gems and stone.
engine::Mesh Faceted(const engine::Mesh& smooth);

}  // namespace content::art
