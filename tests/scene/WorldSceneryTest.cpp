// The dressed world in the whole game: the scenery leaves every walker its waypoints, the resting
// camera of each scene shows its box and its animals in the band above the board, and a scene
// reached grows its scenery in and ends at full size; a scene reached in play is built when first
// shown.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "board/MergeFixture.h"
#include "content/WorldContent.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMesh.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/scene/Camera_Controller.h"
#include "game/scene/Farmer_Controller.h"
#include "game/scene/Monkey_Controller.h"
#include "game/scene/Nenderthal_Controller.h"
#include "game/scene/Nenderthal_Wandering.h"

namespace {

constexpr int kScenes = 4;

// A character of a scene with every point it walks to.
struct Walker {
    std::string name;
    // Copied when the walker is collected, so two collections made at different times show how far
    // it has moved.
    glm::vec3 at;
    game::Waypoints points;
};

template <class Controller>
void Collect(engine::GameObject& root, std::vector<Walker>& walkers) {
    // The true argument takes in inactive objects too, so the walkers of a scene not yet shown are
    // found.
    for (Controller* c : root.GetComponentsInChildren<Controller>(true)) {
        Walker walker{c->gameObject().name, c->transform().position(), c->waypoints};
        // The farmer's route and the worker's two work points lie outside waypoints, and if
        // constexpr lets one template read them without asking for such fields in the other
        // controllers.
        if constexpr (std::is_same_v<Controller, game::Farmer_Controller>)
            walker.points.insert(walker.points.end(), c->predefinedPoints.begin(),
                                 c->predefinedPoints.end());
        if constexpr (std::is_same_v<Controller, game::Nenderthal_Controller>) {
            walker.points.push_back(c->pointA);
            walker.points.push_back(c->pointB);
        }
        walkers.push_back(std::move(walker));
    }
}

// The controller types are listed by hand; walkers of a type missing here would go unchecked.
std::vector<Walker> WalkersOf(engine::GameObject& root) {
    std::vector<Walker> walkers;
    Collect<game::Monkey_Controller>(root, walkers);
    Collect<game::Nenderthal_Wandering>(root, walkers);
    Collect<game::Nenderthal_Controller>(root, walkers);
    Collect<game::Farmer_Controller>(root, walkers);
    return walkers;
}

std::vector<engine::Transform*> ChildrenOf(engine::GameObject& root, const char* group) {
    engine::Transform* parent = root.transform().Find(group);
    return parent ? parent->children() : std::vector<engine::Transform*>{};
}

// Height is ignored: (0, 0, 0) and (3, 5, 4) are 5 apart.
float FlatDistance(glm::vec3 a, glm::vec3 b) {
    return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

// Every walker of the scene finds a whole path to each of its points; returns the walkers.
int ExpectWalkersReachTheirPoints(engine::GameObject& scene) {
    auto* crowd = scene.GetComponent<engine::NavCrowd>();
    EXPECT_NE(crowd, nullptr) << scene.name;
    // Google Test's ASSERT macros need a function returning void, so the checks here are EXPECTs
    // followed by an explicit return or continue that keeps null from being used.
    if (!crowd) return 0;
    int walkers = 0;
    for (const Walker& walker : WalkersOf(scene)) {
        ++walkers;
        for (const engine::Ref<engine::GameObject>& point : walker.points) {
            EXPECT_TRUE(point);
            if (!point) continue;
            const glm::vec3 goal = point->transform().position();
            const engine::NavPath path = crowd->mesh().FindPath(walker.at, goal);
            EXPECT_FALSE(path.corners.empty()) << walker.name << " to " << point->name;
            if (path.corners.empty()) continue;
            EXPECT_EQ(path.status, engine::NavPathStatus::Complete)
                << walker.name << " to " << point->name;
            // A path may end a little beside its goal: with the goal at x = 4, a last corner at x
            // = 4.3 passes and one at x = 4.4 fails.
            EXPECT_LT(FlatDistance(path.corners.back(), goal), 0.35f)
                << walker.name << " to " << point->name;
        }
    }
    return walkers;
}

}  // namespace

struct WorldScenery : MergeFixture {
    void SetUp() override {
        MergeFixture::SetUp();
        startWith({}, 13, {{"SceneLevel", std::to_string(kScenes)}});
    }
    engine::GameObject& scene(int level) { return *canvas().Scenes[level - 1]; }
};

TEST_F(WorldScenery, EveryWalkerReachesEveryWaypointOfItsSceneAroundTheScenery) {
    int walkers = 0;
    for (int level = 1; level <= kScenes; ++level)
        walkers += ExpectWalkersReachTheirPoints(scene(level));
    EXPECT_GE(walkers, kScenes);
}

// Uses MergeFixture itself, because WorldScenery would start with the scenes already reached. Here
// the saved level is 1, so the second scene, Scenes[1], is still to come.
TEST_F(MergeFixture, ASceneReachedInPlayGetsItsSceneryAndItsWalkersPathsWhenFirstShown) {
    startWith({{1, 1}, {2, 1}}, 4, {{"SceneLevel", "1"}});
    engine::GameObject& next = *canvas().Scenes[1];
    EXPECT_TRUE(ChildrenOf(next, "Decor").empty()) << "no scenery for a place not reached";
    EXPECT_FALSE(WalkersOf(next).empty()) << "its walkers wait hidden with it";
    EXPECT_EQ(next.GetComponent<engine::NavCrowd>(), nullptr);
    drag(1, 2);
    // The checks that follow read the scene when it has just become active, while Appear is still
    // the current state.
    ASSERT_GT(framesUntil([&] { return next.activeSelf(); }), 0);
    EXPECT_FALSE(ChildrenOf(next, "Decor").empty());
    EXPECT_EQ(next.GetComponent<engine::Animator>()->currentStateName(), "Appear");
    EXPECT_GT(ExpectWalkersReachTheirPoints(next), 0);
    // Its solid scenery on the ground stands in the walkers' way.
    const engine::NavMesh& paths = next.GetComponent<engine::NavCrowd>()->mesh();
    int blocking = 0;
    for (engine::Transform* item : ChildrenOf(next, "Decor")) {
        const auto* renderer = item->gameObject().GetComponent<engine::MeshRenderer>();
        if (!renderer) continue;
        const engine::Bounds bounds = renderer->worldBounds();
        // The middle of the item dropped to ground height. If walkable ground lay right under it,
        // the nearest point would be almost the same spot, so a distance of 0.25 counts as
        // blocking and 0.05 does not. An item with no point inside the search box is not counted.
        const glm::vec3 foot{bounds.center().x, 0.0f, bounds.center().z};
        const std::optional<glm::vec3> nearest = paths.NearestPoint(foot, {1, 1, 1});
        if (bounds.min.y < 0.2f && nearest && FlatDistance(*nearest, foot) > 0.1f) ++blocking;
    }
    EXPECT_GT(blocking, 3);
    const std::vector<Walker> shown = WalkersOf(next);
    seconds(4.0);
    EXPECT_EQ(next.GetComponent<engine::Animator>()->currentStateName(), "Idle");
    float farthest = 0.0f;
    // Pairs the two collections by name and keeps the largest distance, so one walker more than
    // 0.5 from its start is enough.
    for (const Walker& walker : WalkersOf(next))
        for (const Walker& before : shown)
            if (before.name == walker.name)
                farthest = std::max(farthest, FlatDistance(before.at, walker.at));
    EXPECT_GT(farthest, 0.5f) << "its walkers are under way";
}

TEST_F(WorldScenery, EachRestingViewShowsItsBoxAndAnimalsBetweenTheTopBarAndTheBoard) {
    engine::Camera& camera = *rig().gameObject().GetComponent<engine::Camera>();
    const glm::vec2 screen = engine::Camera::ReferenceScreen();
    // The share of the screen's height from its top: the band runs from 8 % to 35 %.
    const auto band = [&](glm::vec3 world) {
        const glm::vec3 p = camera.WorldToScreenPoint(world);
        // Screen points count y from the bottom, so it is turned over: on a height of 1000, y =
        // 800 gives 0.2 from the top. z stays the depth in front of the camera.
        return glm::vec3(p.x / screen.x, 1.0f - p.y / screen.y, p.z);
    };
    for (int level = 1; level <= kScenes; ++level) {
        const engine::Transform& anchor = rig().Camera_Transforms[level - 1]->transform();
        // The camera is set by hand and no frame runs inside this loop, so nothing moves it away
        // before the points are projected.
        rig().transform().position(anchor.position());
        rig().transform().localRotation = anchor.rotation();
        std::vector<glm::vec3> middles{
            reveal().centersTransform[level - 1]->transform().position() + glm::vec3(0, 0.6f, 0)};
        for (const auto& animal : reveal().animals) {
            const glm::vec3 at = animal->transform().position();
            // Picks the animals of this scene by their distance along x: with the scene at x = 40,
            // one at 50 is taken and one at 56 is not.
            if (std::abs(at.x - scene(level).transform().position().x) < 15.0f)
                middles.push_back(at + glm::vec3(0, 0.5f, 0));
        }
        for (const glm::vec3& middle : middles) {
            const glm::vec3 seen = band(middle);
            // Depth is checked because a point behind the camera can still project to coordinates
            // inside the screen.
            EXPECT_GT(seen.z, 0.0f) << "scene " << level;
            EXPECT_GT(seen.x, 0.05f) << "scene " << level;
            EXPECT_LT(seen.x, 0.95f) << "scene " << level;
            EXPECT_GT(seen.y, 0.08f) << "scene " << level;
            EXPECT_LT(seen.y, 0.35f) << "scene " << level;
        }
    }
}

TEST_F(WorldScenery, AReachedSceneGrowsItsSceneryInAndEndsAtFullSize) {
    engine::GameObject& root = scene(3);
    // Seen from its resting camera: a scene out of sight writes no pose.
    auto* rig = world().FindObjectOfType<game::Camera_Controller>();
    const engine::Transform& anchor = rig->Camera_Transforms[2]->transform();
    rig->transform().position(anchor.position());
    rig->transform().rotation(anchor.rotation());
    const std::vector<engine::Transform*> decor = ChildrenOf(root, "Decor");
    ASSERT_FALSE(decor.empty());
    std::vector<glm::vec3> resting;
    // The full sizes must be read before Appear starts, since the animation changes these same
    // scales.
    for (engine::Transform* item : decor) resting.push_back(item->localScale);
    auto& animator = *root.GetComponent<engine::Animator>();
    animator.Play("Appear");
    frames(1);
    for (engine::Transform* item : decor)
        EXPECT_LT(item->localScale.y, 0.05f) << item->gameObject().name << " waits to pop up";
    // Stops partway through the appearance, so the number of grown items must lie strictly between
    // none and all.
    seconds(1.5);
    int grown = 0;
    for (engine::Transform* item : decor) grown += item->localScale.y > 0.5f ? 1 : 0;
    EXPECT_GT(grown, 0) << "the nearest have popped up";
    EXPECT_LT(grown, static_cast<int>(decor.size())) << "the farthest are still to come";
    seconds(2.0);
    EXPECT_EQ(animator.currentStateName(), "Idle");
    for (std::size_t i = 0; i < decor.size(); ++i)
        EXPECT_LT(glm::distance(decor[i]->localScale, resting[i]), 1e-4f)
            << decor[i]->gameObject().name;
}

TEST_F(WorldScenery, WalkersGoAroundEveryAnimalStandingInItsScene) {
    // Here level counts animals, not scenes; SceneOfLevel gives the scene whose paths are checked.
    for (int level = 1; level <= static_cast<int>(reveal().animals.size()); ++level) {
        const engine::GameObject& animal = *reveal().animals[level - 1];
        auto* crowd =
            scene(content::WorldLayout::SceneOfLevel(level)).GetComponent<engine::NavCrowd>();
        ASSERT_NE(crowd, nullptr) << animal.name;
        // Nowhere to walk under the animal: the nearest walkable ground is beside it.
        const glm::vec3 at = animal.transform().position();
        // The search reaches 2 out so that ground beside the animal is found. Were its own spot
        // walkable, the nearest point would be that spot, at a flat distance of 0, and the check
        // below would fail.
        const std::optional<glm::vec3> nearest = crowd->mesh().NearestPoint(at, {2, 2, 2});
        ASSERT_TRUE(nearest) << animal.name;
        EXPECT_GT(FlatDistance(*nearest, at), 0.15f) << animal.name;
    }
}
