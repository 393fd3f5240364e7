#pragma once
// Camera_Controller: the rig of the 3D world's one camera. At start it rests on the anchor of the
// scene reached; show_tutorial flies it to frame a target and then follows that target every
// frame (after all other steps); CameraBackToNormal flies it back to the anchor of the current
// scene level and leaves it resting there.
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class Camera;
}

namespace game {

class Camera_Controller : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> target;
    float smoothSpeed = 0.0025f;
    glm::vec3 offset{0.0f};
    bool Follow_Character = false;
    engine::Ref<engine::GameObject> target_Tutorial_Pos;
    float FOV = 60.0f;
    engine::Ref<engine::Camera> cam;
    std::vector<engine::Ref<engine::GameObject>> Camera_Transforms;  // index = scene level - 1

    void Start() override;
    void LateUpdate() override;

    // Flies to frame the target (tracking it while it moves), then follows it.
    engine::Routine show_tutorial(engine::Ref<engine::GameObject> target_position, float time);
    // Flies to the anchor of the scene level read when it starts, and rests there.
    engine::Routine CameraBackToNormal(float duration);

    // The rotation whose forward axis points along the direction, world up as its up axis.
    static glm::quat LookRotation(glm::vec3 direction);

private:
    // The anchor of the current scene level, or null when the list has none for it.
    engine::GameObject* currentAnchor() const;
    // One step of a flight: position along its line, rotation and field of view from where they
    // are now toward the goal.
    void blend(glm::vec3 startPosition, glm::vec3 desiredPosition, glm::quat targetRotation,
               float k);
};

}  // namespace game
