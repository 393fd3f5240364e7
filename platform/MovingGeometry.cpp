/*
 * Keeps an append-only count of vertices, a table of per-slot transforms and an index list, and
 * redoes just what a frame changed. Begin turns this frame's list into last frame's, Add compares
 * a renderer with its entry there and writes vertices or table texels where they differ, and
 * Finish drops old tracks and rebuilds the indices if the draw list or a vertex range changed.
 * Replaced vertices are counted as holes until Begin compacts.
 */
#include "platform/MovingGeometry.h"

#include <algorithm>
#include <array>

#include "engine/core/GameObject.h"
#include "platform/SceneBatch.h"

namespace platform {

void MovingGeometry::Begin(const std::vector<glm::mat4>& views, glm::vec2 pixels) {
    ++frame_;
    views_ = views;
    pixels_ = pixels;
    drawn_.swap(lastDrawn_);
    drawn_.clear();
    boxes_.clear();
    // Vertices of renderers that left or changed are holes; past half the store, start afresh.
    if (holes_ > 0 && holes_ * 2 > vertexCount_) compact();
}

// Freed slots are reused before slotCount_ grows, which keeps the table from growing as renderers
// come and go.
std::uint32_t MovingGeometry::takeSlot() {
    if (freeSlots_.empty()) return slotCount_++;
    const std::uint32_t slot = freeSlots_.back();
    freeSlots_.pop_back();
    return slot;
}

void MovingGeometry::Add(engine::MeshRenderer& renderer, const glm::mat4& toWorld,
                         const engine::Material& material, bool blended) {
    const engine::Mesh* mesh = renderer.mesh.get();
    if (!mesh || !mesh->Valid()) return;
    auto [entry, fresh] = tracks_.try_emplace(&renderer);
    Track& track = entry->second;
    if (fresh || track.renderer.get() != &renderer) {
        // A new renderer, or another one at the address of one that is gone: it takes its slot.
        if (!fresh) holes_ += track.vertexCount;
        // The slot is saved first because resetting the track would lose it, and its old vertices
        // have just been counted as holes.
        const std::uint32_t slot = fresh ? takeSlot() : track.slot;
        track = Track{};
        track.renderer = engine::Ref<engine::MeshRenderer>(renderer);
        track.slot = slot;
    }
    // Must be read before seen is overwritten. On frame 1 a new track's seen of 0 passes the first
    // test, but the empty lastDrawn_ fails the second.
    const bool drawnLastFrame = track.seen + 1 == frame_ && track.index < lastDrawn_.size();
    track.seen = frame_;
    const bool vertexColors = material.vertexColors;
    bool changed = false;
    if (!track.written || track.mesh.get() != mesh || track.meshRevision != mesh->revision() ||
        track.vertexColors != vertexColors) {
        write(track, material);
        changed = true;
    }
    const bool hold =
        drawnLastFrame && !changed && withinHold(mesh->bounds(), track.drawnAt, toWorld);
    // The hold is measured from the place last drawn, not from last frame's place, so slow drift
    // adds up: at 0.1 pixel a frame it holds at 0.1 and 0.2 and redraws at 0.3.
    if (!hold) track.drawnAt = toWorld;
    // Runs even for a held renderer, since its colour or flags may have changed while its place
    // did not.
    changed |= place(track, track.drawnAt, material);
    const Drawn drawn{&track, SceneBatch::Mirrored(track.drawnAt), blended};
    const bool still = drawnLastFrame && !changed && lastDrawn_[track.index] == drawn;
    drawn_.push_back(drawn);
    // The box views track.points without copying them, and takes track.index while it still means
    // last frame's position; the next line replaces it. drawn_ and boxes_ grow together, so one
    // index serves both.
    boxes_.push_back({mesh->bounds(), track.points, track.drawnAt, still, track.index});
    track.index = boxes_.size() - 1;
}

bool MovingGeometry::withinHold(const engine::Bounds& local, const glm::mat4& drawn,
                                const glm::mat4& now) const {
    if (views_.empty()) return false;
    const glm::vec2 halfPixels = pixels_ * 0.5f;
    for (const glm::mat4& view : views_) {
        const glm::mat4 from = view * drawn, to = view * now;
        for (const glm::vec3& corner : local.corners()) {
            const glm::vec4 a = from * glm::vec4(corner, 1.0f), b = to * glm::vec4(corner, 1.0f);
            // At or behind the eye the divide by w means nothing, so no movement can be measured
            // and the renderer is not held.
            if (a.w <= 1e-5f || b.w <= 1e-5f) return false;
            // Clip space is 2 wide across the view, hence half the pixels: 0.0004 across 1000
            // pixels is a move of 0.2.
            const glm::vec2 moved = (glm::vec2(b) / b.w - glm::vec2(a) / a.w) * halfPixels;
            if (glm::any(glm::greaterThan(glm::abs(moved), glm::vec2(kHoldPixels)))) return false;
        }
    }
    return true;
}

void MovingGeometry::write(Track& track, const engine::Material& material) {
    const engine::Mesh& mesh = *track.renderer->mesh;
    if (track.written) holes_ += track.vertexCount;
    const bool useColors = material.vertexColors && !mesh.colors.empty();
    const auto object = static_cast<float>(track.slot);
    // Normals, and colours when used, are read by the position's index, so there must be at least
    // as many of them.
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        const engine::VertexColor c = useColors ? mesh.colors[i] : engine::VertexColor{};
        pending_.push_back({mesh.positions[i], mesh.normals[i], {c.r, c.g, c.b, c.a}, object});
    }
    track.points = distinctPoints(mesh);
    track.mesh = track.renderer->mesh;
    track.meshRevision = mesh.revision();
    track.vertexColors = material.vertexColors;
    // Taken before the count grows. pending_ and vertexCount_ grow by the same amount, which keeps
    // pendingFirst() right.
    track.firstVertex = static_cast<std::uint32_t>(vertexCount_);
    track.vertexCount = static_cast<std::uint32_t>(mesh.positions.size());
    track.written = true;
    vertexCount_ += track.vertexCount;
    indicesStale_ = true;
}

