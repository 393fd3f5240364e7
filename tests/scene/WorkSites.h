/*
 * Builds small worlds and wires the character controllers' fields by hand, so a test needs to step
 * time and read public state. In both structs the NavWorld is declared first, because the
 * reference members after it are bound by helper calls that create objects in it. The farm's
 * helpers run the world until a work cycle starts or ends. In the camp, WorkerEvents picks which
 * events WorkerSteps puts into the clips, so a test can leave one out and see where the work
 * stops.
 */
#pragma once
// Two work sites on a flat ground for the worker characters' tests: a farm (the farmer, its
// route through three sunflower patches and one patch beside its way) and a camp (the worker, its
// wood and fire points, and animations whose events send it on).
#include <set>
#include <string>
#include <vector>

#include "content/CharacterRigs.h"
#include "engine/anim/LegacyAnimation.h"
#include "engine/render/MeshRenderer.h"
#include "game/scene/Farmer_Controller.h"
#include "game/scene/Nenderthal_Controller.h"
#include "game/scene/Sunflower_Controller.h"
#include "game/scene/Waypoint_Action_Farmer.h"
#include "game/scene/Waypoint_Action_Neanderthal.h"
#include "scene/NavWorld.h"

namespace scenetest {

// ---- the farm ------------------------------------------------------------------------------

inline engine::GameObject& BuildBurst(engine::World& world, engine::Transform* parent) {
    return world.CreateObject("MowBurst", parent);
}

// Each plant gets its own player with the full clip set, and the patch controller goes on last,
// when the plants and the trigger box already stand.
inline game::Sunflower_Controller& AddPatch(NavWorld& w, const std::string& name, glm::vec3 at) {
    engine::GameObject& patch = w.world.CreateObject(name, &w.scene->transform());
    patch.transform().position(at);
    for (const char* flower : {"Flower1", "Flower2"}) {
        engine::GameObject& f = w.world.CreateObject(flower, &patch.transform());
        auto& player = f.AddComponent<engine::LegacyAnimation>();
        player.playAutomatically = false;
        for (const auto& clip : content::SunflowerClips()) player.AddClip(clip);
    }
    auto& volume = patch.AddComponent<engine::BoxCollider>();
    volume.isTrigger = true;
    // Raised by half its height, the box spans 0 to 1.2 above the ground. A patch at x = -2 covers
    // x from -2.6 to -1.4, leaving a gap of 0.8 to the next.
    volume.size = {1.2f, 1.2f, 1.2f};
    volume.center = {0, 0.6f, 0};
    return patch.AddComponent<game::Sunflower_Controller>();
}

struct Farm {
    NavWorld w;
    game::Farmer_Controller& farmer;
    std::vector<game::Sunflower_Controller*> patches;
    game::Sunflower_Controller* stray = nullptr;

    explicit Farm(const std::vector<glm::vec3>& route = {{-4, 0, 2}, {4, 0, 2}, {4, 0, 4}})
        : farmer(makeFarmer(route)) {
        // All three stand on the line z = 2 that the default route follows from x = -4 to x = 4,
        // so the farmer crosses them in the order of the vector.
        for (float x : {-2.0f, 0.0f, 2.0f})
            patches.push_back(&AddPatch(w, "Patch" + std::to_string(patches.size()), {x, 0, 2}));
        // On the farmer's way to its first route point only.
        stray = &AddPatch(w, "Stray", {-4, 0, 0});
    }

    // Runs in the constructor's initializer list, before patches and stray are initialized, so it
    // may use w but not those two.
    game::Farmer_Controller& makeFarmer(const std::vector<glm::vec3>& route) {
        engine::GameObject& body = w.character("Farmer", {-4, 0, -3}, 1.0f,
                                               {"Walk", "Sowing", "Watering", "Mowing", "Wave"});
        auto& f = body.AddComponent<game::Farmer_Controller>();
        f.Anim = body.GetComponent<engine::Animator>();
        f.ground_Speed = 3.0f;
        f.Farming_Speed = 2.0f;
        for (glm::vec3 at : {glm::vec3(-6, 0, -6), glm::vec3(6, 0, -6)})
            f.waypoints.emplace_back(
                w.waypoint<game::Waypoint_Action_Farmer>("Wander", at).gameObject());
        for (glm::vec3 at : route) {
            engine::GameObject& point = w.world.CreateObject("Route", &w.scene->transform());
            point.transform().position(at);
            f.predefinedPoints.emplace_back(point);
        }
        f.Sunflower_Mowing_Particle = {"MowBurst", BuildBurst};
        return f;
    }

