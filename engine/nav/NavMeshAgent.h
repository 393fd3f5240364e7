#pragma once
// NavMeshAgent: a character's place in its scene's NavCrowd. It steers its object along the
// navigation mesh: the crowd moves the object's position (standing on the ground, not on the mesh
// surface a cell above it) and, with updateRotation, turns it toward its motion, yaw only.
//
// Lifetime: a behaviour; hold it through Ref. Enabling joins the crowd at the object's position
// (snapped to the mesh); disabling, hiding or destroying the object leaves it, and the path is
// forgotten. Moving the object's transform from outside moves the agent there, keeping its
// destination. Values read are this frame's: the crowd advances in the animation phase, so a
// destination set during Update is usually resolved (pathPending false) by LateUpdate.
//
// Arrival is a distance test: the crowd keeps a valid target after arriving, so read
// `!pathPending() && remainingDistance() <= threshold`.
//
// Agents that meet head-on in a gap can hold each other still for good. An agent that has gained
// no ground for a second while one of higher avoidance priority is within 2 m gives way: it
// steps back from it for a second, then takes up its path again. Meanwhile it reports its path as
// found and its remaining distance as at least what it was.
#include <DetourNavMesh.h>

#include <algorithm>
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

struct dtCrowdAgent;
struct dtCrowdAgentParams;

namespace engine {

class NavCrowd;

class NavMeshAgent : public Behaviour {
public:
    // Steering; each takes effect at once.
    float speed() const { return speed_; }  // metres per second
    void speed(float value);
    float acceleration() const { return acceleration_; }  // metres per second squared
    void acceleration(float value);
    float angularSpeed() const { return angularSpeed_; }  // degrees per second
    void angularSpeed(float value) { angularSpeed_ = value; }
    // Within this path distance of the target the agent brakes to a stop.
    float stoppingDistance() const { return stoppingDistance_; }
    void stoppingDistance(float value) { stoppingDistance_ = value; }
    // On: the agent slows down over its last stretch. Off: it keeps its pace and stops at the
    // target.
    bool autoBraking() const { return autoBraking_; }
    void autoBraking(bool value) { autoBraking_ = value; }
    bool updateRotation() const { return updateRotation_; }
    void updateRotation(bool value) { updateRotation_ = value; }
    // Stopped: it brakes and holds, keeping its path.
    bool isStopped() const { return isStopped_; }
    void isStopped(bool value) { isStopped_ = value; }
    float radius() const { return radius_; }
    void radius(float value);
    float height() const { return height_; }
    void height(float value);
    // Who gives way when two agents block each other: the larger number (ties: the later one to
    // join) stands aside for a moment. 0 to 99.
    int avoidancePriority() const { return avoidancePriority_; }
    void avoidancePriority(int value) { avoidancePriority_ = value; }
    // The path distance left at which its owner counts it arrived. A crowd stepped at a low rate
    // steps on the frame the agent comes within it, as a crowd stepped every frame would.
    float arrivalDistance() const { return arrivalDistance_; }
    void arrivalDistance(float value) { arrivalDistance_ = std::max(0.0f, value); }

    // Asks for a path to the mesh point nearest to `target`; false (the path unchanged) when the
    // agent is not on a mesh or nothing walkable is near the target. Asking again for the
    // destination it already has keeps the path (and pathPending) as they are.
    bool SetDestination(const glm::vec3& target);
    // The destination last set, as given.
    glm::vec3 destination() const { return destination_; }
    void destination(const glm::vec3& target) { SetDestination(target); }
    // Forgets the path; the agent brakes and stays.
    void ResetPath();
    // Moves the agent to the mesh point nearest to `position` without walking; forgets the path.
    bool Warp(const glm::vec3& position);

    // True from SetDestination until the crowd has found the path.
    bool pathPending() const;
    // Whether it follows a found path (it keeps it after arriving).
    bool hasPath() const;
    // Distance along the path to its end; 0 without a destination, the straight line while the
    // path is pending, infinity when the agent is not on a mesh or no path was found.
    float remainingDistance() const;
    // World velocity, metres per second.
    glm::vec3 velocity() const;
    // Whether it is placed on a mesh in a crowd.
    bool isOnNavMesh() const;
    NavCrowd* crowd() const { return crowd_.get(); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class NavCrowd;
    bool join();
    void leave();
    bool place(NavCrowd& crowd, const glm::vec3& ground);
    const dtCrowdAgent* detourAgent() const;
    dtCrowdAgent* editableAgent() const;
    dtCrowdAgentParams params() const;
    void pushParams();
    // Seconds after the crowd's last step by which a crowd stepping every `interval` seconds
    // must step again for this agent to keep the pace of one stepped every frame: at once while
    // its path is pending or its pace is off its speed, on the frame it reaches the next corner
    // or its arrival on the last stretch, else the interval.
    double stepDue(double interval) const;
    double lastStretchDue(const dtCrowdAgent& agent, float pace, double interval) const;
    bool halted() const;
    void relocate(const glm::vec3& ground);
    void writePosition(const glm::vec3& meshPoint);
    void beforeCrowdStep(float dt);
    void watchProgress(const dtCrowdAgent& agent, float dt);
    const dtCrowdAgent* blockerOf(const dtCrowdAgent& agent) const;
    void giveWay(const dtCrowdAgent& agent, const dtCrowdAgent& blocker);
    void resumePath();
    void afterCrowdStep(float dt);
    // Within two radii of its end (from `from`), where it walks at its own pace to the end.
    bool onLastStretch(const dtCrowdAgent& agent, const glm::vec3& from) const;
    void keepPaceToTheEnd(dtCrowdAgent& agent, float dt);
    void turnToward(const glm::vec3& motion, float dt);

    float speed_ = 3.5f;
    float acceleration_ = 8.0f;
    float angularSpeed_ = 120.0f;
    float stoppingDistance_ = 0.0f;
    bool autoBraking_ = true;
    bool updateRotation_ = true;
    bool isStopped_ = false;
    float radius_ = 0.3f;
    float height_ = 1.8f;
    int avoidancePriority_ = 50;
    float arrivalDistance_ = 0.0f;

    Ref<NavCrowd> crowd_;
    int slot_ = -1;
    glm::vec3 destination_{0.0f};
    glm::vec3 target_{0.0f};  // the mesh point of the destination
    dtPolyRef targetRef_ = 0;
    glm::vec3 written_{0.0f};  // the position last given to the transform
    glm::vec3 stepStart_{0.0f};
    float stepStartSpeed_ = 0.0f;
    bool halted_ = false;  // this step: stopped, or within the stopping distance
    // Headway: the path distance left at the last check, time since then, time left giving way.
    float progressMark_ = 0.0f;
    float progressClock_ = 0.0f;
    float givingWay_ = 0.0f;
};

}  // namespace engine
