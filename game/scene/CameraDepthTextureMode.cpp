/*
 * Awake copies the configured depth texture mode to the Camera on the same object, and does
 * nothing without one.
 */
#include "game/scene/CameraDepthTextureMode.h"

#include "engine/core/GameObject.h"

namespace game {

void CameraDepthTextureMode::Awake() {
    SetCameraDepthTextureMode();
}

void CameraDepthTextureMode::SetCameraDepthTextureMode() {
    if (engine::Camera* camera = gameObject().GetComponent<engine::Camera>())
        camera->depthTextureMode = depthTextureMode;
}

}  // namespace game
