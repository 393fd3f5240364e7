/*
 * Collects geometry into one vertex and index list and records which index ranges can be drawn
 * together. A range that has no extra texture yet takes the first one that comes: a sprite,
 * texture 7 and a glyph share a range, and texture 9 then opens another. Drawing order is kept
 * because geometry is only appended.
 */
#include "platform/UiBatch.h"

#include <algorithm>
#include <cmath>

namespace platform {

void UiBatch::Clear() {
    vertices_.clear();
    indices_.clear();
    ranges_.clear();
}

namespace {

// Whether the points, mapped to UI world space, all lie on one side of the clip.
bool WhollyOutside(const UiGeometry& geometry, const glm::mat3& toWorld, const engine::Rect& clip) {
    // Starting from infinities lets the first point set both corners. The test uses the bounding
    // box, so turned geometry that merely comes near the clip may be kept.
    glm::vec2 lo(INFINITY);
    glm::vec2 hi(-INFINITY);
    for (const UiGeometry::Point& p : geometry.points) {
        const glm::vec2 w(toWorld * glm::vec3(p.position, 1.0f));
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
    }
    return glm::any(glm::greaterThanEqual(lo, clip.max())) ||
           glm::any(glm::lessThanEqual(hi, clip.min()));
}

}  // namespace

void UiBatch::Add(const UiGeometry& geometry, const glm::mat3& toWorld, glm::vec4 color,
                  Source source, GLuint extraTexture, const std::optional<engine::Rect>& clip) {
    // Leaving before a range is opened keeps empty ranges out of the list.
    if (geometry.indices.empty() || color.a <= 0.0f) return;
    if (clip && WhollyOutside(geometry, toWorld, *clip)) return;
    const GLuint extra = source == Source::Extra ? extraTexture : 0;
    // Sprites and glyphs go with whatever extra texture is bound; only a new one splits, or a
    // new clip.
    if (ranges_.empty() || ranges_.back().clip != clip ||
        (extra != 0 && ranges_.back().extra != 0 && ranges_.back().extra != extra))
        ranges_.push_back({indices_.size(), 0, extra, clip});
    else if (extra != 0 && ranges_.back().extra == 0)
        ranges_.back().extra = extra;
    // Adding a half rounds to the nearest byte: 0.5 gives 128.
    auto byte = [](float v) {
        return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    const std::array<std::uint8_t, 4> c{byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
    const std::array<std::uint8_t, 4> params{static_cast<std::uint8_t>(source), 0, 0, 0};
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    for (const UiGeometry::Point& p : geometry.points) {
        const glm::vec3 w = toWorld * glm::vec3(p.position, 1.0f);
        vertices_.push_back({glm::vec3(w.x, w.y, 0.0f), p.uv, c, params});
    }
    // Indices count from the geometry's own first point, so they are shifted past the vertices
    // already here.
    for (std::uint32_t i : geometry.indices) indices_.push_back(base + i);
    ranges_.back().count = indices_.size() - ranges_.back().first;
}

}  // namespace platform
