#include "content/CharactersContent.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "content/BuildStamp.h"
#include "content/CharacterRigs.h"
#include "content/DeferredScene.h"
#include "content/WorldContent.h"
#include "content/art/PlaceLayout.h"
#include "engine/anim/Animator.h"
#include "engine/anim/LegacyAnimation.h"
#include "engine/core/Log.h"
#include "engine/nav/Nav.h"
#include "engine/physics/SphereCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Render.h"
#include "game/scene/CameraDepthTextureMode.h"
#include "game/scene/Destroy_Self.h"
#include "game/scene/DisableObject.h"
#include "game/scene/Farmer_Controller.h"
#include "game/scene/Monkey_Controller.h"
#include "game/scene/Nenderthal_Controller.h"
#include "game/scene/Nenderthal_Wandering.h"
#include "game/scene/NormalsReplacementShader.h"
#include "game/scene/SceneInView.h"
#include "game/scene/SlopeTilt.h"
#include "game/scene/Sunflower_Controller.h"
#include "game/scene/WaterBob.h"
#include "game/scene/WaypointAction.h"
#include "game/scene/Waypoint_Action_Farmer.h"
#include "game/scene/Waypoint_Action_Neanderthal.h"
#include "game/scene/destroyThis.h"

namespace content {
namespace {

using engine::GameObject;
using engine::MeshBuilder;
using engine::Ref;
using engine::World;
using game::Waypoints;
using Text = std::optional<std::string>;

// Designer values. Paces in metres per second.
constexpr float kMonkeyGround = 1.8f;
constexpr float kMonkeyTree = 0.8f;
constexpr float kPeopleGround = 1.4f;
constexpr float kFarmerGround = 1.5f;
constexpr float kFarmerWork = 0.8f;
// A climbing tree: its deck's height and side, and how far out its log starts.
constexpr float kDeckHeight = 1.4f;
constexpr float kDeckSize = 3.4f;
constexpr float kLogRun = 2.1f;
constexpr float kLogWidth = 1.6f;
// A deck's waypoint stands this far in from the log's top, on level boards.
constexpr float kDeckWaypointInset = 1.0f;
// Smaller figures than this are no obstacle worth a hole in the navigation mesh.
constexpr float kSmallestObstacle = 0.05f;
// Things outside the scenes wider than this (the sky) are no figures standing on the ground.
constexpr float kLargestFigure = 4.0f;

// One scene being filled and what its navigation mesh is built from. Waypoints and characters
// stand right under the scene's root: their trigger volumes are placed every frame, and a
// shorter chain of parents is cheaper to follow.
struct SceneBuild {
    SceneParts& parts;
    GameObject& root;
    GameObject& props;
    engine::NavMeshInput nav{};
    int sceneLevel = 0;
    std::uint64_t cacheKey = 0;

