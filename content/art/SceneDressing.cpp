/*
 * Fills a scene with props and scenery and makes them pop up in a ripple that spreads from a focus
 * point. Solid places things under the scene's Decor object, Detail and Soft under its ground, and
 * all of them go through place, which notes a path, a delay and a final scale. Solid and Scatter
 * also record circles of taken ground, and Scatter avoids those already there, so solid things
 * should be placed first. Controller turns the noted pops into one clip, so it has to come after
 * all the placing.
 */
#include "content/art/SceneDressing.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "content/WorldContent.h"
#include "content/art/LandscapeModels.h"
#include "content/art/SceneryModels.h"
#include "content/art/SceneryPalette.h"
#include "content/art/Sculpt.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/LegacyAnimation.h"
#include "engine/render/MeshRenderer.h"

namespace content::art {
namespace {

// The ripple: the first things pop up as the camera sets off toward the scene, the last as it
// arrives.
constexpr float kFirstPop = 0.45f;
// A thing 10 metres from the focus starts at 0.45 + 0.75 = 1.2 seconds. From 26 metres on the
// delay stays at kLastPop.
constexpr float kPopPerMetre = 0.075f;
constexpr float kLastPop = 2.4f;
constexpr float kPopLength = 0.55f;
// Half the side of a scene's flat ground.
constexpr float kGroundHalf = WorldLayout::kGroundSize * 0.5f;
// Long enough for the latest pop to finish, with a tenth of a second to spare: 3.05 seconds.
constexpr float kAppearLength = kLastPop + kPopLength + 0.1f;

// Holds zero until the delay, then overshoots, dips and settles. With delay 1.2 and scale 2 it
// reaches 2.28 at 1.50, 1.9 at 1.64 and 2 at 1.75. The delay must be above zero or the first two
// keys would share a time.
engine::AnimationCurve PopCurve(float delay, float scale) {
    return engine::AnimationCurve({{0.0f, 0.0f},
                                   {delay, 0.0f},
                                   {delay + kPopLength * 0.55f, scale * 1.14f},
                                   {delay + kPopLength * 0.8f, scale * 0.95f},
                                   {delay + kPopLength, scale}},
                                  engine::Interpolation::Smooth);
}

// Built on the first call and then shared by all butterflies. The last key equals the first, so
// the loop has no jump.
std::shared_ptr<const engine::AnimationClip> WingBeat() {
    static const auto clip = [] {
        auto beat = std::make_shared<engine::AnimationClip>("Beat", true, 0.22f);
        beat->curve("", "localScale.x", {{0.0f, 1.0f}, {0.11f, 0.15f}, {0.22f, 1.0f}});
        return beat;
    }();
    return clip;
}

}  // namespace

// The focus is an (x, z) point in the same local coordinates as the placements, because place
// measures straight from one to the other.
SceneDressing::SceneDressing(engine::World& world, engine::GameObject& scene,
                             engine::GameObject& ground, glm::vec2 focus)
    : world_(world),
      scene_(scene),
      ground_(ground),
      decor_(world.CreateObject("Decor", &scene.transform())),
      focus_(focus) {}

// The prefix must be the parent's path as the appear clip sees it, since prefix and name together
// become the path that the clip animates. A null material means the solid scenery one.
engine::GameObject& SceneDressing::place(engine::GameObject& parent, const std::string& prefix,
                                         const std::string& name, const engine::MeshPtr& mesh,
                                         Placement where, bool shadow,
                                         const engine::MaterialPtr& material) {
    // Paths must name one object: a second "Rock" becomes "Rock2".
    std::string unique = name;
    // The prefix is part of the comparison, so the same name may stand once under Decor and once
    // under the ground.
    for (int n = 2; std::find(names_.begin(), names_.end(), prefix + unique) != names_.end(); ++n)
        unique = name + std::to_string(n);
    names_.push_back(prefix + unique);

    engine::GameObject& object = world_.CreateObject(unique, &parent.transform());
    object.transform().localPosition = where.at;
    object.transform().localEulerAngles({0.0f, where.yaw, 0.0f});
    object.transform().localScale = glm::vec3(where.scale);
    auto& renderer = object.AddComponent<engine::MeshRenderer>(
        mesh, material ? material : SceneryPalette::Solid());
    renderer.castShadows = shadow;
    const float distance = glm::distance(glm::vec2(where.at.x, where.at.z), focus_);
    const float delay = std::min(kFirstPop + distance * kPopPerMetre, kLastPop);
    // The scale noted here is the one the pop settles on, so it has to match the localScale set
    // above.
    pops_.push_back({prefix + unique, delay, where.scale});
    return object;
}

engine::GameObject& SceneDressing::Solid(const std::string& name, const engine::MeshPtr& mesh,
                                         Placement where) {
    // Keeps a circle of half the larger ground side plus 0.2: a mesh 2 by 3 at scale 1 gets a
    // radius of 1.7. A mesh with empty bounds still keeps 0.2.
    const engine::Bounds b = mesh->bounds();
    const glm::vec3 size = b.empty() ? glm::vec3(0.0f) : b.size() * where.scale;
    Keep({where.at.x, where.at.z}, std::max(size.x, size.z) * 0.5f + 0.2f);
    return place(decor_, "Decor/", name, mesh, where, true, nullptr);
}

// A point exactly on a circle's edge counts as clear, and so does any point while nothing is kept.
bool SceneDressing::clear(glm::vec2 p) const {
    return std::none_of(kept_.begin(), kept_.end(),
                        [&](const Circle& c) { return glm::distance(p, c.centre) < c.radius; });
}

void SceneDressing::Scatter(const std::string& name, const std::vector<engine::MeshPtr>& meshes,
                            int count, glm::vec2 min, glm::vec2 max, int seed, glm::vec2 scale) {
    if (meshes.empty()) return;
    int placed = 0;
    // Six tries for each wanted piece, so crowded ground ends with fewer pieces instead of an
    // endless loop. Every choice is hashed from the seed and the try, so the same calls give the
    // same layout.
    for (int i = 0; i < count * 6 && placed < count; ++i) {
        const glm::vec2 p = glm::mix(min, max, glm::vec2(Hash(seed, i, 1), Hash(seed, i, 2)));
        if (!clear(p)) continue;
        // The remainder keeps the index in range even if the hash came out as exactly 1.
        const auto& mesh =
            meshes[static_cast<std::size_t>(Hash(seed, i, 3) * meshes.size()) % meshes.size()];
        Soft(name, mesh,
             {OnLand(p.x, p.y), Hash(seed, i, 4) * 360.0f,
              glm::mix(scale.x, scale.y, Hash(seed, i, 5))});
        // Later pieces, including those of later Scatter calls, stay at least 0.35 away from this
        // one.
        Keep(p, 0.35f);
        ++placed;
    }
}

// Casts no shadow and keeps no ground, so Scatter may put pieces on top of it.
engine::GameObject& SceneDressing::Detail(const std::string& name, const engine::MeshPtr& mesh,
                                          Placement where, const engine::MaterialPtr& material) {
    return place(ground_, "Ground/", name, mesh, where, false, material);
}

engine::GameObject& SceneDressing::Soft(const std::string& name, const engine::MeshPtr& mesh,
                                        Placement where) {
    return Detail(name, mesh, where, SceneryPalette::Soft());
}

// Not entered in the names or the pops: as a child it grows along with its parent's scale. The
// caller has to choose a name that is unique under that parent.
engine::GameObject& SceneDressing::Part(engine::GameObject& parent, const std::string& name,
                                        const engine::MeshPtr& mesh, glm::vec3 local,
                                        const engine::MaterialPtr& material) {
    engine::GameObject& part = world_.CreateObject(name, &parent.transform());
    part.transform().localPosition = local;
    auto& renderer = part.AddComponent<engine::MeshRenderer>(
        mesh, material ? material : SceneryPalette::Solid());
    // The trunk under it casts the shadow: one of the crown's size would pool darkly under it.
    renderer.castShadows = false;
    return part;
}

// A tree in the way keeps its ground clear and its trunk casts a shadow; any other does neither.
engine::GameObject& SceneDressing::Tree(const std::string& name, const TreeModel& tree,
                                        Placement where, bool inTheWay) {
    engine::GameObject& trunk =
        inTheWay ? Solid(name, tree.trunk, where) : Detail(name, tree.trunk, where);
    Part(trunk, "Crown", tree.crown, tree.crownAt,
         tree.softCrown ? SceneryPalette::Soft() : nullptr);
    return trunk;
}

void SceneDressing::Butterfly(glm::vec3 centre, float radius, glm::vec4 wing, int seed) {
    // Larger than life, to be seen from the resting camera.
    engine::GameObject& fly =
        Soft("Butterfly", SceneryModels::Butterfly(wing), {centre, 0.0f, 2.4f});
    // The body keeps to its path; the wings are a child that beats.
    auto* body = fly.GetComponent<engine::MeshRenderer>();
    // The pop scales the outer object and the beat scales this child, so the two animations never
    // write to the same scale. The child takes over the mesh and the outer renderer is switched
    // off, or the butterfly would be drawn twice.
    auto& wings = world_.CreateObject("Wings", &fly.transform());
    wings.AddComponent<engine::MeshRenderer>(body->mesh, body->material);
    body->enabled(false);
    const float period = 7.0f + 3.0f * Hash(seed, 1);
    auto path = std::make_shared<engine::AnimationClip>("Flutter", true, period);
    constexpr int kKeys = 16;
    std::vector<engine::Keyframe> xs, ys, zs, yaws;
    // Seventeen keys for sixteen steps: the last repeats the first, with k % kKeys giving it the
    // same random values, so the loop closes.
    for (int k = 0; k <= kKeys; ++k) {
        const float t = period * static_cast<float>(k) / kKeys;
        const float a = glm::two_pi<float>() * static_cast<float>(k) / kKeys;
        const float r = radius * (0.75f + 0.25f * Hash(seed, k % kKeys, 2));
        // The path is a figure of eight, and these are the slopes of sin(a) and 0.6 sin(2a),
        // ignoring the changing radius. Their heading turns the butterfly the way it flies.
        const float dx = std::cos(a), dz = 1.2f * std::cos(2.0f * a);
        xs.push_back({t, centre.x + r * std::sin(a)});
        zs.push_back({t, centre.z + r * 0.6f * std::sin(2.0f * a)});
        ys.push_back({t, centre.y + 0.3f * Hash(seed, k % kKeys, 3)});
        yaws.push_back({t, glm::degrees(std::atan2(dx, dz))});
    }
    // Headings wrap: keep each within half a turn of the one before.
    for (std::size_t k = 1; k < yaws.size(); ++k)
        while (yaws[k].value - yaws[k - 1].value > 180.0f) yaws[k].value -= 360.0f;
    for (std::size_t k = 1; k < yaws.size(); ++k)
        while (yaws[k].value - yaws[k - 1].value < -180.0f) yaws[k].value += 360.0f;
    path->curve("", "localPosition.x", engine::AnimationCurve(xs));
    path->curve("", "localPosition.y", engine::AnimationCurve(ys));
    path->curve("", "localPosition.z", engine::AnimationCurve(zs));
    path->curve("", "localEulerAngles.y", engine::AnimationCurve(yaws));
    auto& flutter = fly.AddComponent<engine::LegacyAnimation>();
    flutter.clip = path;
    flutter.AddClip(path);
    auto& beat = wings.AddComponent<engine::LegacyAnimation>();
    beat.clip = WingBeat();
    beat.AddClip(beat.clip);
}

// Takes x and z from the scene's centre and gives 0 on the flat square. Beyond it the landscape is
// sampled at the world position, and ground below zero is raised to zero.
float SceneDressing::LandAt(float x, float z) const {
    const glm::vec3 centre = scene_.transform().position();
    if (std::abs(x) < kGroundHalf && std::abs(z) < kGroundHalf) return 0.0f;
    return std::max(LandscapeModels::Height(centre.x + x, centre.z + z), 0.0f);
}

// Reads the pops as they stand, so anything placed afterwards gets no curve in this controller.
// Idle has no curves of its own and merely follows once Appear has run.
std::shared_ptr<const engine::AnimatorController> SceneDressing::Controller() const {
    auto idle = std::make_shared<engine::AnimationClip>("Idle", false, 0.1f);
    auto appear = std::make_shared<engine::AnimationClip>("Appear", false, kAppearLength);
    for (const Pop& pop : pops_)
        for (const char* axis : {"localScale.x", "localScale.y", "localScale.z"})
            appear->curve(pop.path, axis, PopCurve(pop.delay, pop.scale));
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->state("Idle", idle);
    controller->state("Appear", appear);
    controller->transition("Appear", "Idle").exitAt(1.0f);
    return controller;
}

}  // namespace content::art
