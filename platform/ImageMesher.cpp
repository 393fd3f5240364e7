/*
 * Turns a UI image into textured quads or a fan, appended to the caller's UiGeometry. Positions
 * and texture coordinates are cut by the same fractions, so a partly filled image is cropped, not
 * squeezed. Sliced gets its margins from MarginScale, and Filled passes full images to Simple and
 * round sweeps to radial. PreserveAspect adds no geometry; it only returns a smaller rect to draw
 * in.
 */
#include "platform/ImageMesher.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <vector>

namespace platform {

namespace {

// The point of the rect at fractions f, with its texture coordinate.
UiGeometry::Point at(const engine::Rect& r, glm::vec4 uv, glm::vec2 f) {
    return {r.position + f * r.size, glm::mix(glm::vec2(uv.x, uv.y), glm::vec2(uv.z, uv.w), f)};
}

// Where the ray from the centre at `angle` leaves the unit square, as fractions 0..1.
glm::vec2 squareEdge(float angle) {
    const glm::vec2 d{std::cos(angle), std::sin(angle)};
    // Scales the direction until its longer component is 0.5: angle 0 gives (1, 0.5) and 45
    // degrees gives (1, 1). The longer component is at least about 0.7, so the division is sound.
    return glm::vec2(0.5f) + d * (0.5f / std::max(std::abs(d.x), std::abs(d.y)));
}

}  // namespace

void ImageMesher::Simple(const engine::Rect& rect, glm::vec4 uv, UiGeometry& out) {
    out.AddQuad(rect.min(), rect.max(), {uv.x, uv.y}, {uv.z, uv.w});
}

glm::vec2 ImageMesher::MarginScale(const engine::Rect& rect, glm::vec4 border, bool fitHeight) {
    float k = 1.0f;
    // Makes the lower and upper margins fill the height exactly: a height of 30 with margins 20
    // and 40 gives k = 0.5.
    if (fitHeight && border.y + border.w > 0.0f) k = rect.size.y / (border.y + border.w);
    const glm::vec4 m = border * k;
    // Margins wider than the rect shrink together: 20 + 20 in a width of 30 gives 0.75. The test
    // above 0 avoids dividing by an empty margin.
    const float sx = m.x + m.z > rect.size.x && m.x + m.z > 0 ? rect.size.x / (m.x + m.z) : 1.0f;
    const float sy = m.y + m.w > rect.size.y && m.y + m.w > 0 ? rect.size.y / (m.y + m.w) : 1.0f;
    return {k * sx, k * sy};
}

void ImageMesher::Sliced(const engine::Rect& rect, glm::vec4 uv, glm::vec2 spritePixels,
                         glm::vec4 border, UiGeometry& out, bool fitHeight) {
    const glm::vec2 scale = MarginScale(rect, border, fitHeight);
    // Doubling the vec2 yields (x, y, x, y), matching the border's order of left, lower, right,
    // upper.
    const glm::vec4 m = border * glm::vec4(scale, scale);
    const std::array<float, 4> xs{rect.min().x, rect.min().x + m.x, rect.max().x - m.z,
                                  rect.max().x};
    const std::array<float, 4> ys{rect.min().y, rect.min().y + m.y, rect.max().y - m.w,
                                  rect.max().y};
    const glm::vec2 texel =
        glm::vec2(uv.z - uv.x, uv.w - uv.y) / glm::max(spritePixels, glm::vec2(1));
    // The unscaled border is used here, so a shrunken corner still shows its whole part of the
    // sprite. For 100 pixels over 0..1 with borders of 20 the cuts are 0, 0.2, 0.8 and 1.
    const std::array<float, 4> us{uv.x, uv.x + border.x * texel.x, uv.z - border.z * texel.x, uv.z};
    const std::array<float, 4> vs{uv.y, uv.y + border.y * texel.y, uv.w - border.w * texel.y, uv.w};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Zero borders, or margins that meet, leave empty columns or rows; with no border at
            // all just the middle quad remains.
            if (xs[i + 1] - xs[i] <= 0.0f || ys[j + 1] - ys[j] <= 0.0f) continue;
            out.AddQuad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]},
                        {us[i + 1], vs[j + 1]});
        }
}