    World& world() const { return parts.world; }
    glm::vec3 toWorld(glm::vec3 local) const { return root.transform().TransformPoint(local); }
};

engine::MaterialPtr FlatMaterial(const char* name, glm::vec4 color, bool unlit) {
    auto material = std::make_shared<engine::Material>();
    material->name = name;
    material->color = color;
    material->unlit = unlit;
    material->outline = !unlit;
    return material;
}

GameObject& Group(World& world, const char* name, GameObject& parent) {
    return world.CreateObject(name, &parent.transform());
}

// ---- navigation ----------------------------------------------------------------------------

void AddGroundQuad(SceneBuild& b, const std::array<glm::vec3, 4>& local) {
    const int base = static_cast<int>(b.nav.groundVertices.size());
    for (const glm::vec3& corner : local) b.nav.groundVertices.push_back(b.toWorld(corner));
    for (int i : {0, 1, 2, 0, 2, 3}) b.nav.groundIndices.push_back(base + i);
}

void AddBlock(SceneBuild& b, glm::vec3 localCenter, glm::vec3 halfExtents) {
    b.nav.boxes.push_back({b.toWorld(localCenter), halfExtents, 0.0f});
}

void AddBoundsBlock(engine::NavMeshInput& nav, const engine::Bounds& bounds) {
    const glm::vec3 size = bounds.size();
    if (bounds.empty() || std::max({size.x, size.y, size.z}) < kSmallestObstacle) return;
    nav.boxes.push_back({bounds.center(), size * 0.5f, 0.0f});
}

// The renderer of the scene's "Ground", when it has a mesh to walk on.
const engine::MeshRenderer* GroundOf(const GameObject& root) {
    engine::Transform* ground = root.transform().Find("Ground");
    const auto* renderer =
        ground ? ground->gameObject().GetComponent<engine::MeshRenderer>() : nullptr;
    return renderer && renderer->mesh && renderer->mesh->triangleCount() > 0 ? renderer : nullptr;
}

// The ground's triangles, in world space; returns the ground's footprint.
engine::Bounds AddSceneGround(SceneBuild& b, const engine::MeshRenderer& renderer) {
    const glm::mat4 toWorld = renderer.transform().localToWorldMatrix();
    const int base = static_cast<int>(b.nav.groundVertices.size());
    for (const glm::vec3& p : renderer.mesh->positions)
        b.nav.groundVertices.emplace_back(toWorld * glm::vec4(p, 1.0f));
    for (std::uint32_t i : renderer.mesh->indices)
        b.nav.groundIndices.push_back(base + static_cast<int>(i));
    return renderer.worldBounds();
}

// Everything the given children of a scene show stands in the way.
void AddObstacles(engine::NavMeshInput& nav, const std::vector<engine::Transform*>& children) {
    for (engine::Transform* child : children)
        for (const auto* renderer :
             child->gameObject().GetComponentsInChildren<engine::MeshRenderer>(true))
            AddBoundsBlock(nav, renderer->worldBounds());
}

engine::Bounds BoundsOfRenderers(const GameObject& object) {
    engine::Bounds bounds;
    for (const auto* renderer : object.GetComponentsInChildren<engine::MeshRenderer>(true))
        bounds.Encapsulate(renderer->worldBounds());
    return bounds;
}

bool IsScene(const SceneParts& parts, const GameObject& object) {
    return std::find(parts.scenes.begin(), parts.scenes.end(), &object) != parts.scenes.end();
}

// Figures that stand on this scene's ground without being part of it: the animals reached, and
// the spot where the reveal's gift box comes down, which is kept clear.
void AddStandingFigures(SceneBuild& b, const engine::Bounds& footprint, int sceneLevel) {
    if (!b.parts.world3D) return;
    const auto inside = [&](glm::vec3 p) {
        return p.x > footprint.min.x && p.x < footprint.max.x && p.z > footprint.min.z &&
               p.z < footprint.max.z;
    };
    const auto addFigure = [&](const engine::Bounds& bounds) {
        const glm::vec3 size = bounds.size();
        const bool figure = size.x < kLargestFigure && size.z < kLargestFigure;
        if (!bounds.empty() && figure && bounds.min.y < 0.5f && inside(bounds.center()))
            AddBoundsBlock(b.nav, bounds);
    };
    for (engine::Transform* child : b.parts.world3D->transform().children()) {
        GameObject& object = child->gameObject();
        if (IsScene(b.parts, object)) continue;
        if (const auto* own = object.GetComponent<engine::MeshRenderer>())
            addFigure(own->worldBounds());
        // A figure made of parts (an animal's body, head and limbs) blocks as one.
        for (engine::Transform* part : child->children())
            addFigure(BoundsOfRenderers(part->gameObject()));
    }
    const std::string anchorName = "BoxAnchor" + std::to_string(sceneLevel);
    if (engine::Transform* anchor = b.parts.world3D->transform().Find(anchorName))
        b.nav.boxes.push_back({anchor->position() + glm::vec3(0, 0.6f, 0), {0.7f, 0.6f, 0.7f}, 0});
}

// Half an agent's radius per cell: fine enough for the gaps between our props, and quick to build
// over a whole scene's ground when the game starts.
engine::NavMeshBuildSettings NavSettings() {
    engine::NavMeshBuildSettings settings;
    settings.cellSize = 0.15f;
    return settings;
}

void AttachCrowd(GameObject& root, std::shared_ptr<engine::NavMesh> mesh) {
    if (!mesh) {
        engine::Log::warning("scene '" + root.name +
                             "': no navigation mesh, its characters stand still");
        return;
    }
    root.AddComponent<engine::NavCrowd>(std::move(mesh), 16);
}

// Where a scene's navigation mesh is kept between starts: beside the store. Empty (nothing kept)
// without a store, or for a program that cannot tell its builds apart.
std::filesystem::path CacheFile(int sceneLevel) {
    const std::filesystem::path dir = engine::PlayerPrefs::Directory();
    if (dir.empty() || BuildStamp() == 0) return {};
    return dir / ("navigation-scene" + std::to_string(sceneLevel) + ".cache");
}

// The key of a scene's mesh: what the scene's own builders gave it (its ground, props, the
// animals standing in it), the scene and the build, which decide its scenery.
std::uint64_t CacheKey(const engine::NavMeshInput& nav, int sceneLevel) {
    const std::uint64_t stamp =
        engine::NavMeshCache::Hash(&sceneLevel, sizeof(sceneLevel), BuildStamp());
    return engine::NavMeshCache::Key(nav, NavSettings(), stamp);
}

std::shared_ptr<engine::NavMesh> CachedMesh(int sceneLevel, std::uint64_t key) {
    const std::filesystem::path file = CacheFile(sceneLevel);
    return file.empty() ? nullptr : engine::NavMeshCache::Load(file, key, NavSettings());
}

void KeepMesh(int sceneLevel, std::uint64_t key, const std::shared_ptr<engine::NavMesh>& mesh) {
    const std::filesystem::path file = CacheFile(sceneLevel);
    if (mesh && !file.empty()) engine::NavMeshCache::Store(file, key, *mesh);
}

// Dresses a scene and stands what its scenery puts on the ground in the walkers' way.
void Dress(GameObject& root, int sceneLevel, engine::NavMeshInput& nav) {
    const std::size_t before = root.transform().children().size();
    DressScene(root.world(), root, sceneLevel);
    const std::vector<engine::Transform*>& children = root.transform().children();
    AddObstacles(nav, {children.begin() + static_cast<std::ptrdiff_t>(before), children.end()});
}

// The meshes the cache did not hold are built each on a thread of its own (the builds share
// nothing), a single one on this thread, whose memory the frames after it then reuse; the crowds
// join their scenes in order on this thread, and the meshes are kept for the next start.
void BuildNavigation(std::vector<SceneBuild>& scenes) {
    const auto launch = scenes.size() > 1 ? std::launch::async : std::launch::deferred;
    std::vector<std::future<std::shared_ptr<engine::NavMesh>>> meshes;
    for (const SceneBuild& b : scenes)
        meshes.push_back(std::async(
            launch, [&b] { return engine::NavMeshBuilder::Build(b.nav, NavSettings()); }));
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        std::shared_ptr<engine::NavMesh> mesh = meshes[i].get();
        KeepMesh(scenes[i].sceneLevel, scenes[i].cacheKey, mesh);
        AttachCrowd(scenes[i].root, std::move(mesh));
    }
}

// A scene not reached yet has its characters and props from the start, hidden with it; its
// scenery and then its navigation mesh are made when it is first shown, before its walkers wake.
void DeferScenery(SceneBuild& b) {
    b.root.AddComponent<DeferredScene>().build = [nav = std::move(b.nav), level = b.sceneLevel,
                                                  key = b.cacheKey](GameObject& root) mutable {
        Dress(root, level, nav);
        std::shared_ptr<engine::NavMesh> mesh = CachedMesh(level, key);
        if (!mesh) {
            mesh = engine::NavMeshBuilder::Build(nav, NavSettings());
            KeepMesh(level, key, mesh);
        }
        AttachCrowd(root, std::move(mesh));
    };
}

// A scene reached whose mesh the cache held: the scene in sight is dressed now, the others when
// the camera first turns to them (their walkers walk meanwhile, around scenery still to come).
void UseCachedMesh(SceneBuild& b, std::shared_ptr<engine::NavMesh> mesh, int inSight) {
    AttachCrowd(b.root, std::move(mesh));
    auto* view = b.root.GetComponent<game::SceneInView>();
    if (b.sceneLevel == inSight || !view) {
        DressScene(b.world(), b.root, b.sceneLevel);
        return;
    }
    view->firstSight = [level = b.sceneLevel](GameObject& root) {
        DressScene(root.world(), root, level);
    };
}

// ---- waypoints and characters --------------------------------------------------------------

// A waypoint with its marker and, unless radius is 0, its trigger volume.
template <class Marker>
Marker& AddWaypoint(SceneBuild& b, std::string name, glm::vec3 local, float radius = 0.45f) {
    GameObject& point = b.world().CreateObject(std::move(name), &b.root.transform());
    point.transform().localPosition = local;
    if (radius <= 0.0f) return point.AddComponent<Marker>();
    auto& volume = point.AddComponent<engine::SphereCollider>();
    volume.isTrigger = true;
    volume.radius = radius;
    volume.center = {0, 0.4f, 0};
    return point.AddComponent<Marker>();
}

template <class Marker>
Ref<GameObject> Waypoint(SceneBuild& b, const art::Spot& spot, Text exitTrigger,
                         Text entryTrigger = std::nullopt) {
    // The farmer reads nothing but the exit trigger: without one its waypoint needs no volume.
    const bool felt = !std::is_same_v<Marker, game::Waypoint_Action_Farmer> || exitTrigger;
    Marker& marker = AddWaypoint<Marker>(b, spot.name, spot.at, felt ? 0.45f : 0.0f);
    marker.ExitTriggerString = std::move(exitTrigger);
    marker.TriggerString = std::move(entryTrigger);
    return marker.gameObject();
}

// A character's agent and its trigger volume, which meets the waypoints' volumes.
engine::NavMeshAgent& Walker(GameObject& character, float pace, float radius, float height) {
    auto& agent = character.AddComponent<engine::NavMeshAgent>();
    agent.speed(pace);
    agent.radius(radius);
    agent.height(height);
    agent.angularSpeed(360.0f);
    auto& volume = character.AddComponent<engine::SphereCollider>();
    volume.isTrigger = true;
    volume.radius = radius;
    volume.center = {0, height * 0.5f, 0};
    return agent;
}

// ---- the jungle: monkeys and their trees ---------------------------------------------------

struct ClimbTree {
    Ref<GameObject> deckWaypoint;
};

// A tree house: planks with gaps on the deck, a rail round three sides, and a log with rungs
// that the monkeys run up.
MeshBuilder TreeWithDeck(float logLength, float logDegrees) {
    constexpr glm::vec4 kPlankLight{0.62f, 0.43f, 0.24f, 1.0f};
    constexpr int kPlanks = 6;
    const float half = kDeckSize * 0.5f, plank = kDeckSize / kPlanks;
    MeshBuilder tree;
    tree.Color(CharacterLook::kBark).Cylinder(0.32f, 4.0f, 14);
    for (int i = 0; i < kPlanks; ++i)
        tree.Color(i % 2 ? CharacterLook::kWood : kPlankLight)
            .Place({-half + plank * (i + 0.5f), kDeckHeight - 0.06f, 0})
            .Box({plank - 0.05f, 0.12f, kDeckSize});
    tree.Color(CharacterLook::kWood);
    for (glm::vec2 corner :
         {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(-1, 1), glm::vec2(1, 1)})
        tree.Place({corner.x * (half - 0.08f), kDeckHeight, corner.y * (half - 0.08f)})
            .Cylinder(0.06f, 0.55f, 8);
    tree.Place({0, kDeckHeight + 0.5f, half - 0.08f}).Box({kDeckSize, 0.07f, 0.07f});
    for (float side : {-1.0f, 1.0f})
        tree.Place({side * (half - 0.08f), kDeckHeight + 0.5f, 0}).Box({0.07f, 0.07f, kDeckSize});
    const float run = kLogRun, h = kDeckHeight, a = glm::radians(logDegrees);
    const glm::vec3 middle{0, h * 0.5f, -kDeckSize * 0.5f - run * 0.5f};
    const glm::vec3 normal{0, std::cos(a), -std::sin(a)};
    const glm::vec3 along{0, std::sin(a), std::cos(a)};
    tree.Color(CharacterLook::kBark)
        .Place(middle - normal * 0.06f, {-logDegrees, 0, 0})
        .Box({kLogWidth, 0.12f, logLength});
    tree.Color(kPlankLight);
    for (float at = -logLength * 0.5f + 0.35f; at < logLength * 0.5f - 0.2f; at += 0.45f)
        tree.Place(middle + along * at + normal * 0.02f, {-logDegrees, 0, 0})
            .Box({kLogWidth * 1.15f, 0.05f, 0.1f});
    return tree;
}

GameObject& TreeCrown(World& world, GameObject& tree) {
    MeshBuilder leaves;
    leaves.Color(CharacterLook::kLeaves).Place({0, 0.8f, 0}, {}, {1, 0.7f, 1}).Sphere(1.7f, 16, 10);
    leaves.Place({0.6f, 1.5f, 0.3f})
        .Sphere(0.9f, 12, 8)
        .Place({-0.7f, 1.3f, -0.2f})
        .Sphere(1.0f, 12, 8);
    return MeshPart(world, "Crown", tree, leaves, {0, 4.0f, 0});
}

// The log is walkable from the ground up to the deck; the trunk stands through the deck.
void AddTreeNavigation(SceneBuild& b, glm::vec3 trunk) {
    const float half = kDeckSize * 0.5f, w = kLogWidth * 0.5f, h = kDeckHeight;
    AddGroundQuad(b, {trunk + glm::vec3(-half, h, -half), trunk + glm::vec3(-half, h, half),
                      trunk + glm::vec3(half, h, half), trunk + glm::vec3(half, h, -half)});
    const float foot = -half - kLogRun;
    AddGroundQuad(b, {trunk + glm::vec3(-w, 0, foot), trunk + glm::vec3(-w, h, -half),
                      trunk + glm::vec3(w, h, -half), trunk + glm::vec3(w, 0, foot)});
    AddBlock(b, trunk + glm::vec3(0, 2.0f, 0), {0.32f, 2.0f, 0.32f});
}

ClimbTree AddClimbTree(SceneBuild& b, const art::Spot& spot) {
    const std::string name = spot.name;
    const glm::vec3 trunk = spot.at;
    const float logLength = std::hypot(kLogRun, kDeckHeight);
    const float logDegrees = glm::degrees(std::atan2(kDeckHeight, kLogRun));
    GameObject& tree =
        MeshPart(b.world(), name, b.props, TreeWithDeck(logLength, logDegrees), trunk);
    TreeCrown(b.world(), tree);
    auto& anim = tree.AddComponent<engine::Animator>(TreeController());
    GameObject& top = b.world().CreateObject("LookPoint", &tree.transform());
    top.transform().localPosition = {0, kDeckHeight + 1.0f, 0};
    AddTreeNavigation(b, trunk);

    const glm::vec3 deck =
        trunk + glm::vec3(0, kDeckHeight, -kDeckSize * 0.5f + kDeckWaypointInset);
    auto& marker = AddWaypoint<game::WaypointAction>(b, name + "Deck", deck, 0.35f);
    marker.LookAtobj = top;
    marker.Anim = anim;
    return {marker.gameObject()};
}

void AddMonkey(SceneBuild& b, const art::Spot& spot, const Waypoints& waypoints) {
    GameObject& monkey = MonkeyRig(b.world(), b.root, spot.name, spot.at);
    Walker(monkey, kMonkeyGround, 0.3f, 0.9f).angularSpeed(540.0f);
    monkey.AddComponent<game::SlopeTilt>();
    auto& controller = monkey.AddComponent<game::Monkey_Controller>();
    controller.Anim = monkey.GetComponent<engine::Animator>();
    controller.ground_Speed = kMonkeyGround;
    controller.tree_speed = kMonkeyTree;
    controller.waypoints = waypoints;
}

void BuildJungle(SceneBuild& b) {
    using game::WaypointAction;
    namespace at = art::jungle;
    const ClimbTree treeA = AddClimbTree(b, at::kTreeA);
    const ClimbTree treeB = AddClimbTree(b, at::kTreeB);
    const Waypoints waypoints{
        Waypoint<WaypointAction>(b, at::kBananaSpot, std::nullopt, "Eat"),
        Waypoint<WaypointAction>(b, at::kClearing, "Jump", "Eat"),
        Waypoint<WaypointAction>(b, at::kFerns, std::nullopt, "Jump"),
        Waypoint<WaypointAction>(b, at::kBetween, "Jump"),
        treeA.deckWaypoint,
        treeB.deckWaypoint,
    };
    for (const art::Spot& monkey : at::kMonkeys) AddMonkey(b, monkey, waypoints);
}

// ---- water ---------------------------------------------------------------------------------

struct Floater {
    const char* name;
    glm::vec3 offset;  // from the pond's middle
    bool duck;
    float height;
    float period;
};

MeshBuilder FloaterShape(bool duck) {
    MeshBuilder shape;
    if (!duck) {
        shape.Color(CharacterLook::kLilyPad).Cylinder(0.35f, 0.03f, 14);
        return shape;
    }
    shape.Color(CharacterLook::kDuck).Place({0, 0.12f, 0}, {}, {1, 0.8f, 1.3f}).Sphere(0.2f, 12, 8);
    shape.Place({0, 0.32f, 0.16f}).Sphere(0.11f, 10, 6);
    shape.Color(CharacterLook::kBeak).Place({0, 0.3f, 0.29f}, {}, {1, 0.4f, 1}).Sphere(0.05f, 8, 5);
    return shape;
}

// Still water that no one walks into, with things bobbing on it.
void AddPond(SceneBuild& b, glm::vec3 middle, float radius, const std::vector<Floater>& floaters) {
    MeshBuilder water;
    water.Color(CharacterLook::kWater).Cylinder(radius, 0.04f, 28);
    GameObject& pond = MeshPart(b.world(), "Pond", b.props, water, middle);
    auto* renderer = pond.GetComponent<engine::MeshRenderer>();
    renderer->castShadows = false;
    renderer->material = FlatMaterial("water", glm::vec4(1, 1, 1, 0.85f), false);
    AddBlock(b, middle + glm::vec3(0, 0.5f, 0), {radius, 0.5f, radius});
    for (const Floater& f : floaters) {
        GameObject& thing = MeshPart(b.world(), f.name, pond, FloaterShape(f.duck), f.offset);
        thing.transform().localEulerAngles({0, 40.0f * f.offset.x, 0});
        auto& bob = thing.AddComponent<game::WaterBob>();
        bob.height = f.height;
        bob.period = f.period;
    }
}

// ---- the savanna: wandering neanderthals ---------------------------------------------------

void AddWanderer(SceneBuild& b, const art::Spot& spot, glm::vec4 hide, const Waypoints& waypoints) {
    GameObject& person = NeanderthalRig(b.world(), b.root, spot.name, spot.at, hide);
    Walker(person, kPeopleGround, 0.3f, 1.8f);
    auto& controller = person.AddComponent<game::Nenderthal_Wandering>();
    controller.Anim = person.GetComponent<engine::Animator>();
    controller.ground_Speed = kPeopleGround;
    controller.waypoints = waypoints;
}

void BuildSavanna(SceneBuild& b) {
    using game::Waypoint_Action_Neanderthal;
    namespace at = art::grassland;
    AddPond(b, at::kPond.at, at::kPondRadius,
            {{"Leaf1", {-0.8f, 0.04f, 0.3f}, false, 0.03f, 1.1f},
             {"Leaf2", {0.6f, 0.04f, -0.5f}, false, 0.03f, 0.9f},
             {"Duck", {0.3f, 0.02f, 0.8f}, true, 0.06f, 1.4f}});
    const Waypoints waypoints{
        Waypoint<Waypoint_Action_Neanderthal>(b, at::kLookout, std::nullopt),
        Waypoint<Waypoint_Action_Neanderthal>(b, at::kWaterHole, "Wave"),
        Waypoint<Waypoint_Action_Neanderthal>(b, at::kAnthill, std::nullopt),
        Waypoint<Waypoint_Action_Neanderthal>(b, at::kShade, "Stretch"),
        Waypoint<Waypoint_Action_Neanderthal>(b, at::kFarSide, "Wave"),
        Waypoint<Waypoint_Action_Neanderthal>(b, at::kPath, std::nullopt),
    };
    AddWanderer(b, at::kWanderers[0], CharacterLook::kHide, waypoints);
    AddWanderer(b, at::kWanderers[1], CharacterLook::kHide * glm::vec4(0.8f, 0.8f, 0.8f, 1),
                waypoints);
    AddWanderer(b, at::kWanderers[2], CharacterLook::kStraw, waypoints);
}

// ---- the cave country: the worker, its wood and its fire -----------------------------------

GameObject& AddWoodPile(SceneBuild& b, glm::vec3 local) {
    MeshBuilder logs;
    logs.Color(CharacterLook::kWood);
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i < 3 - row; ++i)
            logs.Place({-0.6f, 0.12f + 0.2f * static_cast<float>(row),
                        -0.22f * static_cast<float>(2 - row) + 0.44f * static_cast<float>(i)},
                       {0, 0, -90})
                .Cylinder(0.11f, 1.2f, 10);
    GameObject& pile = MeshPart(b.world(), art::camp::kWoodPile.name, b.props, logs, local);
    AddBlock(b, local + glm::vec3(0, 0.4f, 0), {0.7f, 0.4f, 0.55f});
    return pile;
}

