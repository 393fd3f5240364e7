#pragma once
// Sculpt: the shaping tools behind the world's scenery, on top of engine::Mesh: deterministic
// noise, lumpy and faceted solids, colour graded by height, and height fields. Everything is
// pure and repeatable (the same seed gives the same shape), so models can be built once and
// shared. Meshes returned are values: add them to a MeshBuilder or keep them in a MeshPtr.
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"

namespace content::art {

// Smooth value noise in [0, 1] over space; the same point gives the same value.
float Noise(glm::vec3 p);
// Two octaves of Noise, still in [0, 1].
float Noise2(glm::vec3 p);
// A repeatable number in [0, 1) from integers.
float Hash(int a, int b = 0, int c = 0);

// A unit sphere whose surface is pushed in and out by noise (0: a sphere, 0.3: a lumpy stone).
engine::Mesh Lumpy(float lump, float frequency, int seed, int segments = 12, int rings = 8);
// The mesh's vertex colours from `bottom` at y0 to `top` at y1 (in its own space), times the
// colours it had.
void Grade(engine::Mesh& mesh, glm::vec4 bottom, glm::vec4 top, float y0, float y1);
// One normal per triangle: crisp facets for stone and far hills.
engine::Mesh Facets(const engine::Mesh& smooth);

// A solid of revolution about y: `profile` lists (radius, height) from the bottom up; a radius of
// 0 closes the shape there. Ends with a radius are capped flat. Noise can roughen its surface.
engine::Mesh Lathe(const std::vector<glm::vec2>& profile, int segments = 12, float lump = 0.0f,
                   int seed = 0);

// A grid over x-z, `cells` across each way, lifted by `height` and painted by `color` (both
// given x and z); normals follow the surface. Faces up.
struct HeightField {
    glm::vec2 min{0.0f}, max{1.0f};
    glm::ivec2 cells{1, 1};
    std::function<float(float, float)> height;
    std::function<glm::vec4(float, float, float)> color;  // x, z and the height there
};
engine::Mesh Terrain(const HeightField& field);

// A shape run between two points (a cylinder or cone standing on y = 0 turned to go a to b).
glm::mat4 Between(glm::vec3 a, glm::vec3 b);

}  // namespace content::art
