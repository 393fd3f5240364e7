/*
 * Turns a tree of parts into a rest pose, either as matrices for snapshots and bounds or as a
 * hierarchy of world objects. Both take each part's pivot and rest rotation relative to its
 * parent, so they must agree on what those mean. A parent has to stand before its children in the
 * list, because Instantiate looks up the parent's object by index.
 */
#include "content/art/ModelRig.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/MeshRenderer.h"

namespace content::art {

namespace {

glm::mat4 LocalOf(const ModelRig::Part& part) {
    // The rotation applies first, so a part turns about its own origin, which then lands on the
    // pivot.
    return glm::translate(glm::mat4(1.0f), part.pivot) *
           glm::mat4_cast(glm::quat(glm::radians(part.restEuler)));
}

}  // namespace

int ModelRig::Find(const std::string& name) const {
    for (std::size_t i = 0; i < parts.size(); ++i)
        if (parts[i].name == name) return static_cast<int>(i);
    return -1;
}

glm::mat4 ModelRig::ModelTransform(int index) const {
    // Each parent multiplies from the left: a tool under an arm gives body * arm * tool. A
    // negative index gives the identity.
    glm::mat4 m(1.0f);
    // Parents come before their children, so the walk up ends at the body.
    for (int i = index; i >= 0; i = parts[static_cast<std::size_t>(i)].parent)
        m = LocalOf(parts[static_cast<std::size_t>(i)]) * m;
    return m;
}

std::vector<engine::SpriteSnapshot::Part> ModelRig::SnapshotParts(
    const engine::MaterialPtr& material, const glm::mat4& model) const {
    std::vector<engine::SpriteSnapshot::Part> out;
    // A part without a mesh is left out, yet its placement still carries its children.
    for (std::size_t i = 0; i < parts.size(); ++i)
        if (parts[i].mesh)
            out.push_back({parts[i].mesh, material, model * ModelTransform(static_cast<int>(i))});
    return out;
}

engine::Bounds ModelRig::RestBounds() const {
    engine::Bounds bounds;
    for (std::size_t i = 0; i < parts.size(); ++i)
        if (parts[i].mesh)
            bounds.Encapsulate(
                parts[i].mesh->bounds().Transformed(ModelTransform(static_cast<int>(i))));
    return bounds;
}

engine::GameObject& ModelRig::Instantiate(engine::World& world, engine::GameObject& root,
                                          const engine::MaterialPtr& material) const {
    std::vector<engine::GameObject*> made;
    for (const Part& part : parts) {
        engine::GameObject& parent =
            part.parent < 0 ? root : *made[static_cast<std::size_t>(part.parent)];
        engine::GameObject& object = world.CreateObject(part.name, &parent.transform());
        object.transform().localPosition = part.pivot;
        object.transform().localEulerAngles(part.restEuler);
        if (part.mesh) {
            auto& renderer = object.AddComponent<engine::MeshRenderer>(part.mesh, material);
            // One soft shadow under the body is enough; the limbs' would darken it in blotches.
            renderer.castShadows = part.parent < 0;
        }
        // Added even when there is no mesh, so that made[i] stays the object of parts[i].
        made.push_back(&object);
    }
    // The list must hold at least one part, with the body first.
    return *made.front();
}

}  // namespace content::art
