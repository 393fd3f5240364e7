#pragma once
// SpriteSnapshot: asks the window's renderer to draw a set of meshes once into a sprite named
// `spriteName` (a picture of a 3D model for the interface). The renderer frames the parts'
// bounds from `viewEuler`, draws them on a clear background at its next frame and sets `baked`;
// Images that name the sprite show it from then on. Change the parts and clear `baked` to draw
// it again. Headless runs ignore it (the sprite stays unknown there).
// The parts may instead come from `makeParts`, called when the renderer is about to draw them:
// those are let go once drawn (a picture's models are needed once), so runs that never draw never
// build them, and a drawn picture keeps no meshes alive.
// Lifetime: a behaviour (it works on hidden objects too); its parts' meshes and materials are
// shared and may be held across frames.
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

class SpriteSnapshot : public Behaviour {
public:
    struct Part {
        MeshPtr mesh;
        MaterialPtr material;
        glm::mat4 transform{1.0f};  // in the model's own space
    };

    std::string spriteName;
    std::vector<Part> parts;
    std::function<std::vector<Part>()> makeParts;
    int width = 256;
    int height = 256;
    glm::vec3 viewEuler{15.0f, 200.0f, 0.0f};  // the camera's rotation, degrees
    float fieldOfView = 30.0f;
    float padding = 0.08f;  // fraction of the picture left free around the model
    bool outline = true;
    bool baked = false;

protected:
    void attached() override { registration_.Join(*this, world()); }

private:
    RenderRegistration<SpriteSnapshot> registration_;
};

}  // namespace engine
