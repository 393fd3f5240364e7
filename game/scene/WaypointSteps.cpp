/*
 * Small stateless helpers for characters that walk between waypoints: arrival and pace, facing and
 * pitch, list lookups, animator states and triggers. Those taking an agent or animator pointer
 * accept null and then answer false or zero, or do nothing, so callers need no check of their own.
 */
#include "game/scene/WaypointSteps.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/scene/Monkey_Controller.h"

namespace game {

// A pending path counts as not arrived, whatever distance the agent reports.
bool HasArrived(const engine::NavMeshAgent* agent) {
    return agent && !agent->pathPending() && agent->remainingDistance() < kArrivalDistance;
}

float VelocityOf(const engine::NavMeshAgent* agent) {
    return agent ? glm::length(agent->velocity()) : 0.0f;
}

void ShowPace(engine::Animator* anim, const engine::NavMeshAgent* agent) {
    if (anim) anim->SetFloat("Speed", VelocityOf(agent));
}

void FaceHorizontally(engine::Transform& transform, const glm::vec3& point) {
    const glm::vec3 to = point - transform.position();
    // A point straight above or below gives no heading; atan2(0, 0) would turn the character to
    // face +z, so its rotation is kept.
    if (to.x == 0.0f && to.z == 0.0f) return;
    // Built about the vertical axis alone, so the pitch reads exactly 0 afterwards.
    transform.rotation(glm::angleAxis(std::atan2(to.x, to.z), glm::vec3(0, 1, 0)));
}

// The clamp keeps rounding from pushing the sine past 1, where asin gives NaN. Negative pitches
// wrap upwards: a nose raised by 30 degrees is -30 and reads as 330, so callers must compare
// against that form.
float PitchDegrees(const engine::Transform& transform) {
    const glm::quat q = transform.rotation();
    const float sine = std::clamp(2.0f * (q.w * q.x - q.y * q.z), -1.0f, 1.0f);
    const float degrees = glm::degrees(std::asin(sine));
    return degrees < 0.0f ? degrees + 360.0f : degrees;
}

// The first match wins when a waypoint is listed twice; -1 means absent, which InRange rejects.
int IndexOf(const Waypoints& waypoints, const engine::Ref<engine::GameObject>& waypoint) {
    const auto found = std::find(waypoints.begin(), waypoints.end(), waypoint);
    return found == waypoints.end() ? -1 : static_cast<int>(found - waypoints.begin());
}

bool InRange(const Waypoints& waypoints, int index) {
    return index >= 0 && index < static_cast<int>(waypoints.size());
}

bool InState(const engine::Animator* anim, const char* name, const char* otherName) {
    if (!anim) return false;
    const std::string& state = anim->currentStateName();
    return state == name || (otherName && state == otherName);
}

// An absent trigger, or one that HasParameter does not accept for this animator, is skipped;
// FireTrigger makes no such check.
void FireMarkerTrigger(engine::Animator* anim, const std::optional<std::string>& trigger) {
    if (anim && trigger && Monkey_Controller::HasParameter(*trigger, anim))
        anim->SetTrigger(*trigger);
}

void FireTrigger(engine::Animator* anim, const char* trigger) {
    if (anim) anim->SetTrigger(trigger);
}

}  // namespace game
