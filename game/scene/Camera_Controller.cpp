/*
 * Moves the camera rig either by easing after a target in LateUpdate or by timed flights run as
 * coroutines. Both flights clear Follow_Character first, so that LateUpdate does not move the rig
 * at the same time. show_tutorial sets it again on landing, while CameraBackToNormal leaves it
 * off. Start notes the camera and its field of view, the value that following and flights ease
 * back to.
 */
#include "game/scene/Camera_Controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/progress/GameManager.h"

namespace game {
namespace {

float clamp01(float x) {
    return std::clamp(x, 0.0f, 1.0f);
}

glm::vec3 lerp(glm::vec3 a, glm::vec3 b, float k) {
    return a + (b - a) * k;
}

// A full step lands exactly on the goal, which a + (b - a) need not.
float lerpTo(float a, float b, float k) {
    return k >= 1.0f ? b : a + (b - a) * k;
}

}  // namespace

glm::quat Camera_Controller::LookRotation(glm::vec3 direction) {
    const float length = glm::length(direction);
    // A direction too short to normalize gives the identity rotation instead of a division by
    // nearly zero.
    if (length <= 0.00001f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::vec3 forward = direction / length;
    // Straight up or down world up cannot be the up axis; the world's forward stands in for it.
    const glm::vec3 up = std::abs(forward.y) > 0.9999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    return glm::quatLookAtLH(forward, up);
}

engine::GameObject* Camera_Controller::currentAnchor() const {
    // Levels count from 1: level 1 picks entry 0, while level 0 or a level past the end of the
    // list gives null.
    const int index = GameManager::SceneLevel() - 1;
    if (index < 0 || index >= static_cast<int>(Camera_Transforms.size())) return nullptr;
    return Camera_Transforms[index].get();
}

void Camera_Controller::Start() {
    engine::GameObject* anchor = currentAnchor();
    if (anchor) {
        transform().position(anchor->transform().position());
        transform().rotation(anchor->transform().rotation());
    }
    cam = gameObject().GetComponent<engine::Camera>();
    if (cam) FOV = cam->fieldOfView;
    target = anchor;
}

void Camera_Controller::LateUpdate() {
    if (!Follow_Character || !target) return;
    engine::Transform& self = transform();
    const glm::vec3 goal = target->transform().position();
    // The step is a share of the way left: at 0.0025, a rig 100 units from its place moves 0.25
    // units in this frame.
    self.position(lerp(self.position(), goal + offset, clamp01(smoothSpeed)));
    glm::vec3 direction = goal - self.position();
    const float length = glm::length(direction);
    // On top of the target the direction is zero, which only shortens the forward vector below;
    // LookRotation normalizes it again, so the heading stays.
    direction = length > 0.00001f ? direction / length : glm::vec3(0.0f);
    const glm::vec3 forward = lerp(self.forward(), direction, clamp01(smoothSpeed * 0.0001f));
    if (glm::length(forward) > 0.00001f) self.rotation(LookRotation(forward));
    if (cam) cam->fieldOfView = lerpTo(cam->fieldOfView, FOV, clamp01(smoothSpeed));
}

void Camera_Controller::blend(glm::vec3 startPosition, glm::vec3 desiredPosition,
                              glm::quat targetRotation, float k) {
    transform().position(lerp(startPosition, desiredPosition, clamp01(k)));
    // Rotation and field of view start from their current values, so they run ahead of the
    // position: with k at 0.25 and then 0.5 the position is halfway, while a field of view going
    // from 40 to 60 reads 45 and then 52.5.
    transform().rotation(glm::slerp(transform().rotation(), targetRotation, clamp01(k)));
    if (cam) cam->fieldOfView = lerpTo(cam->fieldOfView, FOV, clamp01(k));
}

engine::Routine Camera_Controller::show_tutorial(engine::Ref<engine::GameObject> target_position,
                                                 float time) {
    // Callers run this inside their own routines: the rig may be gone when it resumes.
    engine::Ref<Camera_Controller> self = *this;
    Follow_Character = false;
    target = target_position;
    const glm::vec3 startPosition = transform().position();
    // Without a target the rig aims at its own starting place and flies to that place plus the
    // offset.
    glm::vec3 aim = target_position ? target_position->transform().position() : startPosition;
    glm::vec3 desiredPosition = aim + offset;
    // The difference is the offset reversed, so the view angle depends on the offset alone,
    // wherever the target stands.
    glm::quat targetRotation = LookRotation(aim - desiredPosition);
    for (float t = 0.0f; t < time;) {
        t += static_cast<float>(self->engine::Behaviour::time().deltaTime);
        // Read anew each frame to track a moving target; once the target is gone, the last known
        // place stays the goal.
        if (target_position) aim = target_position->transform().position();
        desiredPosition = aim + self->offset;
        targetRotation = LookRotation(aim - desiredPosition);
        self->blend(startPosition, desiredPosition, targetRotation, t / time);
        co_await engine::NextFrame();
        // Checked straight after the wait, before any member is touched through self.
        if (!self) co_return;
    }
    // With a time of zero or less the loop is skipped and these lines make the whole move.
    self->transform().position(desiredPosition);
    self->transform().rotation(targetRotation);
    self->Follow_Character = true;
}

engine::Routine Camera_Controller::CameraBackToNormal(float duration) {
    engine::Ref<Camera_Controller> self = *this;
    Follow_Character = false;
    engine::Ref<engine::GameObject> anchor = currentAnchor();
    target = anchor;
    // With no anchor for the level the rig stays where it is, with no target and following off.
    if (!anchor) co_return;
    const glm::vec3 desiredPosition = anchor->transform().position();
    const glm::quat targetRotation = anchor->transform().rotation();
    const glm::vec3 startPosition = transform().position();
    for (float t = 0.0f; t < duration;) {
        t += static_cast<float>(self->engine::Behaviour::time().deltaTime);
        self->blend(startPosition, desiredPosition, targetRotation, t / duration);
        co_await engine::NextFrame();
        // The anchor is checked as well because its rotation is read again after the loop.
        if (!self || !anchor) co_return;
    }
    self->transform().position(desiredPosition);
    self->transform().rotation(anchor->transform().rotation());
}

}  // namespace game
