#pragma once
// SceneBatch: every visible MeshRenderer of a world, in a few draws whatever the number of objects:
// the renderers that have stayed still in settled() (world-space triangles kept between frames),
// the others in moving() (their meshes kept on the GPU, placed by per-object transforms), plus
// the quads of the blob shadows, made every frame. A model's snapshot is gathered into one
// world-space vertex array instead (opaque triangles first, then blended ones). Holds no raw
// pointers into the world after Build returns.
#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/Bounds.h"

#include "platform/MovingGeometry.h"
#include "platform/QuadVertex.h"
#include "platform/SceneVertex.h"
#include "platform/SettledGeometry.h"

namespace engine {
class Mesh;
class MeshRenderer;
struct Material;
class World;
}  // namespace engine

namespace platform {

class SceneBatch {
public:
    struct Part {
        const engine::Mesh* mesh;
        const engine::Material* material;
        glm::mat4 transform;
    };

    // Gathers the world's active and enabled mesh renderers that one of the views can see (all of
    // them when no view is given) into settled() and moving(), and their shadows. The views
    // project onto `viewPixels` (see MovingGeometry::kHoldPixels).
    void Build(engine::World& world, float shadowStrength,
               const std::vector<glm::mat4>& viewProjections = {},
               glm::vec2 viewPixels = glm::vec2(0.0f));
    // Whether a box (bounds in their own space, placed by `toWorld`) is at least partly inside
    // one of the views' frustums.
    static bool Visible(const engine::Bounds& localBounds, const glm::mat4& toWorld,
                        const std::vector<glm::mat4>& viewProjections);
    // Gathers the given parts only (a snapshot of a model) into vertices() and indices().
    void Build(const std::vector<Part>& parts);
    // Appends a part's vertices in world space and its triangles (indices into `vertices`); an
    // invalid mesh adds nothing.
    static void AppendPart(const Part& part, std::vector<SceneVertex>& vertices,
                           std::vector<std::uint32_t>& indices);
    // The same in two steps, for a valid mesh.
    static void AppendVertices(const Part& part, std::vector<SceneVertex>& vertices);
    // A mesh's triangles for its vertices written from `first` on, turned over when mirrored.
    static void AppendIndices(const engine::Mesh& mesh, std::uint32_t first, bool mirrored,
                              std::vector<std::uint32_t>& indices);
    // Whether a transform mirrors what it places (its triangles then face inward).
    static bool Mirrored(const glm::mat4& transform);

    // The renderers that have stayed still, drawn from their own lasting vertices: Build leaves
    // them out of vertices() and indices().
    const SettledGeometry& settled() const { return settled_; }
    SettledGeometry& settled() { return settled_; }
    const MovingGeometry& moving() const { return moving_; }
    MovingGeometry& moving() { return moving_; }

    const std::vector<SceneVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    std::size_t opaqueCount() const { return opaqueCount_; }  // indices from 0
    std::size_t blendedFirst() const { return opaqueCount_; }
    std::size_t blendedCount() const { return indices_.size() - opaqueCount_; }
    const std::vector<QuadVertex>& shadowVertices() const { return shadowVertices_; }
    const std::vector<std::uint32_t>& shadowIndices() const { return shadowIndices_; }
    bool empty() const { return indices_.empty() && shadowIndices_.empty(); }

private:
    void clear();
    void addPart(const Part& part, std::vector<std::uint32_t>& into);
    void addShadow(const engine::MeshRenderer& renderer, float strength);

    std::vector<SceneVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<std::uint32_t> blended_;
    std::size_t opaqueCount_ = 0;
    std::vector<QuadVertex> shadowVertices_;
    std::vector<std::uint32_t> shadowIndices_;
    SettledGeometry settled_;
    MovingGeometry moving_;
};

}  // namespace platform
