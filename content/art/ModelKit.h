#pragma once
// ModelKit: the small parts the scenery and props are put together from (leaves, rods, trunks,
// stones, blobs of foliage) and the cache that builds each model once. Builders are short-lived
// locals; cached meshes are shared and may be held across frames.
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"

namespace content::art {

// The mesh under `key`, built by `build` the first time it is asked for. Safe from any thread: a
// mesh being built on another thread is waited for.
engine::MeshPtr Cached(const std::string& key, const std::function<engine::MeshPtr()>& build);
// A cache key from a kind, a variant and a colour.
std::string ModelKey(const char* kind, int variant, glm::vec4 color = glm::vec4(0.0f));

// A colour made lighter (k > 1) or darker (k < 1).
glm::vec4 Tint(glm::vec4 c, float k);
// A repeatable number in [lo, hi] for part i of a model of seed `seed`.
float Rand(int seed, int i, float lo, float hi);
// A finished mesh under a name, with colours for every vertex.
engine::MeshPtr Finish(engine::Mesh mesh, const char* name);

// A lumpy blob of leaves, shaded from `low` underneath to `high` on top.
void Foliage(engine::MeshBuilder& m, glm::vec3 centre, glm::vec3 radii, glm::vec4 low,
             glm::vec4 high, int seed, float lump = 0.13f, int segments = 10, int rings = 7);
// A flattened ellipsoid from `base` along `dir`: a leaf, a petal, a plank's rounded end.
void Leaf(engine::MeshBuilder& m, glm::vec3 base, glm::vec3 dir, float length, float width,
          float thickness, glm::vec4 color);
// A rod from a to b.
void Rod(engine::MeshBuilder& m, glm::vec3 a, glm::vec3 b, float radius, glm::vec4 color,
         int sides = 8);
// A trunk that flares at its foot, darker at the bottom.
engine::Mesh Trunk(float height, float radius, float flare, int seed, glm::vec4 bark);
// A faceted stone about a unit across, darker where its faces turn down, mossy on top if asked.
engine::Mesh Stone(int seed, float lump, glm::vec4 stone, bool mossy, int segments = 9,
                   int rings = 6);

}  // namespace content::art