MeshBuilder StoneRing() {
    MeshBuilder ring;
    ring.Color(CharacterLook::kStone);
    for (int i = 0; i < 9; ++i) {
        const float a = glm::radians(40.0f * static_cast<float>(i));
        ring.Place({0.6f * std::sin(a), 0.1f, 0.6f * std::cos(a)}, {}, {1, 0.7f, 1})
            .Sphere(0.16f, 8, 5);
    }
    return ring;
}

GameObject& AddFireArea(SceneBuild& b, GameObject& place) {
    MeshBuilder sticks;
    sticks.Color(CharacterLook::kWood);
    for (int i = 0; i < 4; ++i)
        sticks.Place({0, 0.05f, 0}, {25, 90.0f * static_cast<float>(i), 0})
            .Cylinder(0.05f, 0.6f, 8);
    GameObject& area = MeshPart(b.world(), "WoodFireArea", place, sticks, {0, 0, 0});
    area.SetActive(false);  // the thrown wood
    return area;
}

void AddFireBits(SceneBuild& b, GameObject& fire) {
    MeshBuilder sparks;
    sparks.Color(CharacterLook::kFlameCore);
    for (int i = 0; i < 5; ++i)
        sparks.Place({0.2f * std::sin(1.3f * i), 0.9f + 0.15f * i, 0.2f * std::cos(1.3f * i)})
            .Sphere(0.03f, 6, 4);
    GameObject& burst = MeshPart(b.world(), "Sparks", fire, sparks, {0, 0, 0});
    burst.GetComponent<engine::MeshRenderer>()->material =
        FlatMaterial("sparks", glm::vec4(1), true);
    burst.AddComponent<game::Destroy_Self>();  // a burst as the fire catches
    MeshBuilder puff;
    puff.Color(CharacterLook::kSmoke).Sphere(0.3f, 10, 6);
    GameObject& smoke = MeshPart(b.world(), "Smoke", fire, puff, {0, 0.5f, 0});
    auto& rise = smoke.AddComponent<engine::LegacyAnimation>();
    rise.clip = SmokePuffClip();
    rise.AddClip(rise.clip);
    smoke.AddComponent<game::DisableObject>().time = 0.2f;  // its clip asks for it at the end
}

