#include "engine/nav/NavCrowd.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"

namespace engine {

namespace {

constexpr int kMaxStraightPath = 64;

glm::vec3 toVec(const float* v) {
    return {v[0], v[1], v[2]};
}

}  // namespace

NavCrowd::NavCrowd(std::shared_ptr<NavMesh> mesh, int maxAgents)
    : mesh_(std::move(mesh)), crowd_(dtAllocCrowd(), dtFreeCrowd), members_(maxAgents) {
    assert(mesh_ && "a crowd needs a navigation mesh");
    // Agents may be up to twice the radius the mesh was built for; neighbour queries cover that.
    if (!crowd_->init(maxAgents, mesh_->settings().agentRadius * 2.0f, &mesh_->detourMesh()))
        Log::error("navigation crowd: Detour's crowd could not be set up");
    *crowd_->getEditableFilter(0) = mesh_->filter();
    setUpAvoidance();
}

NavCrowd::~NavCrowd() {
    if (systemId_) world().RemoveSystem(systemId_);
}

void NavCrowd::attached() {
    systemId_ = world().AddSystem(FramePhase::Animation, [this](World& w) {
        if (isActiveAndEnabled()) frame(w.time().deltaTime);
    });
}

void NavCrowd::frame(double dt) {
    std::vector<NavMeshAgent*>& due = due_;
    due.clear();
    for (Member& m : members_) {
        if (!m.agent) continue;
        m.owed += dt;
        // A hair under the time due still counts, so sums of frame times that fall just short
        // of it do not cost a whole extra frame. A destination set since the agent's last step
        // has its path found in the next one.
        if (stepInterval_ <= 0.0 || m.owed >= m.due - 1e-9 || m.agent->pathPending())
            due.push_back(m.agent);
    }
    catchUp(due);
}

void NavCrowd::catchUp(NavMeshAgent& agent) {
    // Nothing owed (in sight, or stepped already this frame): nothing to catch up. So a call
    // from inside a step (an agent changing its steering) never steps again.
    if (agent.slot_ < 0 || members_[agent.slot_].owed <= 0.0) return;
    std::vector<NavMeshAgent*> one{&agent};
    catchUp(one);
}

void NavCrowd::catchUp(std::vector<NavMeshAgent*>& agents) {
    // A hidden or disabled crowd's agents stand still, whatever they are still owed.
    if (!isActiveAndEnabled() || agents.empty()) return;
    // Agents owed the same time step together (all of them, in sight), in the order of their
    // slots.
    const auto owed = [this](const NavMeshAgent* a) { return members_[a->slot_].owed; };
    for (std::size_t i = 1; i < agents.size(); ++i)  // a few at most: sorted in place
        for (std::size_t j = i; j > 0 && owed(agents[j]) < owed(agents[j - 1]); --j)
            std::swap(agents[j], agents[j - 1]);
    std::vector<NavMeshAgent*>& group = group_;
    for (std::size_t i = 0; i < agents.size();) {
        group.clear();
        const double dt = owed(agents[i]);
        while (i < agents.size() && owed(agents[i]) <= dt + 1e-12) group.push_back(agents[i++]);
        stepGroup(group, dt);
    }
}

void NavCrowd::stepGroup(const std::vector<NavMeshAgent*>& group, double dt) {
    for (const NavMeshAgent* agent : group) members_[agent->slot_].owed = 0.0;
    if (dt > 0.0) {
        const auto step = static_cast<float>(dt);
        // Before the others stand aside: an agent moved from outside leaves and joins anew.
        for (NavMeshAgent* agent : group) agent->beforeCrowdStep(step);
        const std::vector<int> aside = standAsideAllBut(group);
        crowd_->update(step, nullptr);
        for (const int slot : aside) crowd_->getEditableAgent(slot)->active = true;
        for (NavMeshAgent* agent : group) agent->afterCrowdStep(step);
    }
    for (const NavMeshAgent* agent : group)
        if (agent->slot_ >= 0)
            members_[agent->slot_].due = stepInterval_ > 0.0 ? agent->stepDue(stepInterval_) : 0.0;
}

std::vector<int> NavCrowd::standAsideAllBut(const std::vector<NavMeshAgent*>& group) {
    // Detour steps every active agent: the others are marked inactive for this update only, so
    // they keep their time owed (and are not met by the group meanwhile). No agent joins or
    // leaves before they are marked active again.
    std::vector<int> aside;
    if (static_cast<int>(group.size()) == agentCount()) return aside;
    for (int slot = 0; slot < maxAgents(); ++slot) {
        const NavMeshAgent* member = members_[slot].agent;
        if (!member || std::find(group.begin(), group.end(), member) != group.end()) continue;
        dtCrowdAgent* agent = crowd_->getEditableAgent(slot);
        if (!agent || !agent->active) continue;
        agent->active = false;
        aside.push_back(slot);
    }
    return aside;
}

void NavCrowd::stepSoon(const NavMeshAgent& agent) {
    if (agent.slot_ >= 0) members_[agent.slot_].due = 0.0;
}

void NavCrowd::setUpAvoidance() {
    // init gives every slot the same parameters; give the four qualities their own sampling.
    struct Quality {
        unsigned char divs, rings, depth;
    };
    constexpr Quality qualities[] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
    dtObstacleAvoidanceParams params = *crowd_->getObstacleAvoidanceParams(0);
    for (int i = 0; i < 4; ++i) {
        params.velBias = 0.5f;
        params.adaptiveDivs = qualities[i].divs;
        params.adaptiveRings = qualities[i].rings;
        params.adaptiveDepth = qualities[i].depth;
        crowd_->setObstacleAvoidanceParams(i, &params);
    }
}

int NavCrowd::agentCount() const {
    int count = 0;
    for (const Member& m : members_)
        if (m.agent) ++count;
    return count;
}

NavCrowd* NavCrowd::find(GameObject& object) {
    if (NavCrowd* own = object.GetComponentInParent<NavCrowd>()) return own;
    return object.world().FindObjectOfType<NavCrowd>();
}

int NavCrowd::add(NavMeshAgent& agent, const glm::vec3& meshPoint,
                  const dtCrowdAgentParams& params) {
    const int slot = crowd_->addAgent(&meshPoint.x, &params);
    if (slot < 0) return -1;
    members_[slot] = {&agent, 0.0, 0.0};
    return slot;
}

void NavCrowd::remove(int slot) {
    if (slot < 0 || slot >= maxAgents()) return;
    crowd_->removeAgent(slot);
    members_[slot] = {};
}

void NavCrowd::Step(float dt) {
    if (dt <= 0.0f) return;
    BeforeDetourStep(dt);
    crowd_->update(dt, nullptr);
    AfterDetourStep(dt);
}

void NavCrowd::BeforeDetourStep(float dt) {
    // Slots are walked by index: an agent that moves itself to another slot meanwhile is safe.
    for (std::size_t i = 0; i < members_.size(); ++i)
        if (members_[i].agent) members_[i].agent->beforeCrowdStep(dt);
}

void NavCrowd::AfterDetourStep(float dt) {
    for (std::size_t i = 0; i < members_.size(); ++i)
        if (members_[i].agent) members_[i].agent->afterCrowdStep(dt);
}

float NavCrowd::corridorLength(const dtCrowdAgent& agent) const {
    const dtPathCorridor& corridor = agent.corridor;
    float points[kMaxStraightPath * 3];
    int count = 0;
    mesh_->detourQuery().findStraightPath(corridor.getPos(), corridor.getTarget(),
                                          corridor.getPath(), corridor.getPathCount(), points,
                                          nullptr, nullptr, &count, kMaxStraightPath);
    glm::vec3 previous = toVec(corridor.getPos());
    float length = 0.0f;
    for (int i = 0; i < count; ++i) {
        const glm::vec3 point = toVec(points + 3 * i);
        length += glm::distance(previous, point);
        previous = point;
    }
    // A path with more corners than fit: the rest is at least the straight line.
    if (count == kMaxStraightPath) length += glm::distance(previous, toVec(corridor.getTarget()));
    return length;
}

}  // namespace engine