std::vector<glm::vec3> MovingGeometry::distinctPoints(const engine::Mesh& mesh) {
    std::vector<glm::vec3> points = mesh.positions;
    const auto before = [](const glm::vec3& a, const glm::vec3& b) {
        return a.x != b.x ? a.x < b.x : a.y != b.y ? a.y < b.y : a.z < b.z;
    };
    // Equal positions must be neighbours for unique to drop them all, so the order compares x,
    // then y, then z.
    std::sort(points.begin(), points.end(), before);
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.size() > kExactPoints) points.clear();
    return points;
}

bool MovingGeometry::place(const Track& track, const glm::mat4& toWorld,
                           const engine::Material& material) {
    // Slot 127 still fits the first row and slot 128 needs a second. The row width is fixed, so
    // growing leaves earlier slots' texels where they were.
    const int rows = static_cast<int>(track.slot / kObjectsPerRow) + 1;
    if (rows > tableRows_) {
        tableRows_ = rows;
        table_.resize(static_cast<std::size_t>(tableRows_) * kObjectsPerRow * kTexelsPerObject);
    }
    std::array<glm::vec4, kTexelsPerObject> row;
    // The inverse transpose keeps normals perpendicular to their surfaces under uneven scaling.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(toWorld)));
    for (int r = 0; r < 3; ++r) {
        // glm indexes by column first, so this gathers one row across the four columns.
        row[r] = {toWorld[0][r], toWorld[1][r], toWorld[2][r], toWorld[3][r]};
        row[3 + r] = {normalMatrix[0][r], normalMatrix[1][r], normalMatrix[2][r], 0.0f};
    }
    row[6] = material.color;
    row[7] = {material.unlit ? 0.0f : 1.0f, material.outline ? 1.0f : 0.0f, 0.0f, 0.0f};
    const auto texel = table_.begin() + static_cast<std::ptrdiff_t>(track.slot) * kTexelsPerObject;
    if (std::equal(row.begin(), row.end(), texel)) return false;
    std::copy(row.begin(), row.end(), texel);
    return true;
}

void MovingGeometry::Finish() {
    for (auto it = tracks_.begin(); it != tracks_.end();) {
        const Track& track = it->second;
        if (frame_ - track.seen <= kForgetFrames && track.renderer) {
            ++it;
            continue;
        }
        holes_ += track.vertexCount;
        freeSlots_.push_back(track.slot);
        it = tracks_.erase(it);
    }
    // The same list in the same order, with no vertices rewritten, gives the same triangles, so
    // indices, spans and revision all stand.
    if (!indicesStale_ && drawn_ == lastDrawn_) return;
    indicesStale_ = false;
    indices_.clear();
    spans_.assign(drawn_.size(), Span{});
    // Two passes put opaque triangles first, while spans_ stays in the order of adding. With 30
    // opaque and 6 blended indices, opaqueCount_ is 30 and the blended spans start there.
    for (bool blended : {false, true}) {
        if (blended) opaqueCount_ = indices_.size();
        for (std::size_t i = 0; i < drawn_.size(); ++i) {
            const Drawn& d = drawn_[i];
            if (d.blended != blended) continue;
            const auto first = static_cast<std::uint32_t>(indices_.size());
            SceneBatch::AppendIndices(*d.track->mesh, d.track->firstVertex, d.mirrored, indices_);
            spans_[i] = {first, static_cast<std::uint32_t>(indices_.size()) - first, blended};
        }
    }
    ++indicesRevision_;
}

// Moves no vertices: it marks each track unwritten, and Add writes it again when it is next drawn.
// Counts go to zero so that a track dropped before then adds no holes. Slots stay as they are.
void MovingGeometry::compact() {
    pending_.clear();
    vertexCount_ = 0;
    holes_ = 0;
    for (auto& [key, track] : tracks_) {
        track.written = false;
        track.vertexCount = 0;
    }
    ++generation_;
    indicesStale_ = true;
}

}  // namespace platform