GameObject& AddFire(SceneBuild& b, GameObject& place) {
    GameObject& fire = b.world().CreateObject("Fire", &place.transform());
    MeshBuilder flames;
    flames.Color(CharacterLook::kFlame).Cone(0.35f, 0.9f, 12);
    flames.Color(CharacterLook::kFlameCore).Place({0.08f, 0, 0.05f}).Cone(0.2f, 0.6f, 10);
    GameObject& tongues = MeshPart(b.world(), "Flames", fire, flames, {0, 0.05f, 0});
    tongues.GetComponent<engine::MeshRenderer>()->material =
        FlatMaterial("flames", glm::vec4(1), true);
    tongues.GetComponent<engine::MeshRenderer>()->castShadows = false;
    auto& flicker = fire.AddComponent<engine::LegacyAnimation>();
    flicker.clip = FlickerClip();
    flicker.AddClip(flicker.clip);
    AddFireBits(b, fire);
    fire.SetActive(false);  // lit by the worker
    return fire;
}

void AddWorker(SceneBuild& b, const Waypoints& waypoints) {
    namespace at = art::camp;
    GameObject& pile = AddWoodPile(b, at::kWoodPile.at);
    GameObject& place =
        MeshPart(b.world(), at::kFirePlace.name, b.props, StoneRing(), at::kFirePlace.at);
    AddBlock(b, at::kFirePlace.at + glm::vec3(0, 0.3f, 0), {0.75f, 0.3f, 0.75f});
    // The work points are walked to by name, not met: they need no volume, and one would stop
    // the wandering worker turning as it passed.
    auto& pick = AddWaypoint<game::Waypoint_Action_Neanderthal>(b, at::kWoodPoint.name,
                                                                at::kWoodPoint.at, 0);
    pick.is_wood_Pick = true;
    pick.LookAtobj = pile;
    auto& drop = AddWaypoint<game::Waypoint_Action_Neanderthal>(b, at::kFirePoint.name,
                                                                at::kFirePoint.at, 0);
    drop.is_wood_drop = true;
    drop.LookAtobj = place;

    GameObject& worker = WorkerRig(b.world(), b.root, at::kWorker.name, at::kWorker.at);
    Walker(worker, kPeopleGround, 0.3f, 1.8f);
    auto& controller = worker.AddComponent<game::Nenderthal_Controller>();
    controller.Anim = worker.GetComponent<engine::Animator>();
    controller.ground_Speed = kPeopleGround;
    controller.waypoints = waypoints;
    if (engine::Transform* wood = worker.transform().Find("Body/Wood"))
        controller.Wood_Mesh = wood->gameObject().GetComponent<engine::MeshRenderer>();
    controller.Wood_Fire_Area = AddFireArea(b, place);
    controller.Fire = AddFire(b, place);
    controller.pointA = pick.gameObject();
    controller.pointB = drop.gameObject();
}

