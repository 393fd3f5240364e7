/*
 * Splits a world's mesh renderers between settled and moving geometry and makes blob shadow quads
 * beside them. The world Build tests each renderer against the views, offers it to the settled
 * part first and hands the moving part what that refuses and a view can see. The parts Build
 * flattens a model into one world-space array instead. Both clear the shared arrays first, so the
 * results of one are gone after the other, but the parts Build leaves the settled and moving
 * geometry as they were.
 */
#include "platform/SceneBatch.h"

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistry.h"

namespace platform {

namespace {

std::array<std::uint8_t, 4> toBytes(const glm::vec4& c) {
    const engine::VertexColor bytes(c);
    return {bytes.r, bytes.g, bytes.b, bytes.a};
}

const engine::Material& defaultMaterial() {
    static const engine::Material white;
    return white;
}

}  // namespace

void SceneBatch::clear() {
    vertices_.clear();
    indices_.clear();
    blended_.clear();
    shadowVertices_.clear();
    shadowIndices_.clear();
    opaqueCount_ = 0;
}

bool SceneBatch::Visible(const engine::Bounds& localBounds, const glm::mat4& toWorld,
                         const std::vector<glm::mat4>& viewProjections) {
    if (viewProjections.empty()) return true;
    // An empty box has nothing to show, but with no views it still counts as visible, since that
    // test comes first.
    if (localBounds.empty()) return false;
    const glm::vec3 centre = localBounds.center();
    const glm::vec3 extent = localBounds.size() * 0.5f;
    for (const glm::mat4& viewProj : viewProjections) {
        // The box goes to clip space in one transform; it is outside when it lies wholly beyond
        // one clip plane (w + x, w - x, ... in the box's own space).
        const glm::mat4 m = viewProj * toWorld;
        // glm indexes the column first, so this is the bottom row of m: its dot product with a
        // point gives that point's clip w.
        const glm::vec4 w{m[0][3], m[1][3], m[2][3], m[3][3]};
        bool outside = false;
        for (int axis = 0; axis < 3 && !outside; ++axis) {
            const glm::vec4 row{m[0][axis], m[1][axis], m[2][axis], m[3][axis]};
            for (const glm::vec4& plane : {w + row, w - row}) {
                const float distance = glm::dot(glm::vec3(plane), centre) + plane.w;
                const float reach = glm::dot(glm::abs(glm::vec3(plane)), extent);
                // The sum is the signed distance of the box's innermost corner. With distance -3
                // and reach 2 it is -1 and the whole box is beyond the plane; with reach 4 it is 1
                // and part may be inside. The plane needs no normalising, as both terms scale
                // alike.
                if (distance + reach < 0.0f) {
                    outside = true;
                    break;
                }
            }
        }
        // One view is enough. A box that is outside but beyond no single plane also passes, which
        // costs a draw and loses nothing.
        if (!outside) return true;
    }
    return false;
}

void SceneBatch::Build(engine::World& world, float shadowStrength,
                       const std::vector<glm::mat4>& viewProjections, glm::vec2 viewPixels) {
    clear();
    settled_.Begin();
    moving_.Begin(viewProjections, viewPixels);
    for (engine::MeshRenderer* r : engine::RenderRegistry::Of(world).renderers()) {
        if (!r->mesh || !r->isActiveAndEnabled()) continue;
        const glm::mat4 toWorld = r->transform().localToWorldMatrix();
        const bool visible = Visible(r->mesh->bounds(), toWorld, viewProjections);
        const engine::Material* m = r->material ? r->material.get() : &defaultMaterial();
        // Offer is also called for renderers out of view and is told so; the visibility test after
        // it applies to the moving part alone.
        if (!settled_.Offer(*r, toWorld, *m, visible) && visible)
            moving_.Add(*r, toWorld, *m, m->color.a < 0.999f);
        if (visible && r->castShadows && shadowStrength > 0.0f) addShadow(*r, shadowStrength);
    }
    settled_.Finish();
    moving_.Finish();
}

void SceneBatch::Build(const std::vector<Part>& parts) {
    clear();
    for (const Part& p : parts)
        addPart(p, p.material && p.material->color.a < 0.999f ? blended_ : indices_);
    // With 300 opaque and 60 blended indices, opaqueCount_ is 300 and the blended draw covers 60
    // indices from 300 on.
    opaqueCount_ = indices_.size();
    indices_.insert(indices_.end(), blended_.begin(), blended_.end());
}

void SceneBatch::addPart(const Part& part, std::vector<std::uint32_t>& into) {
    AppendPart(part, vertices_, into);
}

void SceneBatch::AppendPart(const Part& part, std::vector<SceneVertex>& vertices,
                            std::vector<std::uint32_t>& indices) {
    if (!part.mesh->Valid()) return;
    // Taken before the vertices are appended: with 24 already there, the mesh's index 0 becomes
    // 24.
    const auto first = static_cast<std::uint32_t>(vertices.size());
    AppendVertices(part, vertices);
    AppendIndices(*part.mesh, first, Mirrored(part.transform), indices);
}

void SceneBatch::AppendVertices(const Part& part, std::vector<SceneVertex>& vertices) {
    const engine::Mesh& mesh = *part.mesh;
    const engine::Material& mat = part.material ? *part.material : defaultMaterial();
    // The inverse transpose keeps normals perpendicular to their surface under uneven scale: a
    // scale of (2, 1, 1) multiplies them by (0.5, 1, 1). Their length is not restored here.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(part.transform)));
    const std::array<std::uint8_t, 4> flags{static_cast<std::uint8_t>(mat.unlit ? 0 : 255),
                                            static_cast<std::uint8_t>(mat.outline ? 255 : 0), 0, 0};
    const bool useColors = mat.vertexColors && !mesh.colors.empty();
    // Normals, and colours when used, are read at the position's index, so those arrays must be at
    // least as long as positions.
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        const glm::vec4 c = useColors ? glm::vec4(mesh.colors[i]) * mat.color : mat.color;
        vertices.push_back({glm::vec3(part.transform * glm::vec4(mesh.positions[i], 1.0f)),
                            normalMatrix * mesh.normals[i], toBytes(c), flags});
    }
}

