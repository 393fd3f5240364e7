#pragma once
// CameraDepthTextureMode: sets which extra textures the camera on its object renders (its
// depth, for the outline effect) when it is created.
#include "engine/core/Behaviour.h"
#include "engine/render/Camera.h"

namespace game {

class CameraDepthTextureMode : public engine::Behaviour {
public:
    engine::Camera::DepthTextureMode depthTextureMode = engine::Camera::DepthTextureMode::None;

    void Awake() override;
    void SetCameraDepthTextureMode();
};

}  // namespace game
