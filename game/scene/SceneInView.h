#pragma once
// SceneInView: a 3D scene that costs little while the camera does not show it. Out of sight its
// walkers' crowd steps at a low rate (by all the time gone by, so no walker falls behind; every
// frame while a walker sets off, changes pace or nears its end, so its walks end within a frame
// or two of where they would in sight) and its animations play on without their poses being
// written: states, triggers, clip events and every behaviour's own steps and timers go on exactly
// as in sight, so the work cycles they drive (the worker's fire, the farmer's patches) keep going.
// In sight again, the next frame catches the crowd up and writes every pose.
//
// Lifetime: a behaviour on the scene's root, placed by the content with the box its walkers move
// in and the camera that shows the world; without a camera the scene counts as in sight.
// Disabling it brings the scene back to the full rate (a run that wants every scene in full);
// scenery still waiting for first sight then waits for the behaviour to be enabled again.
#include <cstdint>
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Bounds.h"

namespace engine {
class Camera;
class EventSystem;
}  // namespace engine

namespace game {

class SceneInView : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> camera;  // the camera that shows the world
    engine::Bounds bounds;  // world space: where the scene's characters and props stand
    double slowStep = 0.2;  // seconds between the crowd's steps out of sight
    // Runs once, on the scene's root, the first time the scene is in sight, before anything of
    // it is drawn (scenery made only when it is first looked at).
    std::function<void(engine::GameObject& root)> firstSight;
    bool inView() const { return inView_; }

    void Start() override;
    void Update() override;
    void OnDisable() override;

    // Whether any of the box lies inside the camera's view (its frustum, for the given aspect).
    static bool Shows(const engine::Camera& camera, float aspect, const engine::Bounds& box);

private:
    // What the answer of Shows depends on: while it holds, the last answer stands (the camera
    // rests most of the time).
    struct Sight {
        const engine::Camera* camera = nullptr;
        std::uint64_t cameraVersion = 0;
        float aspect = 0.0f, fieldOfView = 0.0f, nearClip = 0.0f, farClip = 0.0f;
        bool orthographic = false;
        float orthographicSize = 0.0f, keepWidthOfAspect = 0.0f;
        glm::vec3 boundsMin{0.0f}, boundsMax{0.0f};
        bool operator==(const Sight&) const = default;
    };
    bool sees(const engine::Camera& camera, float aspect);
    void show(bool inView);

    engine::Ref<engine::EventSystem> events_;  // whose screen the view is drawn in
    bool inView_ = true;
    Sight sight_;
    bool sightMade_ = false;
    bool seen_ = false;  // what Shows answered for sight_
};

}  // namespace game
