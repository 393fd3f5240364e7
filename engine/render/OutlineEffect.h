#pragma once
// OutlineEffect: on a camera's object, draws dark edges where the view's normals or depth jump
// (the silhouettes and creases of meshes whose material asks for an outline). It reads the
// normals from the global texture named `normalsTexture` when a camera publishes it earlier in
// the frame, else the renderer draws that view itself. Plain data; headless runs ignore it.
// Lifetime: a behaviour; hold it through Ref<OutlineEffect>.
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

class OutlineEffect : public Behaviour {
public:
    glm::vec4 color{0.10f, 0.08f, 0.12f, 1.0f};
    float thickness = 1.5f;          // reference-screen pixels
    float depthSensitivity = 1.0f;   // how strongly a depth step makes an edge
    float normalSensitivity = 1.0f;  // how strongly a crease makes an edge
    std::string normalsTexture = "_CameraNormalsTexture";

protected:
    void attached() override { registration_.Join(*this, world()); }

private:
    RenderRegistration<OutlineEffect> registration_;
};

}  // namespace engine
