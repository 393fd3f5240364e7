#pragma once
// NavCrowd: Detour's crowd over one navigation mesh; every NavMeshAgent of a scene steers in it.
// A behaviour on a scene object. When added it registers a world system in the animation phase
// (step 6 of the frame: after Update, delayed calls and routines have set destinations, before
// LateUpdate's camera follow), which advances all its agents once and moves their objects.
// With a step interval (a scene out of sight) each agent gathers the frames' time and is advanced
// by all of it once the interval has passed; set back to 0, the next frame advances the time owed.
// A long step would start a walk at full pace and notice its end late, so the walks' arrivals
// would drift from those of a crowd stepped every frame: while an agent's path is pending or its
// pace is off its speed (it sets off, speeds up, slows down, is held back) it steps every frame; on
// the last stretch of a walk it steps on the frame it reaches its next corner or its arrival
// distance; and a new destination first advances the time it is owed under the old one. Agents
// owed the same time step together; the others sit that update out (Detour steps every active
// agent), so out of sight walkers stepped apart do not meet each other.
//
// Lifetime: lives with its object; hold it through Ref. Agents join it when enabled (the crowd on
// their object or a parent, else the first active one in the world) and leave when disabled or
// destroyed. While the crowd is hidden or disabled its agents stand still. It keeps its mesh
// alive (shared). Step and the agents' queries must not be called from another thread.
#include <memory>
#include <vector>

#include <DetourCrowd.h>
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/nav/NavMesh.h"

namespace engine {

class GameObject;
class NavMeshAgent;

class NavCrowd : public Behaviour {
public:
    // The avoidance quality every agent uses (0 low to 3 high).
    static constexpr unsigned char kAvoidanceQuality = 2;

    explicit NavCrowd(std::shared_ptr<NavMesh> mesh, int maxAgents = 32);
    ~NavCrowd() override;

    NavMesh& mesh() const { return *mesh_; }
    const std::shared_ptr<NavMesh>& sharedMesh() const { return mesh_; }
    int agentCount() const;
    int maxAgents() const { return static_cast<int>(members_.size()); }

    // Advances every agent by dt seconds and moves their objects; the world system calls it
    // once a frame while the crowd is active and enabled.
    void Step(float dt);
    // Seconds between two steps; 0 (the default) steps every frame.
    double stepInterval() const { return stepInterval_; }
    void stepInterval(double seconds) {
        stepInterval_ = seconds > 0.0 ? seconds : 0.0;
        for (Member& m : members_) m.due = 0.0;
    }
    // Step is these three in a row; apart only to measure Detour's own share of it.
    void BeforeDetourStep(float dt);
    dtCrowd& detour() const { return *crowd_; }
    void AfterDetourStep(float dt);

    // The crowd an agent on `object` joins: on it or a parent first, else the first in the world.
    static NavCrowd* find(GameObject& object);

protected:
    void attached() override;

private:
    friend class NavMeshAgent;
    // Adds an agent at a point on the mesh; returns its slot, or -1 when the crowd is full.
    int add(NavMeshAgent& agent, const glm::vec3& meshPoint, const dtCrowdAgentParams& params);
    void remove(int slot);
    // Length of the agent's path from its position to its target, along the corridor.
    float corridorLength(const dtCrowdAgent& agent) const;
    void setUpAvoidance();
    void frame(double dt);
    // Advances the agents by the time each is owed.
    void catchUp(NavMeshAgent& agent);
    void catchUp(std::vector<NavMeshAgent*>& agents);
    void stepGroup(const std::vector<NavMeshAgent*>& group, double dt);
    // Marks every other agent inactive in Detour's crowd; returns their slots.
    std::vector<int> standAsideAllBut(const std::vector<NavMeshAgent*>& group);
    // Makes the agent step in the next frame (its steering changed since the step that
    // reckoned when its next one is due).
    void stepSoon(const NavMeshAgent& agent);

    std::shared_ptr<NavMesh> mesh_;
    std::unique_ptr<dtCrowd, void (*)(dtCrowd*)> crowd_;
    struct Member {
        NavMeshAgent* agent = nullptr;  // agents leave before they are freed
        double owed = 0.0;              // time gone by since its last step
        double due = 0.0;               // the time owed at which its next step is due
    };
    std::vector<Member> members_;  // by crowd slot
    // Working lists of the frame's step, kept so a frame allocates nothing.
    std::vector<NavMeshAgent*> due_;
    std::vector<NavMeshAgent*> group_;
    int systemId_ = 0;
    double stepInterval_ = 0.0;
};

}  // namespace engine