void BuildCaves(SceneBuild& b) {
    using game::Waypoint_Action_Neanderthal;
    namespace at = art::camp;
    const Waypoints work{
        Waypoint<Waypoint_Action_Neanderthal>(b, at::kCaveMouth, std::nullopt),
        Waypoint<Waypoint_Action_Neanderthal>(b, at::kStump, "Stretch"),
        Waypoint<Waypoint_Action_Neanderthal>(b, at::kBushes, std::nullopt),
        Waypoint<Waypoint_Action_Neanderthal>(b, at::kBoulder, std::nullopt),
    };
    AddWorker(b, work);
    const Waypoints roam{
        Waypoint<Waypoint_Action_Neanderthal>(b, at::kHollow, "Wave"),
        Waypoint<Waypoint_Action_Neanderthal>(b, at::kRidge, std::nullopt),
        Waypoint<Waypoint_Action_Neanderthal>(b, at::kCreek, "Wave"),
    };
    AddWanderer(b, at::kWanderer, CharacterLook::kHide * glm::vec4(1.1f, 1.0f, 0.9f, 1), roam);
}

// ---- the farmland: the farmer and the sunflowers -------------------------------------------

MeshBuilder Sunflower() {
    MeshBuilder flower;
    flower.Color(CharacterLook::kStem).Cylinder(0.03f, 0.7f, 8);
    flower.Place({0.08f, 0.35f, 0}, {0, 0, -60}, {1, 0.4f, 1}).Sphere(0.08f, 8, 5);
    flower.Color(CharacterLook::kPetal)
        .Place({0, 0.72f, 0.02f}, {-70, 0, 0})
        .Cylinder(0.16f, 0.04f, 12);
    flower.Color(CharacterLook::kSeedHead)
        .Place({0, 0.73f, 0.05f}, {-70, 0, 0})
        .Cylinder(0.08f, 0.04f, 10);
    return flower;
}

