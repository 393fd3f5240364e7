#pragma once
// A small world for the scene's characters: a navigation crowd over a flat ground (with, when
// asked, a climbing log up to a deck), the trigger system, and builders for waypoints and walking
// characters. Also a spy controller that turns every fired trigger into a state of its name, so a
// test can read which triggers a behaviour fired.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Core.h"
#include "engine/nav/Nav.h"
#include "engine/physics/Physics.h"

namespace scenetest {

inline constexpr double kDt = 1.0 / 60.0;

// Flat ground of the given half size around the origin.
inline engine::NavMeshInput Plane(float half = 8.0f) {
    engine::NavMeshInput input;
    input.addGroundRect(-half, -half, half, half);
    return input;
}

// Flat ground, and a log from the ground at z = 0.9 up to a level deck 1.4 m high over z 3..6.
inline engine::NavMeshInput PlaneWithDeck() {
    engine::NavMeshInput input = Plane();
    input.addGroundRect(-1.5f, 3.0f, 1.5f, 6.0f, 1.4f);
    const int base = static_cast<int>(input.groundVertices.size());
    for (glm::vec3 v : {glm::vec3(-0.8f, 0, 0.9f), glm::vec3(-0.8f, 1.4f, 3.0f),
                        glm::vec3(0.8f, 1.4f, 3.0f), glm::vec3(0.8f, 0, 0.9f)})
        input.groundVertices.push_back(v);
    for (int i : {0, 1, 2, 0, 2, 3}) input.groundIndices.push_back(base + i);
    return input;
}

// Every trigger leads from any state to a state of its name; "Blend Tree" is the default and
// "Probe" a state nothing leads to.
inline std::shared_ptr<const engine::AnimatorController> SpyController(
    const std::vector<std::string>& triggers, const std::vector<std::string>& otherStates = {}) {
    auto c = std::make_shared<engine::AnimatorController>();
    c->parameter("Speed", engine::ParameterType::Float);
    c->state("Blend Tree", nullptr);
    c->state("Probe", nullptr);
    for (const std::string& s : otherStates) c->state(s, nullptr);
    for (const std::string& t : triggers) {
        c->parameter(t, engine::ParameterType::Trigger);
        c->state(t, nullptr);
        c->anyStateTransition(t).onTrigger(t);
    }
    return c;
}

// The triggers set on an animator the frame has not advanced (disable it first), in the
// controller's order; consumes them and leaves the animator in the last one's state.
inline std::vector<std::string> FiredTriggers(engine::Animator& anim) {
    std::vector<std::string> fired;
    anim.Play("Probe");
    std::string previous = "Probe";
    for (int i = 0; i < 32; ++i) {
        anim.Update(0.001);
        const std::string now = anim.currentStateName();
        if (now == previous) break;
        fired.push_back(now);
        previous = now;
    }
    return fired;
}

struct NavWorld {
    explicit NavWorld(const engine::NavMeshInput& input = Plane()) {
        world.CreateObject("Physics").AddComponent<engine::TriggerSystem>();
        scene = &world.CreateObject("Scene");
        mesh = engine::NavMeshBuilder::Build(input);
        if (mesh) scene->AddComponent<engine::NavCrowd>(mesh);
    }

    template <class Marker>
    Marker& waypoint(const std::string& name, glm::vec3 position, float radius = 0.45f) {
        engine::GameObject& point = world.CreateObject(name, &scene->transform());
        point.transform().position(position);
        auto& volume = point.AddComponent<engine::SphereCollider>();
        volume.isTrigger = true;
        volume.radius = radius;
        volume.center = {0, 0.4f, 0};
        return point.AddComponent<Marker>();
    }

    // A walking character with an agent at `pace`, a trigger volume and a spy animator (disabled,
    // so its triggers wait to be read).
    engine::GameObject& character(const std::string& name, glm::vec3 position, float pace,
                                  const std::vector<std::string>& triggers) {
        engine::GameObject& c = world.CreateObject(name, &scene->transform());
        c.transform().position(position);
        auto& agent = c.AddComponent<engine::NavMeshAgent>();
        agent.speed(pace);
        auto& volume = c.AddComponent<engine::SphereCollider>();
        volume.isTrigger = true;
        volume.radius = 0.3f;
        volume.center = {0, 0.5f, 0};
        c.AddComponent<engine::Animator>(SpyController(triggers)).enabled(false);
        return c;
    }

    void run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += kDt) world.Step(kDt);
    }
    // Steps until `done` holds (tested after each frame) or `seconds` pass; whether it held.
    bool runUntil(const std::function<bool()>& done, double seconds) {
        for (double t = 0; t < seconds; t += kDt) {
            world.Step(kDt);
            if (done()) return true;
        }
        return false;
    }

    engine::World world{7};
    engine::GameObject* scene = nullptr;
    std::shared_ptr<engine::NavMesh> mesh;
};

}  // namespace scenetest
