/*
 * Moves mesh renderers between being batched by the caller and being drawn from a kept vertex
 * store. Offer compares a renderer's signature with the one in its track and, after enough equal
 * frames, settle appends its vertices to pending_. A renderer that leaves only adds to holes_;
 * Begin compacts the store once holes are more than half of it. Finish drops the tracks not
 * offered since Begin, then rebuilds indices_ and changedBounds_ if the drawn list or a kept place
 * changed.
 */
#include "platform/SettledGeometry.h"

#include <algorithm>
#include <functional>

#include "engine/core/GameObject.h"
#include "platform/SceneBatch.h"

namespace platform {

SettledGeometry::Signature SettledGeometry::signatureOf(const engine::MeshRenderer& renderer,
                                                        const engine::Material& material) {
    // The material's values are copied beside its address, since a material edited in place keeps
    // its address.
    Signature s;
    s.worldVersion = renderer.transform().worldVersion();
    s.mesh = renderer.mesh.get();
    s.meshRevision = renderer.mesh ? renderer.mesh->revision() : 0;
    s.material = &material;
    s.color = material.color;
    s.unlit = material.unlit;
    s.vertexColors = material.vertexColors;
    s.outline = material.outline;
    return s;
}

void SettledGeometry::Begin() {
    ++frame_;
    settledThisFrame_ = 0;
    // Taken before compact() can raise indicesRevision_, so Finish sees the rise and rebuilds the
    // list even when the same tracks are drawn.
    revisionAtBegin_ = indicesRevision_;
    drawn_.swap(lastDrawn_);
    drawn_.clear();
    changedBounds_.clear();
    // With 1000 vertices kept, 500 holes are left alone and 501 compact the store.
    if (holes_ * 2 > vertexCount_) compact();
}

bool SettledGeometry::Offer(engine::MeshRenderer& renderer, const glm::mat4& toWorld,
                            const engine::Material& material, bool visible) {
    Track& track = tracks_[&renderer];
    // The key is only an address, which a later renderer may reuse, so the Ref is compared too and
    // a mismatch starts a fresh track.
    if (track.renderer.get() != &renderer) {
        if (track.settled) unsettle(track);
        track = Track{};
        track.renderer = engine::Ref<engine::MeshRenderer>(renderer);
    }
    track.seen = frame_;
    const Signature now = signatureOf(renderer, material);
    // A fresh track's signature has no material, so its first offer ends here; 30 equal offers
    // must follow, and the 31st is the earliest that settles.
    if (!(now == track.signature)) {
        if (track.settled) unsettle(track);
        track.signature = now;
        track.stillFrames = 0;
        return false;
    }
    if (visible) track.lastVisible = frame_;
    if (!track.settled) {
        track.stillFrames = std::min(track.stillFrames + 1, kSettleFrames);
        // What no camera sees is not kept; it settles once it comes into view.
        if (track.stillFrames < kSettleFrames || !visible || material.color.a < 0.999f)
            return false;
        if (!renderer.mesh || !renderer.mesh->Valid()) return false;  // batching leaves it out
        const std::size_t vertices = renderer.mesh->vertexCount();
        // The first mesh of a frame passes whatever its size, or one above the limit could not
        // settle at all. After 10000 vertices, a mesh of 7000 waits, as 17000 exceeds 16384.
        if (settledThisFrame_ > 0 && settledThisFrame_ + vertices > kSettleVerticesPerFrame)
            return false;
        settledThisFrame_ += vertices;
        settle(track, toWorld, material);
    } else if (frame_ - track.lastVisible > kOutOfViewFrames) {
        // stillFrames stays at its limit, so an unchanged renderer can settle again on the first
        // frame it is back in view.
        unsettle(track);
        return false;
    }
    if (visible) drawn_.push_back({&track, track.bounds});
    return true;
}

void SettledGeometry::Finish() {
    for (auto it = tracks_.begin(); it != tracks_.end();) {
        if (it->second.seen == frame_) {
            ++it;
            continue;
        }
        if (it->second.settled) unsettle(it->second);
        it = tracks_.erase(it);
    }
    // The list is made again only when what it holds changed.
    if (drawn_ == lastDrawn_ && indicesRevision_ == revisionAtBegin_) return;
    indices_.clear();
    for (const Drawn& d : drawn_)
        SceneBatch::AppendIndices(*d.track->renderer->mesh, d.track->firstVertex, d.track->mirrored,
                                  indices_);
    ++indicesRevision_;
    findChanges();
}

void SettledGeometry::findChanges() {
    // Sorted by track, the two lists are walked side by side: a track in one only, or in both
    // with other bounds, changed.
    const auto byPlace = [](const Drawn& a, const Drawn& b) {
        return std::less<const Track*>()(a.track, b.track);
    };
    // Copies are sorted because drawn_ must keep the order of the offers: Finish compares it with
    // the next frame's list element by element.
    std::vector<Drawn> now = drawn_, before = lastDrawn_;
    std::sort(now.begin(), now.end(), byPlace);
    std::sort(before.begin(), before.end(), byPlace);
    std::size_t i = 0, j = 0;
    while (i < now.size() || j < before.size()) {
        if (j == before.size() || (i < now.size() && byPlace(now[i], before[j]))) {
            changedBounds_.push_back(now[i++].bounds);
        } else if (i == now.size() || byPlace(before[j], now[i])) {
            changedBounds_.push_back(before[j++].bounds);
        } else {
            if (!(now[i] == before[j])) {
                changedBounds_.push_back(now[i].bounds);
                changedBounds_.push_back(before[j].bounds);
            }
            ++i;
            ++j;
        }
    }
}

void SettledGeometry::settle(Track& track, const glm::mat4& toWorld,
                             const engine::Material& material) {
    const std::size_t before = pending_.size();
    SceneBatch::AppendVertices({track.renderer->mesh.get(), &material, toWorld}, pending_);
    // Read before vertexCount_ grows: with 1000 vertices kept, a mesh of 24 starts at 1000 and the
    // store ends at 1024.
    track.firstVertex = static_cast<std::uint32_t>(vertexCount_);
    track.vertexCount = static_cast<std::uint32_t>(pending_.size() - before);
    track.mirrored = SceneBatch::Mirrored(toWorld);
    track.bounds = track.renderer->mesh->bounds().Transformed(toWorld);
    vertexCount_ += track.vertexCount;
    track.settled = true;
    ++settledCount_;
}

void SettledGeometry::unsettle(Track& track) {
    holes_ += track.vertexCount;
    track.vertexCount = 0;
    track.settled = false;
    --settledCount_;
    // The frame's list may hold the track's triangles no more.
    ++indicesRevision_;
}

void SettledGeometry::compact() {
    // Every renderer starts afresh at its next offer: still ones settle again at once.
    pending_.clear();
    // Zeroed together with pending_, so that pendingFirst() is 0 and the new generation is written
    // from the start.
    vertexCount_ = 0;
    holes_ = 0;
    for (auto& [key, track] : tracks_) {
        if (!track.settled) continue;
        track.settled = false;
        track.vertexCount = 0;
        --settledCount_;
    }
    ++generation_;
    ++indicesRevision_;
}

}  // namespace platform