// A patch of four sunflowers on a bed of soil; the farmer walks through it. One clip player
// grows all four.
GameObject& AddPatch(SceneBuild& b, int number, glm::vec3 local) {
    MeshBuilder soil;
    soil.Color(CharacterLook::kSoil).Place({0, 0.03f, 0}).Box({1.5f, 0.06f, 1.5f});
    GameObject& patch = MeshPart(b.world(), "Patch" + std::to_string(number), b.root, soil, local);
    patch.GetComponent<engine::MeshRenderer>()->castShadows = false;
    // A round volume is cheaper to place each frame than a box, and covers the bed as well.
    auto& volume = patch.AddComponent<engine::SphereCollider>();
    volume.isTrigger = true;
    volume.radius = 0.85f;
    volume.center = {0, 0.5f, 0};
    GameObject& flowers = Group(b.world(), "Flowers", patch);
    int flowerNumber = 0;
    for (float x : {-0.4f, 0.4f})
        for (float z : {-0.4f, 0.4f})
            MeshPart(b.world(), "Flower" + std::to_string(++flowerNumber), flowers, Sunflower(),
                     {x, 0.06f, z})
                .transform()
                .localScale = glm::vec3(0.0f);
    auto& player = flowers.AddComponent<engine::LegacyAnimation>();
    player.playAutomatically = false;
    for (const auto& clip : SunflowerClips()) player.AddClip(clip);
    patch.AddComponent<game::Sunflower_Controller>();
    return patch;
}

