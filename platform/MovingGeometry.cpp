#include "platform/MovingGeometry.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "platform/SceneBatch.h"

namespace platform {

void MovingGeometry::Begin() {
    ++frame_;
    drawn_.swap(lastDrawn_);
    drawn_.clear();
    boxes_.clear();
    // Vertices of renderers that left or changed are holes; past half the store, start afresh.
    if (holes_ > 0 && holes_ * 2 > vertexCount_) compact();
}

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
        const std::uint32_t slot = fresh ? takeSlot() : track.slot;
        track = Track{};
        track.renderer = engine::Ref<engine::MeshRenderer>(renderer);
        track.slot = slot;
    }
    track.seen = frame_;
    const bool vertexColors = material.vertexColors;
    if (!track.written || track.mesh.get() != mesh || track.meshRevision != mesh->revision() ||
        track.vertexColors != vertexColors)
        write(track, material);
    place(track, toWorld, material);
    drawn_.push_back({&track, SceneBatch::Mirrored(toWorld), blended});
    boxes_.push_back({mesh->bounds(), track.points, toWorld});
}

void MovingGeometry::write(Track& track, const engine::Material& material) {
    const engine::Mesh& mesh = *track.renderer->mesh;
    if (track.written) holes_ += track.vertexCount;
    const bool useColors = material.vertexColors && !mesh.colors.empty();
    const auto object = static_cast<float>(track.slot);
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        const engine::VertexColor c = useColors ? mesh.colors[i] : engine::VertexColor{};
        pending_.push_back({mesh.positions[i], mesh.normals[i], {c.r, c.g, c.b, c.a}, object});
    }
    track.points = distinctPoints(mesh);
    track.mesh = track.renderer->mesh;
    track.meshRevision = mesh.revision();
    track.vertexColors = material.vertexColors;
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
    std::sort(points.begin(), points.end(), before);
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.size() > kExactPoints) points.clear();
    return points;
}

void MovingGeometry::place(const Track& track, const glm::mat4& toWorld,
                           const engine::Material& material) {
    const int rows = static_cast<int>(track.slot / kObjectsPerRow) + 1;
    if (rows > tableRows_) {
        tableRows_ = rows;
        table_.resize(static_cast<std::size_t>(tableRows_) * kObjectsPerRow * kTexelsPerObject);
    }
    glm::vec4* texel = &table_[static_cast<std::size_t>(track.slot) * kTexelsPerObject];
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(toWorld)));
    for (int r = 0; r < 3; ++r) {
        texel[r] = {toWorld[0][r], toWorld[1][r], toWorld[2][r], toWorld[3][r]};
        texel[3 + r] = {normalMatrix[0][r], normalMatrix[1][r], normalMatrix[2][r], 0.0f};
    }
    texel[6] = material.color;
    texel[7] = {material.unlit ? 0.0f : 1.0f, material.outline ? 1.0f : 0.0f, 0.0f, 0.0f};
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
    if (!indicesStale_ && drawn_ == lastDrawn_) return;
    indicesStale_ = false;
    indices_.clear();
    spans_.assign(drawn_.size(), Span{});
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
