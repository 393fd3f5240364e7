#include "platform/PassDamage.h"

#include <cmath>

namespace platform {

namespace {

std::array<glm::vec3, 8> cornersOf(const engine::Bounds& b) {
    std::array<glm::vec3, 8> corners;
    for (int i = 0; i < 8; ++i)
        corners[static_cast<std::size_t>(i)] = {
            i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y, i & 4 ? b.max.z : b.min.z};
    return corners;
}

// Rasterizing reaches a pixel past a shape's edge, and linear filtering one more.
constexpr float kRasterMargin = 2.0f;

}  // namespace

glm::ivec4 PassDamage::Cover(std::span<const glm::vec3> points, const glm::mat4& toClip,
                             const glm::ivec4& viewport, float margin) {
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (const glm::vec3& c : points) {
        const glm::vec4 clip = toClip * glm::vec4(c, 1.0f);
        if (clip.w <= 1e-5f) return viewport;
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        lo = glm::min(lo, ndc);
        hi = glm::max(hi, ndc);
    }
    // Far outside the view: nothing of it shows (and the pixels would overflow).
    if (glm::any(glm::lessThan(hi, glm::vec2(-1.0f))) ||
        glm::any(glm::greaterThan(lo, glm::vec2(1.0f))))
        return {0, 0, 0, 0};
    lo = glm::max(lo, glm::vec2(-1.0f));
    hi = glm::min(hi, glm::vec2(1.0f));
    const glm::vec2 origin(viewport.x, viewport.y), size(viewport.z, viewport.w);
    const glm::vec2 a = glm::floor(origin + (lo * 0.5f + 0.5f) * size - margin);
    const glm::vec2 b = glm::ceil(origin + (hi * 0.5f + 0.5f) * size + margin);
    return {glm::ivec2(a), glm::ivec2(b) - glm::ivec2(a)};
}

void PassDamage::Update(const Key& key, const SceneBatch& batch,
                        const std::vector<Triangle>& shadows, DamageRegion& damage) {
    const float margin = kRasterMargin + (key.outlined ? key.outlineReach : 0.0f);
    rects_.clear();
    const float passArea = static_cast<float>(key.viewport.z) * static_cast<float>(key.viewport.w);
    for (const MovingGeometry::PlacedBox& box : batch.moving().boxes()) {
        const glm::mat4 toClip = key.viewProj * box.toWorld;
        glm::ivec4 rect = Cover(cornersOf(box.local), toClip, key.viewport, margin);
        if (!box.points.empty() &&
            static_cast<float>(rect.z) * static_cast<float>(rect.w) > kClosePlacingShare * passArea)
            rect = Cover(box.points, toClip, key.viewport, margin);
        rects_.push_back(rect);
    }
    if (!known_ || !(key == key_)) {
        damage.AddAll();
    } else {
        for (const glm::ivec4& r : lastRects_) damage.Add(r);
        for (const glm::ivec4& r : rects_) damage.Add(r);
        for (const Triangle& t : shadows)
            damage.Add(Cover(t, key.viewProj, key.viewport, kRasterMargin));
        for (const engine::Bounds& b : batch.settled().changedBounds())
            damage.Add(Cover(cornersOf(b), key.viewProj, key.viewport, margin));
    }
    key_ = key;
    known_ = true;
    lastRects_.swap(rects_);
}

}  // namespace platform
