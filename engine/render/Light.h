#pragma once
// Light: a directional light shining along its object's forward (+z) axis, with the scene's
// ambient colour and the strength of blob shadows. The renderer uses the first active one; with
// none, meshes are lit by a soft default. Plain data; headless runs ignore it.
// Lifetime: a behaviour; hold it through Ref<Light>.
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

class Light : public Behaviour {
public:
    glm::vec3 color{1.0f, 0.97f, 0.92f};
    // Lit faces show about their own colour, faces turned away a little over half of it.
    float intensity = 0.6f;
    glm::vec3 ambient{0.55f, 0.56f, 0.62f};
    float shadowStrength = 0.35f;  // opacity of blob shadows at their centre

    // The direction the light travels, in world space.
    glm::vec3 direction() const;

protected:
    void attached() override { registration_.Join(*this, world()); }

private:
    RenderRegistration<Light> registration_;
};

}  // namespace engine
