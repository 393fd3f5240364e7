#include "engine/nav/NavMeshAgent.h"

#include <DetourCrowd.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavCrowd.h"

namespace engine {

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
// A transform further than this from where the agent put it has been moved from outside.
constexpr float kMovedTolerance = 1e-3f;
// Below this speed the motion has no direction worth turning to.
constexpr float kTurnMinSpeed = 0.05f;
// Below this speed an agent stands still; within it of its top speed it keeps its pace.
constexpr float kStillPace = 0.01f;
// Two destinations closer than this on the same polygon are the same one.
constexpr float kSameTarget = 1e-3f;
// Headway is checked this often (seconds); less gained than this (metres) is none.
constexpr float kProgressInterval = 1.0f;
constexpr float kMinProgress = 0.1f;
// How long a blocked agent gives way, at what share of its speed, and how close (beyond both
// radii) its blocker must be.
constexpr float kGiveWayTime = 1.0f;
constexpr float kGiveWayPace = 0.5f;
constexpr float kGiveWayRange = 2.0f;

glm::vec3 toVec(const float* v) {
    return {v[0], v[1], v[2]};
}

bool pending(const dtCrowdAgent& agent) {
    return agent.targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           agent.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           agent.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

}  // namespace

void NavMeshAgent::speed(float value) {
    speed_ = std::max(0.0f, value);
    pushParams();
}

void NavMeshAgent::acceleration(float value) {
    acceleration_ = std::max(0.0f, value);
    pushParams();
}

void NavMeshAgent::radius(float value) {
    radius_ = std::max(0.0f, value);
    pushParams();
}

void NavMeshAgent::height(float value) {
    height_ = std::max(0.01f, value);
    pushParams();
}

void NavMeshAgent::OnEnable() {
    join();
}

void NavMeshAgent::OnDisable() {
    leave();
}

void NavMeshAgent::OnDestroy() {
    leave();
}

bool NavMeshAgent::join() {
    if (crowd_ && slot_ >= 0) return true;
    crowd_ = nullptr;
    slot_ = -1;
    NavCrowd* crowd = NavCrowd::find(gameObject());
    return crowd && place(*crowd, transform().position());
}

bool NavMeshAgent::place(NavCrowd& crowd, const glm::vec3& ground) {
    glm::vec3 meshPoint;
    if (!crowd.mesh().locate(ground, NavMesh::kSearchExtents, meshPoint)) {
        Log::warning("NavMeshAgent on '" + gameObject().name +
                     "' is not close enough to the navigation mesh");
        return false;
    }
    halted_ = false;
    const int slot = crowd.add(*this, meshPoint, params());
    if (slot < 0) {
        Log::warning("NavMeshAgent on '" + gameObject().name + "': the navigation crowd is full");
        return false;
    }
    crowd_ = crowd;
    slot_ = slot;
    targetRef_ = 0;
    writePosition(meshPoint);
    return true;
}

void NavMeshAgent::leave() {
    if (NavCrowd* crowd = crowd_.get()) crowd->remove(slot_);
    crowd_ = nullptr;
    slot_ = -1;
    targetRef_ = 0;
    givingWay_ = 0.0f;
}

const dtCrowdAgent* NavMeshAgent::detourAgent() const {
    return editableAgent();
}

dtCrowdAgent* NavMeshAgent::editableAgent() const {
    NavCrowd* crowd = crowd_.get();
    if (!crowd || slot_ < 0) return nullptr;
    dtCrowdAgent* agent = crowd->detour().getEditableAgent(slot_);
    return agent && agent->active ? agent : nullptr;
}

dtCrowdAgentParams NavMeshAgent::params() const {
    dtCrowdAgentParams p{};
    p.radius = radius_;
    p.height = height_;
    p.maxAcceleration = acceleration_;
    p.maxSpeed = halted_ ? 0.0f : speed_;
    p.collisionQueryRange = radius_ * 12.0f;
    p.pathOptimizationRange = radius_ * 30.0f;
    // No separation: it pushes agents apart over the whole query range (3.6 m), which pins them to
    // walls at corners and holds them off their end points when others stand near. Avoidance
    // and the crowd's collisions keep them apart well enough.
    p.separationWeight = 0.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE |
                    DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    p.obstacleAvoidanceType = NavCrowd::kAvoidanceQuality;
    p.queryFilterType = 0;
    p.userData = nullptr;
    return p;
}

void NavMeshAgent::pushParams() {
    if (!detourAgent()) return;
    // The time owed was walked under the old steering.
    crowd_->catchUp(*this);
    const dtCrowdAgentParams p = params();
    crowd_->detour().updateAgentParameters(slot_, &p);
    crowd_->stepSoon(*this);
}

bool NavMeshAgent::SetDestination(const glm::vec3& target) {
    if (!isActiveAndEnabled() || !join()) {
        Log::warning("NavMeshAgent on '" + gameObject().name +
                     "': a destination needs an enabled agent on a navigation mesh");
        return false;
    }
    glm::vec3 meshPoint;
    const dtPolyRef ref = crowd_->mesh().locate(target, NavMesh::kSearchExtents, meshPoint);
    if (!ref) return false;
    destination_ = target;
    const dtCrowdAgent* agent = detourAgent();
    const bool same = ref == targetRef_ && glm::distance(meshPoint, target_) < kSameTarget &&
                      agent->targetState != DT_CROWDAGENT_TARGET_FAILED &&
                      agent->targetState != DT_CROWDAGENT_TARGET_NONE;
    if (same) return true;
    crowd_->catchUp(*this);
    if (!crowd_->detour().requestMoveTarget(slot_, ref, &meshPoint.x)) return false;
    target_ = meshPoint;
    targetRef_ = ref;
    givingWay_ = 0.0f;
    progressMark_ = kInfinity;
    progressClock_ = 0.0f;
    return true;
}

void NavMeshAgent::ResetPath() {
    if (!detourAgent()) return;
    crowd_->catchUp(*this);
    crowd_->detour().resetMoveTarget(slot_);
    crowd_->stepSoon(*this);
    targetRef_ = 0;
    givingWay_ = 0.0f;
}

bool NavMeshAgent::Warp(const glm::vec3& position) {
    if (!isActiveAndEnabled()) return false;
    NavCrowd* crowd = crowd_.get();
    if (!crowd || slot_ < 0) {
        transform().position(position);
        return join();
    }
    glm::vec3 meshPoint;
    if (!crowd->mesh().locate(position, NavMesh::kSearchExtents, meshPoint)) return false;
    // Detour has no teleport: the agent leaves the crowd and joins again at the new point.
    leave();
    return place(*crowd, crowd->mesh().toGround(meshPoint));
}

void NavMeshAgent::relocate(const glm::vec3& ground) {
    const bool hadPath = targetRef_ != 0;
    const glm::vec3 keep = destination_;
    if (Warp(ground) && hadPath) SetDestination(keep);
}

bool NavMeshAgent::pathPending() const {
    const dtCrowdAgent* agent = detourAgent();
    return agent && pending(*agent);
}

bool NavMeshAgent::hasPath() const {
    const dtCrowdAgent* agent = detourAgent();
    return agent && (agent->targetState == DT_CROWDAGENT_TARGET_VALID || givingWay_ > 0.0f);
}

float NavMeshAgent::remainingDistance() const {
    const dtCrowdAgent* agent = detourAgent();
    if (!agent) return kInfinity;
    const float straight = glm::distance(toVec(agent->npos), target_);
    if (pending(*agent)) return straight;
    if (givingWay_ > 0.0f) return std::max(progressMark_, straight);
    switch (agent->targetState) {
        case DT_CROWDAGENT_TARGET_NONE:
            return 0.0f;
        case DT_CROWDAGENT_TARGET_VALID:
            return crowd_->corridorLength(*agent);
        default:
            return kInfinity;
    }
}

glm::vec3 NavMeshAgent::velocity() const {
    const dtCrowdAgent* agent = detourAgent();
    return agent ? toVec(agent->vel) : glm::vec3(0.0f);
}

bool NavMeshAgent::isOnNavMesh() const {
    const dtCrowdAgent* agent = detourAgent();
    return agent && agent->state != DT_CROWDAGENT_STATE_INVALID;
}

double NavMeshAgent::stepDue(double interval) const {
    const dtCrowdAgent* agent = detourAgent();
    if (!agent) return interval;
    if (pending(*agent)) return 0.0;
    const float pace = glm::length(toVec(agent->vel));
    if (agent->targetState == DT_CROWDAGENT_TARGET_VALID && !autoBraking_ && !halted_ &&
        onLastStretch(*agent, toVec(agent->npos)))
        return lastStretchDue(*agent, pace, interval);
    if (agent->targetState != DT_CROWDAGENT_TARGET_VALID || pace < kStillPace) return interval;
    // Setting off, or slowed by the avoidance: the pace changes frame by frame, and one long
    // step would take the pace it starts with all the way.
    if (std::abs(pace - agent->params.maxSpeed) > kStillPace) return 0.0;
    // A long step must not carry it past its end, nor past where the last stretch begins.
    const float stretch = autoBraking_ ? 0.0f : 2.0f * radius_;
    const float reach = pace * static_cast<float>(interval) + stretch + arrivalDistance_;
    if (glm::distance(toVec(agent->npos), target_) > reach) return interval;
    if (autoBraking_) return 0.0;  // it brakes frame by frame: no pace to reckon with
    const double toStretch = (crowd_->corridorLength(*agent) - stretch) / pace;
    return std::clamp(toStretch, 0.0, interval);
}

double NavMeshAgent::lastStretchDue(const dtCrowdAgent& agent, float pace, double interval) const {
    // The last stretch is walked at the agent's own pace, straight from corner to corner.
    if (pace < kStillPace) return interval;  // arrived
    if (pace < speed_ - kStillPace) return 0.0;
    const glm::vec3 at = toVec(agent.npos);
    const float toNext = glm::distance(at, toVec(agent.cornerVerts));
    if (agent.ncorners > 1) return std::min(interval, static_cast<double>(toNext / pace));
    const float toArrival = toNext - arrivalDistance_;
    // A hair more, so the step lands inside the arrival distance rather than on its edge.
    return std::clamp(static_cast<double>((toArrival + 1e-4f) / pace), 0.0, interval);
}

bool NavMeshAgent::halted() const {
    if (isStopped_) return true;
    const dtCrowdAgent* agent = detourAgent();
    return stoppingDistance_ > 0.0f && agent && agent->targetState == DT_CROWDAGENT_TARGET_VALID &&
           crowd_->corridorLength(*agent) <= stoppingDistance_;
}

void NavMeshAgent::writePosition(const glm::vec3& meshPoint) {
    transform().position(crowd_->mesh().toGround(meshPoint));
    written_ = transform().position();
}

void NavMeshAgent::beforeCrowdStep(float dt) {
    const glm::vec3 now = transform().position();
    if (glm::distance(now, written_) > kMovedTolerance) relocate(now);
    const dtCrowdAgent* agent = detourAgent();
    if (!agent) return;
    watchProgress(*agent, dt);
    const bool halt = halted();
    if (halt != halted_) {
        halted_ = halt;
        pushParams();
    }
    stepStart_ = toVec(agent->npos);
    stepStartSpeed_ = glm::length(toVec(agent->vel));
}

void NavMeshAgent::watchProgress(const dtCrowdAgent& agent, float dt) {
    if (givingWay_ > 0.0f) {
        givingWay_ -= dt;
        if (givingWay_ <= 0.0f) resumePath();
        return;
    }
    if (agent.targetState != DT_CROWDAGENT_TARGET_VALID || isStopped_) {
        progressClock_ = 0.0f;
        return;
    }
    progressClock_ += dt;
    if (progressClock_ < kProgressInterval) return;
    progressClock_ = 0.0f;
    const float remaining = crowd_->corridorLength(agent);
    // Near the end an agent may be held off by one standing there: that is no deadlock.
    const bool stuck =
        remaining > progressMark_ - kMinProgress && remaining > 2.0f * radius_ + stoppingDistance_;
    progressMark_ = remaining;
    if (!stuck) return;
    if (const dtCrowdAgent* blocker = blockerOf(agent)) giveWay(agent, *blocker);
}

const dtCrowdAgent* NavMeshAgent::blockerOf(const dtCrowdAgent& agent) const {
    const NavCrowd& crowd = *crowd_;
    for (int i = 0; i < agent.nneis; ++i) {
        const int slot = agent.neis[i].idx;
        const NavMeshAgent* other = crowd.members_[slot].agent;
        const dtCrowdAgent* near = crowd.detour().getAgent(slot);
        if (!other || !near) continue;
        const bool outranks = other->avoidancePriority_ < avoidancePriority_ ||
                              (other->avoidancePriority_ == avoidancePriority_ && slot < slot_);
        const float gap =
            glm::distance(toVec(near->npos), toVec(agent.npos)) - radius_ - other->radius_;
        if (outranks && gap < kGiveWayRange) return near;
    }
    return nullptr;
}

void NavMeshAgent::giveWay(const dtCrowdAgent& agent, const dtCrowdAgent& blocker) {
    glm::vec3 away = toVec(agent.npos) - toVec(blocker.npos);
    away.y = 0.0f;
    if (glm::length(away) < 1e-3f) away = glm::vec3(1, 0, 0);
    const glm::vec3 velocity = glm::normalize(away) * (speed_ * kGiveWayPace);
    if (crowd_->detour().requestMoveVelocity(slot_, &velocity.x)) givingWay_ = kGiveWayTime;
}

void NavMeshAgent::resumePath() {
    givingWay_ = 0.0f;
    progressMark_ = kInfinity;
    progressClock_ = 0.0f;
    if (targetRef_) crowd_->detour().requestMoveTarget(slot_, targetRef_, &target_.x);
}

void NavMeshAgent::afterCrowdStep(float dt) {
    dtCrowdAgent* agent = editableAgent();
    if (!agent) return;
    if (!autoBraking_ && !halted_) keepPaceToTheEnd(*agent, dt);
    writePosition(toVec(agent->npos));
    if (updateRotation_) turnToward(toVec(agent->vel), dt);
}

bool NavMeshAgent::onLastStretch(const dtCrowdAgent& agent, const glm::vec3& from) const {
    if (agent.ncorners == 0) return false;
    const int last = agent.ncorners - 1;
    if (!(agent.cornerFlags[last] & DT_STRAIGHTPATH_END)) return false;
    // Detour's crowd always slows down within two radii of the end; without braking the agent
    // walks that stretch at its pace instead and stops on the end.
    const glm::vec3 end = toVec(agent.cornerVerts + 3 * last);
    return glm::length(glm::vec2(end.x - from.x, end.z - from.z)) < 2.0f * radius_;
}

void NavMeshAgent::keepPaceToTheEnd(dtCrowdAgent& agent, float dt) {
    if (agent.targetState != DT_CROWDAGENT_TARGET_VALID ||
        agent.state != DT_CROWDAGENT_STATE_WALKING)
        return;
    if (!onLastStretch(agent, stepStart_)) return;
    const int last = agent.ncorners - 1;
    const glm::vec3 next = toVec(agent.cornerVerts);
    const float toNext = glm::distance(stepStart_, next);
    if (toNext < 1e-4f) {
        agent.vel[0] = agent.vel[1] = agent.vel[2] = 0.0f;
        return;
    }
    const float pace = std::min(speed_, stepStartSpeed_ + acceleration_ * dt);
    const float stride = std::min(pace * dt, toNext);
    const glm::vec3 direction = (next - stepStart_) / toNext;
    const glm::vec3 goal = stepStart_ + direction * stride;
    NavMesh& mesh = crowd_->mesh();
    agent.corridor.movePosition(&goal.x, &mesh.detourQuery(), &mesh.filter());
    const glm::vec3 reached = toVec(agent.corridor.getPos());
    const bool arrived = last == 0 && stride >= toNext;
    const glm::vec3 velocity = arrived ? glm::vec3(0.0f) : direction * pace;
    for (int i = 0; i < 3; ++i) {
        agent.npos[i] = reached[i];
        agent.vel[i] = velocity[i];
    }
}

void NavMeshAgent::turnToward(const glm::vec3& motion, float dt) {
    if (glm::length(glm::vec2(motion.x, motion.z)) < kTurnMinSpeed) return;
    const glm::vec3 forward = transform().forward();
    const float current = std::atan2(forward.x, forward.z);
    const float wanted = std::atan2(motion.x, motion.z);
    float turn = std::remainder(wanted - current, 2.0f * glm::pi<float>());
    const float most = glm::radians(angularSpeed_) * dt;
    turn = std::clamp(turn, -most, most);
    transform().rotation(glm::angleAxis(turn, glm::vec3(0, 1, 0)) * transform().rotation());
}

}  // namespace engine
