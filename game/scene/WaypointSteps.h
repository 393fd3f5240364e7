#pragma once
// The steps every waypoint character shares: the arrival test, the horizontal turn to a look
// point, the pitch reading of the climbing switch, and a few lookups on waypoint lists and
// animation controllers. Free functions over engine types; they keep nothing.
#include <optional>
#include <string>
#include <vector>
#include "engine/core/Random.h"

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class NavMeshAgent;
class Transform;
}  // namespace engine

namespace game {

using Waypoints = std::vector<engine::Ref<engine::GameObject>>;

// Arrived: no path computation pending and less than this left to walk.
inline constexpr float kArrivalDistance = 0.1f;

// No pending path and a remaining distance below kArrivalDistance; false without an agent.
bool HasArrived(const engine::NavMeshAgent* agent);
// The length of the agent's velocity (0 without one).
float VelocityOf(const engine::NavMeshAgent* agent);
// Sets float "Speed" on the controller to the agent's pace.
void ShowPace(engine::Animator* anim, const engine::NavMeshAgent* agent);
// Turns to face (point.x, own y, point.z): a turn about the vertical axis only.
void FaceHorizontally(engine::Transform& transform, const glm::vec3& point);
// Rotation about the object's own right axis in degrees, 0 to 360 (nose down is positive);
// exactly 0 for an object turned about the vertical axis only.
float PitchDegrees(const engine::Transform& transform);
// A waypoint picked at random among those the test finds free; null when none is.
template <class IsFree>
engine::Ref<engine::GameObject> RandomFreeWaypoint(const Waypoints& waypoints,
                                                   engine::Random& random, IsFree&& isFree) {
    Waypoints free;
    for (const engine::Ref<engine::GameObject>& waypoint : waypoints)
        if (isFree(waypoint)) free.push_back(waypoint);
    if (free.empty()) return nullptr;
    return free[random.Range(0, static_cast<int>(free.size()))];
}
// Index of the first occurrence in the list, -1 if absent.
int IndexOf(const Waypoints& waypoints, const engine::Ref<engine::GameObject>& waypoint);
bool InRange(const Waypoints& waypoints, int index);
// Whether layer 0's current state has the name, or one of the two names.
bool InState(const engine::Animator* anim, const char* name, const char* otherName = nullptr);
// Fires a trigger named by a waypoint marker when the name is given and the controller has it.
void FireMarkerTrigger(engine::Animator* anim, const std::optional<std::string>& trigger);
// Fires a trigger without a test (a missing name only logs a warning).
void FireTrigger(engine::Animator* anim, const char* trigger);

}  // namespace game
