#pragma once
// MovingGeometry: the renderers that move (or have not stayed still long enough to settle) keep
// their meshes on the GPU in their own space; each frame only their transforms, colours and
// flags change, in a table of eight texels per renderer (kTexelsPerObject) that the vertex
// shader reads by the slot written into each vertex. So a walking character costs a few floats
// a frame instead of transforming and uploading all of its vertices.
//
// Each frame: Begin, Add for every visible moving renderer (opaque ones and blended ones in
// drawing order), then Finish. A renderer's vertices are written once (again when its mesh or
// its use of vertex colours changes); the drawer writes pending() from pendingFirst() on, and
// starts its store afresh when generation() changes (after a compaction). Holds Refs to the
// renderers, never raw pointers across frames; a renderer not added in a frame lets its slot go
// after kForgetFrames (a renderer that only steps out of view keeps its vertices a while).
#include <cstdint>
#include <glm/glm.hpp>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Bounds.h"
#include "engine/render/MeshRenderer.h"
#include "platform/ObjectVertex.h"

namespace platform {

class MovingGeometry {
public:
    // Where a renderer added this frame lies: its mesh's bounds in its own space, placed, with
    // the mesh's distinct positions when it has at most kExactPoints (else none), by which what a
    // turned mesh covers can be found more closely than by its turned box.
    // `still`: it was drawn last frame, at `lastIndex` in boxes(), and draws exactly as it did
    // (the same vertices, transform, colour and flags; blended ones keep the order they were
    // added in), so its pixels cannot have changed.
    struct PlacedBox {
        engine::Bounds local;
        std::span<const glm::vec3> points;
        glm::mat4 toWorld;
        bool still = false;
        std::size_t lastIndex = 0;
    };
    // Its triangles in indices().
    struct Span {
        std::uint32_t first = 0, count = 0;
        bool blended = false;
    };

    static constexpr int kTexelsPerObject = 8;
    static constexpr int kObjectsPerRow = 128;  // a table 1024 texels wide
    static constexpr std::uint64_t kForgetFrames = 120;
    // A mesh with more distinct positions than this is placed by its box alone.
    static constexpr std::size_t kExactPoints = 256;

    // A renderer keeps the place it was drawn at while, in every view, none of its box's corners
    // would move by more than this many pixels: a cloud drifting a pixel a second is drawn again
    // a few times a second, not every frame.
    static constexpr float kHoldPixels = 0.25f;

    // Starts a frame seen through `views` (view-projections onto `pixels`); with none, every
    // renderer is drawn where it lies.
    void Begin(const std::vector<glm::mat4>& views = {}, glm::vec2 pixels = glm::vec2(0.0f));
    // A visible renderer that is not settled, lying at `toWorld` this frame: drawn there, or
    // where it was drawn last frame when that is within kHoldPixels.
    void Add(engine::MeshRenderer& renderer, const glm::mat4& toWorld,
             const engine::Material& material, bool blended);
    void Finish();

    const std::vector<ObjectVertex>& pending() const { return pending_; }
    std::size_t pendingFirst() const { return vertexCount_ - pending_.size(); }
    void TakePending() { std::vector<ObjectVertex>().swap(pending_); }
    std::size_t vertexCount() const { return vertexCount_; }
    std::uint64_t generation() const { return generation_; }
    // Counts the frames (Begin); a user of boxes()' `still` checks it saw the frame before.
    std::uint64_t frame() const { return frame_; }

    // This frame's triangles: the opaque ones, then the blended ones.
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    std::size_t opaqueCount() const { return opaqueCount_; }
    std::size_t blendedFirst() const { return opaqueCount_; }
    std::size_t blendedCount() const { return indices_.size() - opaqueCount_; }
    // Changes when this frame's indices differ from the last frame's.
    std::uint64_t indicesRevision() const { return indicesRevision_; }
    // Every renderer drawn this frame, in the order they were added: where it lies and its
    // triangles (so a pass drawing part of the picture can leave out what lies elsewhere).
    const std::vector<PlacedBox>& boxes() const { return boxes_; }
    const std::vector<Span>& spans() const { return spans_; }

    // The per-object table, kObjectsPerRow objects a row: rows 0-2 of the world matrix, rows
    // 0-2 of the normal matrix, the material's colour, then [lit, outlined, 0, 0].
    const std::vector<glm::vec4>& table() const { return table_; }
    int tableRows() const { return tableRows_; }
    std::size_t objectsDrawn() const { return drawn_.size(); }

private:
    struct Track {
        engine::Ref<engine::MeshRenderer> renderer;
        engine::MeshPtr mesh;  // held, so another mesh cannot take its address meanwhile
        std::uint64_t meshRevision = 0;
        bool vertexColors = true;
        std::uint32_t slot = 0;
        std::uint32_t firstVertex = 0;
        std::uint32_t vertexCount = 0;
        bool written = false;
        std::uint64_t seen = 0;
        std::size_t index = 0;  // in boxes() of the frame it was last seen
        glm::mat4 drawnAt{1.0f};
        std::vector<glm::vec3> points;  // PlacedBox::points, of its mesh
    };
    struct Drawn {
        const Track* track;
        bool mirrored;
        bool blended;
        bool operator==(const Drawn&) const = default;
    };

    void write(Track& track, const engine::Material& material);
    // Whether a box drawn at `drawn` would move by at most kHoldPixels in every view at `now`.
    bool withinHold(const engine::Bounds& local, const glm::mat4& drawn,
                    const glm::mat4& now) const;
    static std::vector<glm::vec3> distinctPoints(const engine::Mesh& mesh);
    // Writes its row of table(); whether the row changed.
    bool place(const Track& track, const glm::mat4& toWorld, const engine::Material& material);
    std::uint32_t takeSlot();
    void compact();

    std::unordered_map<const engine::MeshRenderer*, Track> tracks_;
    std::vector<std::uint32_t> freeSlots_;
    std::uint32_t slotCount_ = 0;
    std::vector<ObjectVertex> pending_;
    std::size_t vertexCount_ = 0;
    std::size_t holes_ = 0;
    std::vector<Drawn> drawn_, lastDrawn_;
    std::vector<PlacedBox> boxes_;
    std::vector<Span> spans_;
    std::vector<std::uint32_t> indices_;
    std::size_t opaqueCount_ = 0;
    std::vector<glm::vec4> table_;
    int tableRows_ = 0;
    std::vector<glm::mat4> views_;
    glm::vec2 pixels_{0.0f};
    std::uint64_t frame_ = 0;
    std::uint64_t generation_ = 0;
    std::uint64_t indicesRevision_ = 0;
    bool indicesStale_ = false;
};

}  // namespace platform
