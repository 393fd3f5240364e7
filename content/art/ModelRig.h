#pragma once
// ModelRig: a character or animal made of a few separately movable meshes. Part 0 is "Body"
// (torso, in model space: feet on y = 0, facing +z); the others hang under a parent part at a
// pivot, with a rest rotation:
//   "Head"            turns about its neck (x: nod, y: look aside)
//   "ArmL", "ArmR"    hang from the shoulders along -y; rotating about x swings them
//                     (negative: forward and up); on four legs these are the front legs
//   "LegL", "LegR"    hang from the hips the same way
//   "Tail"            from the rump; rotating about z sways it
//   "Tool"            under "ArmR", held at the hand (a stick, a spear, a hoe)
// The names are the animation paths under the rig's root: "Body", "Body/ArmL", "Body/ArmR/Tool".
// A rig is plain data: its meshes are shared and may be held across frames.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/SpriteSnapshot.h"

namespace content::art {

struct ModelRig {
    struct Part {
        std::string name;
        int parent = -1;  // index of the parent part; -1 for the body
        engine::MeshPtr mesh;
        glm::vec3 pivot{0.0f};      // in the parent part's space
        glm::vec3 restEuler{0.0f};  // degrees, as Transform::localEulerAngles
        glm::vec3 tip{0.0f};        // the far end in the part's own space (a hand, a foot)
    };
    std::vector<Part> parts;
    float height = 1.0f;  // top of the head above the ground, metres

    // The index of a part by name, or -1.
    int Find(const std::string& name) const;
    // A part's placement in model space in its rest pose.
    glm::mat4 ModelTransform(int index) const;
    // Every part, placed in model space (for a SpriteSnapshot), under `model`.
    std::vector<engine::SpriteSnapshot::Part> SnapshotParts(
        const engine::MaterialPtr& material, const glm::mat4& model = glm::mat4(1.0f)) const;
    // The whole model's box in its rest pose.
    engine::Bounds RestBounds() const;
    // The rig as objects under `root`: "Body" with its parts as children, each drawn by its own
    // MeshRenderer casting a soft shadow. Returns the body object.
    engine::GameObject& Instantiate(engine::World& world, engine::GameObject& root,
                                    const engine::MaterialPtr& material) const;
};

}  // namespace content::art