GameObject& BuildMowingBurst(World& world, engine::Transform* parent) {
    GameObject& burst = world.CreateObject("SunflowerMowingBurst", parent);
    MeshBuilder petal;
    petal.Color(CharacterLook::kPetal).Place({0, 0, 0}, {}, {1, 0.3f, 0.6f}).Sphere(0.09f, 8, 5);
    for (int i = 1; i <= 6; ++i)
        MeshPart(world, "Petal" + std::to_string(i), burst, petal, {0, 0.3f, 0});
    auto& player = burst.AddComponent<engine::LegacyAnimation>();
    player.clip = PetalBurstClip();
    player.AddClip(player.clip);
    burst.AddComponent<game::destroyThis>().time = 1.2f;
    return burst;
}

Waypoints AddFields(SceneBuild& b) {
    namespace at = art::farmland;
    int number = 0;
    for (float z : at::kPatchRows)
        for (float x : at::kPatchColumns) AddPatch(b, ++number, {x, 0, z});
    Waypoints route;
    for (std::size_t i = 0; i < at::kRoute.size(); ++i) {
        GameObject& point =
            b.world().CreateObject("Route" + std::to_string(i + 1), &b.root.transform());
        point.transform().localPosition = at::kRoute[i];
        route.emplace_back(point);
    }
    return route;
}

