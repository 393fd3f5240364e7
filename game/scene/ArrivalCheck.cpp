/*
 * Answers whether an agent has reached its destination, using a straight-line test before the
 * costlier HasArrived. SetDestination caches the nearest mesh point and holds compares the agent's
 * position with it.
 */
#include "game/scene/ArrivalCheck.h"

#include "engine/core/Transform.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/scene/WaypointSteps.h"

namespace game {

bool ArrivalCheck::SetDestination(engine::NavMeshAgent& agent, const glm::vec3& destination) {
    if (!agent.SetDestination(destination)) {
        known_ = false;
        return false;
    }
    // The same destination again (the worker asks every frame) keeps what is known.
    if (known_ && destination == destination_) return true;
    // Cleared before the lookup, so that without a crowd or a nearest mesh point holds relies on
    // HasArrived alone.
    known_ = false;
    const engine::NavCrowd* crowd = agent.crowd();
    const auto onMesh = crowd ? crowd->mesh().NearestPoint(destination) : std::nullopt;
    if (!onMesh) return true;
    destination_ = destination;
    target_ = *onMesh;
    known_ = true;
    return true;
}

bool ArrivalCheck::holds(const engine::NavMeshAgent* agent) const {
    if (!agent) return false;
    // A destination set on the agent by other code differs from the cached one and skips this
    // shortcut.
    if (known_ && agent->destination() == destination_ &&
        glm::distance(agent->transform().position(), target_) >= kArrivalDistance + 1e-3f)
        return false;
    return HasArrived(agent);
}

}  // namespace game
