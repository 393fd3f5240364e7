/*
 * Puts meshes together from small shaped parts and keeps finished ones by key, so that a model is
 * built once and then shared. Cached takes a key, which ModelKey can make, and a build function.
 * Such a function can gather parts with Foliage, Leaf and Rod, or start from a Trunk or Stone, and
 * Finish turns its mesh into a shared one. The cache is the only state that outlives a call.
 */
#include "content/art/ModelKit.h"

#include <algorithm>
#include <cstdio>
#include <future>
#include <map>
#include <memory>
#include <mutex>

#include "content/art/SceneryPalette.h"
#include "content/art/Sculpt.h"

namespace content::art {

engine::MeshPtr Cached(const std::string& key, const std::function<engine::MeshPtr()>& build) {
    // The land's largest meshes are made on threads of their own while the world is built: a
    // model asked for while another thread makes it is waited for, not made twice.
    static std::mutex guard;
    static std::map<std::string, std::shared_future<engine::MeshPtr>> cache;
    std::promise<engine::MeshPtr> making;
    std::shared_future<engine::MeshPtr> made;
    bool ours = false;
    {
        const std::lock_guard<std::mutex> lock(guard);
        auto it = cache.find(key);
        if (it == cache.end()) {
            // Whoever inserts the future becomes the builder; later callers find it here and wait
            // for it in get(), after the lock is released.
            it = cache.emplace(key, making.get_future().share()).first;
            ours = true;
        }
        made = it->second;
    }
    // Runs without the lock, so a build may ask for models under other keys. Asking for its own
    // key would wait forever.
    if (ours) making.set_value(build());
    return made.get();
}

std::string ModelKey(const char* kind, int variant, glm::vec4 c) {
    char text[96];
    // Alpha is not part of the key, and colours equal to three decimals share one mesh.
    std::snprintf(text, sizeof text, "%s:%d:%.3f,%.3f,%.3f", kind, variant, c.r, c.g, c.b);
    return text;
}

glm::vec4 Tint(glm::vec4 c, float k) {
    return glm::vec4(glm::min(glm::vec3(c) * k, glm::vec3(1.0f)), c.a);
}

float Rand(int seed, int i, float lo, float hi) {
    return lo + (hi - lo) * Hash(seed, i, 977);
}

engine::MeshPtr Finish(engine::Mesh mesh, const char* name) {
    mesh.name = name;
    // A partly coloured mesh loses its colours and turns all white; they are not padded.
    if (mesh.colors.size() != mesh.positions.size())
        mesh.colors.assign(mesh.positions.size(), glm::vec4(1.0f));
    mesh.MarkChanged();
    return std::make_shared<engine::Mesh>(std::move(mesh));
}

void Foliage(engine::MeshBuilder& m, glm::vec3 centre, glm::vec3 radii, glm::vec4 low,
             glm::vec4 high, int seed, float lump, int segments, int rings) {
    engine::Mesh blob = Lumpy(lump, 1.5f, seed, segments, rings);
    // Graded while still a unit blob, so the same limits fit whatever radii stretch it afterwards.
    Grade(blob, low, high, -0.9f, 0.9f);
    m.Color(glm::vec4(1.0f)).Place(centre, {}, radii).Add(blob);
}

void Leaf(engine::MeshBuilder& m, glm::vec3 base, glm::vec3 dir, float length, float width,
          float thickness, glm::vec4 color) {
    dir = glm::normalize(dir);
    glm::vec3 side = glm::cross(glm::vec3(0, 1, 0), dir);
    // A leaf pointing straight up or down has no cross product with the y axis, so x stands in as
    // its side.
    side = glm::length(side) < 1e-4f ? glm::vec3(1, 0, 0) : glm::normalize(side);
    const glm::vec3 up = glm::cross(dir, side);
    glm::mat4 frame(1.0f);
    frame[0] = glm::vec4(side * width, 0.0f);
    frame[1] = glm::vec4(up * thickness, 0.0f);
    // Half the length each way from a middle half a length along dir, so the leaf runs from base
    // to base + dir * length. Width and thickness are used whole, as half extents.
    frame[2] = glm::vec4(dir * length * 0.5f, 0.0f);
    frame[3] = glm::vec4(base + dir * length * 0.5f, 1.0f);
    m.Color(color).Transform(frame).Sphere(1.0f, 8, 4);
}

void Rod(engine::MeshBuilder& m, glm::vec3 a, glm::vec3 b, float radius, glm::vec4 color,
         int sides) {
    m.Color(color).Transform(Between(a, b)).Cylinder(radius, 1.0f, sides);
}

engine::Mesh Trunk(float height, float radius, float flare, int seed, glm::vec4 bark) {
    // With radius 1 and flare 2 the profile goes from 2 at the foot to 1.4, then 1 at a quarter of
    // the height, and 0.7 at the top.
    engine::Mesh trunk = Lathe({{radius * flare, 0.0f},
                                {radius * (1.0f + (flare - 1.0f) * 0.4f), height * 0.08f},
                                {radius, height * 0.25f},
                                {radius * 0.85f, height * 0.7f},
                                {radius * 0.7f, height}},
                               10, 0.12f, seed);
    Grade(trunk, Tint(bark, 0.75f), Tint(bark, 1.1f), 0.0f, height);
    return trunk;
}

engine::Mesh Stone(int seed, float lump, glm::vec4 stone, bool mossy, int segments, int rings) {
    engine::Mesh rock = Facets(Lumpy(lump, 1.1f, seed, segments, rings));
    // Facets leaves three vertices of its own to each triangle, so one colour per triple keeps the
    // faces flat.
    for (std::size_t i = 0; i + 2 < rock.positions.size(); i += 3) {
        const glm::vec3 n = rock.normals[i];
        glm::vec4 c = Tint(stone, 0.9f + 0.18f * Hash(seed, static_cast<int>(i)));
        // Faces with n.y of 0.8 or more keep their full tone; a level-facing one (n.y = 0) gets
        // about 0.91 of it.
        c = glm::mix(Tint(c, 0.78f), c, std::clamp(n.y * 0.5f + 0.6f, 0.0f, 1.0f));
        if (mossy && n.y > 0.55f) c = glm::mix(c, SceneryPalette::kJungleMoss, 0.85f);
        for (int k = 0; k < 3; ++k) rock.colors[i + k] = c;
    }
    return rock;
}

}  // namespace content::art
