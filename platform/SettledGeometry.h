#pragma once
// SettledGeometry: the world-space triangles of the mesh renderers that have stayed the same (same
// world matrix, mesh and material) for a while, kept between frames so the scenery is transformed
// and uploaded once instead of every frame. A renderer that changes leaves it and is batched
// every frame again until it has been still for kSettleFrames; blended ones never settle. Only
// what a camera sees settles, and what has been out of view for kOutOfViewFrames is let go, so
// the kept vertices are about those of the view. At most kSettleVerticesPerFrame vertices settle
// in one frame (the rest wait for the next), so a scene that comes to rest settles over a few
// frames instead of in one burst.
//
// Each frame: Begin, then Offer for every renderer that is active (in one and the same order),
// then Finish. The frame's indices list the visible settled renderers' triangles. The vertices
// live on the GPU: this keeps only those settled since the drawer last took them (pending), and
// starts a new generation (the drawer starts its store afresh) when it compacts. Holds Refs to
// the renderers, never raw pointers across frames; a renderer not offered in a frame is dropped.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "platform/SceneVertex.h"

namespace platform {

class SettledGeometry {
public:
    static constexpr int kSettleFrames = 30;
    static constexpr std::uint64_t kOutOfViewFrames = 120;
    static constexpr std::size_t kSettleVerticesPerFrame = 16384;

    void Begin();
    // Whether the renderer's triangles are drawn from here this frame (then its indices are in
    // the frame's list when visible); false means the caller batches it itself.
    bool Offer(engine::MeshRenderer& renderer, const glm::mat4& toWorld,
               const engine::Material& material, bool visible);
    void Finish();

    // Vertices settled since the last TakePending, to be written from vertex pendingFirst() on.
    const std::vector<SceneVertex>& pending() const { return pending_; }
    std::size_t pendingFirst() const { return vertexCount_ - pending_.size(); }
    void TakePending() { std::vector<SceneVertex>().swap(pending_); }
    // Every vertex kept, written or pending, with the holes of renderers that left.
    std::size_t vertexCount() const { return vertexCount_; }
    // Changes when the kept vertices start afresh (the store is to be written from 0 again).
    std::uint64_t generation() const { return generation_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    // Changes when this frame's indices differ from the last frame's.
    std::uint64_t indicesRevision() const { return indicesRevision_; }
    std::size_t renderersSettled() const { return settledCount_; }
    // Where this frame's list differs from the last: the world boxes of the renderers that came
    // into it or left it (a frame's picture of the settled scenery changes only there).
    const std::vector<engine::Bounds>& changedBounds() const { return changedBounds_; }

private:
    struct Signature {
        std::uint64_t worldVersion = 0;
        const engine::Mesh* mesh = nullptr;
        std::uint64_t meshRevision = 0;
        const engine::Material* material = nullptr;
        glm::vec4 color{1.0f};
        bool unlit = false, vertexColors = true, outline = true;
        bool operator==(const Signature&) const = default;
    };
    struct Track {
        engine::Ref<engine::MeshRenderer> renderer;
        Signature signature;
        int stillFrames = 0;
        bool settled = false;
        std::uint64_t seen = 0;
        std::uint64_t lastVisible = 0;
        std::uint32_t firstVertex = 0;  // in the whole store
        std::uint32_t vertexCount = 0;
        bool mirrored = false;  // its triangles turn over, as its world matrix mirrors it
        engine::Bounds bounds;  // in the world, where it settled
    };
    // A track drawn in a frame, where it was then (a track let go may be made again in its place).
    struct Drawn {
        const Track* track;
        engine::Bounds bounds;
        bool operator==(const Drawn& o) const {
            return track == o.track && bounds.min == o.bounds.min && bounds.max == o.bounds.max;
        }
    };

    static Signature signatureOf(const engine::MeshRenderer& renderer,
                                 const engine::Material& material);
    void settle(Track& track, const glm::mat4& toWorld, const engine::Material& material);
    // Lets every renderer go; the still ones settle again at their next offer.
    void unsettle(Track& track);
    void compact();
    void findChanges();

    std::unordered_map<const engine::MeshRenderer*, Track> tracks_;
    std::vector<SceneVertex> pending_;
    std::size_t vertexCount_ = 0;
    std::vector<std::uint32_t> indices_;
    std::vector<Drawn> drawn_, lastDrawn_;  // visible settled tracks, this and last frame
    std::vector<engine::Bounds> changedBounds_;
    std::size_t holes_ = 0;  // vertices of renderers that left
    std::size_t settledCount_ = 0;
    std::size_t settledThisFrame_ = 0;  // vertices
    std::uint64_t frame_ = 0;
    std::uint64_t generation_ = 0;
    std::uint64_t indicesRevision_ = 0;
    std::uint64_t revisionAtBegin_ = 0;
};

}  // namespace platform