    std::vector<int> states() const {
        std::vector<int> s;
        for (const game::Sunflower_Controller* p : patches) s.push_back(p->State);
        return s;
    }
    // What the patch's first plant plays now ("" for nothing).
    static std::string playing(const game::Sunflower_Controller& patch) {
        const engine::LegacyAnimation* player =
            patch.Anims.empty() ? nullptr : patch.Anims[0].get();
        return player && player->isPlaying() ? player->playingName() : std::string();
    }
    int bursts() const {
        int n = 0;
        // Counts objects at the top level of the world by the name BuildBurst gives, so a burst
        // created under a parent would not be counted.
        for (engine::GameObject* root : w.world.roots()) n += root->name == "MowBurst" ? 1 : 0;
        return n;
    }
    // Runs until the current work cycle is over, noting what the last patch played meanwhile.
    bool finishCycle(std::set<std::string>* played = nullptr) {
        return w.runUntil(
            [&] {
                // Noted before the end is tested, so the clip playing at the final check is
                // included, and so is "" when nothing plays.
                if (played) played->insert(playing(*patches.back()));
                return farmer.isWandering;
            },
            30.0);
    }
    // The 30 s limit leaves room for the 20 s of wandering that lie between two cycles.
    bool startCycle() {
        return w.runUntil([&] { return farmer.isFollowingPoints; }, 30.0);
    }
};

// ---- the worker ----------------------------------------------------------------------------

struct WorkerEvents {
    // Setting a flag to false leaves its event out of the clip. Tests fill the struct by position,
    // so the order of the fields matters.
    bool moveToPointB = true;
    bool startFire = true;
    bool setFire = true;
};

inline std::shared_ptr<const engine::AnimatorController> WorkerSteps(WorkerEvents events) {
    auto pick = std::make_shared<engine::AnimationClip>("Pick", false, 1.0f);
    if (events.moveToPointB) pick->event(0.9f, "MoveToPointB");
    auto toss = std::make_shared<engine::AnimationClip>("Throw", false, 0.8f);
    if (events.startFire) toss->event(0.6f, "StartFire");
    auto light = std::make_shared<engine::AnimationClip>("SetFire", false, 1.0f);
    if (events.setFire) light->event(0.5f, "SetFireObjectON");
    auto c = std::make_shared<engine::AnimatorController>();
    c->parameter("Speed", engine::ParameterType::Float);
    c->parameter("Walk", engine::ParameterType::Trigger);
    c->state("Blend Tree Without_Wood", nullptr);
    c->state("Blend Tree", nullptr);
    // The clip's name serves as parameter, state and trigger name at once, and the trigger can
    // start the step from any state.
    for (const auto& step : {pick, toss, light}) {
        c->parameter(step->name, engine::ParameterType::Trigger);
        c->state(step->name, step);
        c->anyStateTransition(step->name).onTrigger(step->name);
    }
    // Pick is left by the Walk trigger and SetFire by running to its end. Throw has no exit of its
    // own, so it holds until another step's trigger fires.
    c->transition("Pick", "Blend Tree").onTrigger("Walk");
    c->transition("SetFire", "Blend Tree Without_Wood").exitAt(1.0f);
    return c;
}

// fire and area must stay declared above worker, since makeWorker hands both to the controller
// while the members are still being set up.
struct Camp {
    NavWorld w;
    engine::GameObject& fire;
    engine::GameObject& area;
    game::Nenderthal_Controller& worker;

    explicit Camp(WorkerEvents events = {}, std::vector<glm::vec3> wander = {{-2, 0, 4}, {2, 0, 4}})
        : fire(hidden("Fire")), area(hidden("WoodFireArea")), worker(makeWorker(events, wander)) {}

    engine::GameObject& hidden(const char* name) {
        engine::GameObject& o = w.world.CreateObject(name);
        o.SetActive(false);
        return o;
    }
    engine::Ref<engine::GameObject> workPoint(const char* name, glm::vec3 at) {
        engine::GameObject& look = w.world.CreateObject(std::string(name) + "Look");
        // The target to look at stands 1 up and 2 towards negative z: for WoodPoint at (-6, 0, -4)
        // it is at (-6, 1, -6).
        look.transform().position(at + glm::vec3(0, 1, -2));
        auto& marker = w.waypoint<game::Waypoint_Action_Neanderthal>(name, at);
        marker.LookAtobj = look;
        return marker.gameObject();
    }
    game::Nenderthal_Controller& makeWorker(WorkerEvents events,
                                            const std::vector<glm::vec3>& wander) {
        engine::GameObject& body = w.character("Worker", {0, 0, 0}, 1.0f, {});
        body.GetComponent<engine::Animator>()->controller(WorkerSteps(events));
        body.GetComponent<engine::Animator>()->enabled(true);
        engine::GameObject& wood = w.world.CreateObject("Wood", &body.transform());
        auto& mesh = wood.AddComponent<engine::MeshRenderer>();
        mesh.enabled(false);
        auto& c = body.AddComponent<game::Nenderthal_Controller>();
        c.Anim = body.GetComponent<engine::Animator>();
        c.ground_Speed = 3.0f;
        c.Wood_Mesh = mesh;
        c.Fire = fire;
        c.Wood_Fire_Area = area;
        c.pointA = workPoint("WoodPoint", {-6, 0, -4});
        c.pointB = workPoint("FirePoint", {6, 0, -4});
        for (std::size_t i = 0; i < wander.size(); ++i)
            c.waypoints.emplace_back(
                w.waypoint<game::Waypoint_Action_Neanderthal>("W" + std::to_string(i), wander[i])
                    .gameObject());
        return c;
    }
};

}  // namespace scenetest