void BuildFarmland(SceneBuild& b) {
    using game::Waypoint_Action_Farmer;
    namespace at = art::farmland;
    AddPond(b, at::kPond.at, at::kPondRadius,
            {{"Duck1", {-0.5f, 0.02f, 0.2f}, true, 0.05f, 1.6f},
             {"Duck2", {0.5f, 0.02f, -0.4f}, true, 0.05f, 1.3f},
             {"LilyPad", {0.2f, 0.04f, 0.7f}, false, 0.02f, 0.8f}});
    const Waypoints route = AddFields(b);
    const Waypoints wander{
        Waypoint<Waypoint_Action_Farmer>(b, at::kYard, std::nullopt),
        Waypoint<Waypoint_Action_Farmer>(b, at::kGate, "Wave"),
        Waypoint<Waypoint_Action_Farmer>(b, at::kShed, std::nullopt),
        Waypoint<Waypoint_Action_Farmer>(b, at::kOrchard, std::nullopt),
    };
    GameObject& farmer = FarmerRig(b.world(), b.root, at::kFarmer.name, at::kFarmer.at);
    Walker(farmer, kFarmerGround, 0.3f, 1.9f);
    auto& controller = farmer.AddComponent<game::Farmer_Controller>();
    controller.Anim = farmer.GetComponent<engine::Animator>();
    controller.ground_Speed = kFarmerGround;
    controller.Farming_Speed = kFarmerWork;
    controller.waypoints = wander;
    controller.predefinedPoints = route;
    controller.Sunflower_Mowing_Particle = {"SunflowerMowingBurst", BuildMowingBurst};
}

// ---- the scenes ----------------------------------------------------------------------------

using SceneBuilder = void (*)(SceneBuild&);
constexpr std::array<SceneBuilder, 4> kSceneBuilders{BuildJungle, BuildSavanna, BuildCaves,
                                                     BuildFarmland};

// Out of sight, the scene's walkers step at a low rate and their animations write no pose. The
// box is the ground's footprint, a little wider, and tall enough for a monkey on its deck.
// TILEWILD_WORLD_IN_FULL=1 in the environment runs every scene in full, seen or not: the world as
// it was before scenes out of sight were slowed, to compare runs with.
void WatchView(SceneParts& parts, GameObject& root, const engine::Bounds& footprint) {
    if (const char* full = std::getenv("TILEWILD_WORLD_IN_FULL"); full && std::string(full) == "1")
        return;
    constexpr float kMargin = 2.0f;
    engine::Bounds box;
    box.Encapsulate(glm::vec3(footprint.min.x - kMargin, -1.0f, footprint.min.z - kMargin));
    box.Encapsulate(glm::vec3(footprint.max.x + kMargin, 6.0f, footprint.max.z + kMargin));
    auto& view = root.AddComponent<game::SceneInView>();
    view.bounds = box;
    if (engine::Transform* camera =
            parts.world3D ? parts.world3D->transform().Find("MainCamera") : nullptr)
        view.camera = camera->gameObject().GetComponent<engine::Camera>();
}

// The scene's ground, obstacles and characters; its navigation input is left in `scenes`.
void BuildScene(SceneParts& parts, GameObject& root, int sceneLevel,
                std::vector<SceneBuild>& scenes) {
    const engine::MeshRenderer* ground = GroundOf(root);
    if (!ground) {
        engine::Log::warning("scene '" + root.name +
                             "' has no Ground to walk on: no characters built");
        return;
    }
    SceneBuild& b = scenes.emplace_back(SceneBuild{parts, root, Group(parts.world, "Props", root)});
    b.sceneLevel = sceneLevel;
    const engine::Bounds footprint = AddSceneGround(b, *ground);
    WatchView(parts, root, footprint);
    AddStandingFigures(b, footprint, sceneLevel);
    kSceneBuilders[sceneLevel - 1](b);
}

// The outline effect reads the camera's depth and a view of the scene's normals.
void SetUpMainCamera(SceneParts& parts) {
    engine::Transform* object =
        parts.world3D ? parts.world3D->transform().Find("MainCamera") : nullptr;
    if (!object || !object->gameObject().GetComponent<engine::Camera>()) return;
    object->gameObject().AddComponent<game::CameraDepthTextureMode>().depthTextureMode =
        engine::Camera::DepthTextureMode::Depth;
    object->gameObject().AddComponent<game::NormalsReplacementShader>();
}

}  // namespace

void BuildCharacters(SceneParts& parts) {
    if (parts.scenes.empty()) {
        engine::Log::warning("the world has no 3D scenes: no characters built");
        return;
    }
    const int count =
        std::min(static_cast<int>(parts.scenes.size()), static_cast<int>(kSceneBuilders.size()));
    std::vector<SceneBuild> scenes;
    scenes.reserve(static_cast<std::size_t>(count));
    for (int level = 1; level <= count; ++level)
        if (GameObject* root = parts.scenes[level - 1]) BuildScene(parts, *root, level, scenes);
    // The scenes reached get their meshes now: from the cache, or built after their scenery.
    std::vector<SceneBuild> toBuild;
    for (SceneBuild& b : scenes) {
        b.cacheKey = CacheKey(b.nav, b.sceneLevel);
        if (b.sceneLevel > parts.scenesReached) {
            DeferScenery(b);
        } else if (auto mesh = CachedMesh(b.sceneLevel, b.cacheKey)) {
            UseCachedMesh(b, std::move(mesh), parts.scenesReached);
        } else {
            Dress(b.root, b.sceneLevel, b.nav);
            toBuild.push_back(std::move(b));
        }
    }
    BuildNavigation(toBuild);
    SetUpMainCamera(parts);
}

}  // namespace content
