#pragma once
// ArrivalCheck: the characters' arrival test (no path computation pending and less than
// kArrivalDistance left to walk) with a cheap first look. Asking the agent for its remaining
// distance measures its whole path every time; but a character farther than the arrival distance
// in a straight line from where its destination lies on the mesh cannot be nearer along its
// path, so that case is answered without asking. Keep one per character and tell it each
// destination given to the agent.
#include <glm/glm.hpp>

namespace engine {
class NavMeshAgent;
}

namespace game {

class ArrivalCheck {
public:
    // Sets the agent's destination and notes where it lies on the mesh; returns whether the
    // agent took it (when not, the check falls back to asking the agent).
    bool SetDestination(engine::NavMeshAgent& agent, const glm::vec3& destination);
    bool holds(const engine::NavMeshAgent* agent) const;

private:
    glm::vec3 destination_{0.0f};
    glm::vec3 target_{0.0f};  // on the ground, as the agent's position is
    bool known_ = false;
};

}  // namespace game
