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
    : mesh_(std::move(mesh)), crowd_(dtAllocCrowd(), dtFreeCrowd), members_(maxAgents, nullptr) {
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
    owed_ += dt;
    // A hair under the time due still counts, so sums of frame times that fall just short of it
    // do not cost a whole extra frame.
    if (owed_ < due_ - 1e-9 && !anyPending()) return;
    catchUp();
}

void NavCrowd::catchUp() {
    // A hidden or disabled crowd's agents stand still, whatever it still owes.
    if (!isActiveAndEnabled()) return;
    const double step = owed_;
    owed_ = 0.0;
    Step(static_cast<float>(step));
    due_ = stepInterval_;
    if (due_ <= 0.0) return;
    for (const NavMeshAgent* member : members_)
        if (member) due_ = std::min(due_, member->stepDue(stepInterval_));
}

void NavCrowd::stepSoon() {
    due_ = 0.0;
}

bool NavCrowd::anyPending() const {
    // A destination set since the last step: its path is found in the next one.
    for (const NavMeshAgent* member : members_)
        if (member && member->pathPending()) return true;
    return false;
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
    for (const NavMeshAgent* a : members_)
        if (a) ++count;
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
    members_[slot] = &agent;
    return slot;
}

void NavCrowd::remove(int slot) {
    if (slot < 0 || slot >= maxAgents()) return;
    crowd_->removeAgent(slot);
    members_[slot] = nullptr;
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
        if (members_[i]) members_[i]->beforeCrowdStep(dt);
}

void NavCrowd::AfterDetourStep(float dt) {
    for (std::size_t i = 0; i < members_.size(); ++i)
        if (members_[i]) members_[i]->afterCrowdStep(dt);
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
