#pragma once
// MeshRenderer: draws its object's mesh with a material, through every camera, while active and
// enabled. Plain data read by the window's renderer; headless runs ignore it. The mesh and the
// material are shared and may be held across frames.
// Lifetime: a behaviour; hold it through Ref<MeshRenderer>.
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

class MeshRenderer : public Behaviour {
public:
    MeshRenderer() = default;
    MeshRenderer(MeshPtr mesh, MaterialPtr material)
        : mesh(std::move(mesh)), material(std::move(material)) {}

    MeshPtr mesh;
    MaterialPtr material;  // null draws white and lit
    // A soft round shadow on the ground under the object.
    bool castShadows = false;
    float shadowRadius = 0.0f;          // world units; 0: a little wider than the bounds' footprint
    std::optional<float> shadowHeight;  // world y of the ground; unset: the bottom of the bounds

    // The mesh's bounds in world space (empty without a mesh).
    Bounds worldBounds() const;
    // The blob shadow's centre on the ground and its radius.
    glm::vec3 shadowCentre() const;
    float shadowWorldRadius() const;

protected:
    void attached() override { registration_.Join(*this, world()); }

private:
    RenderRegistration<MeshRenderer> registration_;
};

}  // namespace engine