void ImageMesher::Filled(const engine::Rect& rect, glm::vec4 uv, engine::FillMethod method,
                         int origin, bool clockwise, float amount, UiGeometry& out) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    // This comes before the test for 0, so None draws the whole image whatever the amount.
    if (method == engine::FillMethod::None || amount >= 1.0f) return Simple(rect, uv, out);
    if (amount <= 0.0f) return;
    if (method == engine::FillMethod::Radial360)
        return radial(rect, uv, origin, clockwise, amount, out);
    const int axis = method == engine::FillMethod::Horizontal ? 0 : 1;
    glm::vec2 lo{0.0f}, hi{1.0f};
    if (origin == 0)
        hi[axis] = amount;  // from the left or the bottom
    else
        lo[axis] = 1.0f - amount;
    // Horizontal from origin 1 at 0.25 has lo.x = 0.75: the right quarter of the rect with the
    // right quarter of the picture.
    const UiGeometry::Point a = at(rect, uv, lo), b = at(rect, uv, hi);
    out.AddQuad(a.position, b.position, a.uv, b.uv);
}

void ImageMesher::radial(const engine::Rect& rect, glm::vec4 uv, int origin, bool clockwise,
                         float amount, UiGeometry& out) {
    // Origins: 0 bottom, 1 right, 2 top, 3 left; the sweep starts pointing there.
    static constexpr std::array<float, 4> kStart{-0.5f, 0.0f, 0.5f, 1.0f};  // in units of pi
    const float start =
        kStart[static_cast<std::size_t>(std::clamp(origin, 0, 3))] * glm::pi<float>();
    // Angles grow counterclockwise, so a clockwise sweep is negative.
    const float sweep = amount * glm::two_pi<float>() * (clockwise ? -1.0f : 1.0f);
    std::vector<float> angles{0.0f};
    // The square's corners inside the sweep keep the fill's outline on the rect's edge.
    for (int k = 0; k < 4; ++k) {
        const float corner = glm::quarter_pi<float>() * static_cast<float>(2 * k + 1) - start;
        // fmod keeps the sign of its first argument, so a negative remainder is lifted by a full
        // turn to give the distance along the sweep. From the bottom, counterclockwise at 0.25,
        // the corners lie at 135, 225, 315 and 45 degrees, and only 45 falls inside the sweep of
        // 90.
        float rel = std::fmod(clockwise ? -corner : corner, glm::two_pi<float>());
        if (rel < 0.0f) rel += glm::two_pi<float>();
        // Strict comparisons leave out a corner lying on either end, which is in the list already.
        if (rel > 0.0f && rel < std::abs(sweep)) angles.push_back(clockwise ? -rel : rel);
    }
    angles.push_back(sweep);
    // The corners are found in a fixed order, not in sweep order, and the fan needs its outline in
    // sequence.
    std::sort(angles.begin(), angles.end(),
              [clockwise](float a, float b) { return clockwise ? a > b : a < b; });
    std::vector<UiGeometry::Point> fan{at(rect, uv, glm::vec2(0.5f))};
    for (float a : angles) fan.push_back(at(rect, uv, squareEdge(start + a)));
    // The fan winds with the sweep; the batch draws without culling, so either way shows.
    out.AddFan(fan);
}

engine::Rect ImageMesher::PreserveAspect(const engine::Rect& rect, glm::vec2 spriteSize,
                                         glm::vec2 pivot) {
    // An empty size has no aspect to divide by, so the rect comes back unchanged.
    if (spriteSize.x <= 0 || spriteSize.y <= 0 || rect.size.x <= 0 || rect.size.y <= 0) return rect;
    const float spriteAspect = spriteSize.x / spriteSize.y;
    glm::vec2 size = rect.size;
    if (size.x / size.y > spriteAspect)
        size.x = size.y * spriteAspect;
    else
        size.y = size.x / spriteAspect;
    // The pivot shares out the spare room: a square sprite in 200 by 100 becomes 100 by 100, moved
    // 50 along x for a pivot of 0.5.
    return {rect.position + (rect.size - size) * pivot, size};
}

}  // namespace platform
