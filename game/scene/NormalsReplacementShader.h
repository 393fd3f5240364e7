#pragma once
// NormalsReplacementShader: at start, gives the camera on its object a companion, "Normals
// camera", that draws the scene's surface normals into a texture published to every shader as
// "_CameraNormalsTexture" (the outline effect reads it), just before the main camera draws.
// The texture keeps the main camera's pixel size, following the screen when it changes shape;
// this behaviour owns it.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"

namespace engine {
class EventSystem;
}

namespace game {

class NormalsReplacementShader : public engine::Behaviour {
public:
    static constexpr const char* kTextureName = "_CameraNormalsTexture";

    std::string normalsShader = "Normals";  // the renderer's normals drawing
    engine::RenderTexturePtr renderTexture;
    engine::Ref<engine::Camera> camera;

    void Start() override;
    void LateUpdate() override;

private:
    glm::ivec2 pixelSizeOf(const engine::Camera& main);

    engine::Ref<engine::EventSystem> events_;  // whose screen the main view is drawn in
};

}  // namespace game