void SceneBatch::AppendIndices(const engine::Mesh& mesh, std::uint32_t first, bool mirrored,
                               std::vector<std::uint32_t>& indices) {
    // An incomplete triangle at the end is dropped. Mirrored, the triangle 0, 1, 2 is written as
    // 0, 2, 1.
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        indices.push_back(first + mesh.indices[t]);
        indices.push_back(first + mesh.indices[t + (mirrored ? 2 : 1)]);
        indices.push_back(first + mesh.indices[t + (mirrored ? 1 : 2)]);
    }
}

bool SceneBatch::Mirrored(const glm::mat4& transform) {
    // A scale of (-1, 1, 1) gives -1 and mirrors; (-1, -1, 1) gives 1, as two flips make a half
    // turn.
    return glm::determinant(glm::mat3(transform)) < 0.0f;
}

void SceneBatch::addShadow(const engine::MeshRenderer& renderer, float strength) {
    // Lifted a little above the ground so it does not flicker against it.
    const glm::vec3 c = renderer.shadowCentre() + glm::vec3(0.0f, 0.01f, 0.0f);
    const float r = renderer.shadowWorldRadius();
    if (r <= 0.0f) return;
    const auto base = static_cast<std::uint32_t>(shadowVertices_.size());
    const std::array<std::uint8_t, 4> color = toBytes({0.05f, 0.05f, 0.1f, strength});
    // The corner doubles as the uv, which therefore runs from -1 to 1 with 0, 0 at the shadow's
    // centre.
    for (glm::vec2 corner :
         {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)})
        shadowVertices_.push_back(
            {c + glm::vec3(corner.x * r, 0.0f, corner.y * r), corner, color, {0, 0, 0, 0}});
    // Wound to face up, like the ground it lies on.
    shadowIndices_.insert(shadowIndices_.end(),
                          {base, base + 2, base + 1, base, base + 3, base + 2});
}

}  // namespace platform
