/*
 * Works out which pixels of a pass to redraw by comparing where moving renderers lie with the
 * rectangles kept from the last update. Update projects every box through Cover, pairs the still
 * ones with their old rectangles, then adds either everything or the old and new places of the
 * rest. The rectangles are computed even when all is damaged, because the next update compares
 * against them.
 */
#include "platform/PassDamage.h"

#include <cmath>

namespace platform {

namespace {

// Rasterizing reaches a pixel past a shape's edge, and linear filtering one more.
constexpr float kRasterMargin = 2.0f;

}  // namespace

// In a 100 x 100 viewport at the origin with margin 2, points spanning -0.5 to 0.5 both ways give
// {23, 23, 54, 54}. Without points the bounds stay inverted and the result is empty.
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
    // Clamping comes before the margin, so the result may reach past the viewport by the margin.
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
    const MovingGeometry& moving = batch.moving();
    // A renderer drawn as it was last frame lies where it lay, and its pixels are as they were.
    const bool lastFrameKnown = frame_ + 1 == moving.frame();
    still_.clear();
    lastStill_.assign(lastRects_.size(), false);
    for (const MovingGeometry::PlacedBox& box : moving.boxes()) {
        const glm::mat4 toClip = key.viewProj * box.toWorld;
        glm::ivec4 rect = Cover(box.local.corners(), toClip, key.viewport, margin);
        // In a 1000 x 1000 pass the limit is 5000 pixels: a 100 x 60 box is measured again by its
        // points, a 50 x 50 one is not.
        if (!box.points.empty() &&
            static_cast<float>(rect.z) * static_cast<float>(rect.w) > kClosePlacingShare * passArea)
            rect = Cover(box.points, toClip, key.viewport, margin);
        rects_.push_back(rect);
        const bool still = lastFrameKnown && box.still && box.lastIndex < lastRects_.size();
        still_.push_back(still);
        if (still) lastStill_[box.lastIndex] = true;
    }
    if (!known_ || !(key == key_)) {
        damage.AddAll();
    } else {
        // An old rectangle left unmarked belongs to a renderer that changed or is gone, and what
        // it covered must be redrawn.
        for (std::size_t i = 0; i < lastRects_.size(); ++i)
            if (!lastStill_[i]) damage.Add(lastRects_[i]);
        for (std::size_t i = 0; i < rects_.size(); ++i)
            if (!still_[i]) damage.Add(rects_[i]);
        for (const Triangle& t : shadows)
            damage.Add(Cover(t, key.viewProj, key.viewport, kRasterMargin));
        for (const engine::Bounds& b : batch.settled().changedBounds())
            damage.Add(Cover(b.corners(), key.viewProj, key.viewport, margin));
    }
    key_ = key;
    known_ = true;
    frame_ = moving.frame();
    // Comes last, since the loops above need the old rectangles; movingRects() then returns this
    // frame's.
    lastRects_.swap(rects_);
}

}  // namespace platform
