// Image geometry: fills show the right share of the sprite from the right origin, radial fills
// sweep from their origin, and 9-sliced margins keep their size.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ImageMesher.h"

using namespace platform;
using engine::FillMethod;

namespace {

const engine::Rect kRect{{-100, -50}, {200, 100}};
const glm::vec4 kUv{0, 0, 1, 1};

float area(const UiGeometry& g) {
    float total = 0.0f;
    for (std::size_t t = 0; t + 2 < g.indices.size(); t += 3) {
        const glm::vec2 a = g.points[g.indices[t]].position,
                        b = g.points[g.indices[t + 1]].position,
                        c = g.points[g.indices[t + 2]].position;
        total += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return total;
}

bool covers(const UiGeometry& g, glm::vec2 p) {
    for (std::size_t t = 0; t + 2 < g.indices.size(); t += 3) {
        const glm::vec2 a = g.points[g.indices[t]].position,
                        b = g.points[g.indices[t + 1]].position,
                        c = g.points[g.indices[t + 2]].position;
        auto side = [](glm::vec2 u, glm::vec2 v, glm::vec2 w) {
            return (v.x - u.x) * (w.y - u.y) - (w.x - u.x) * (v.y - u.y);
        };
        const float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
        if ((d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0)) return true;
    }
    return false;
}

}  // namespace

TEST(ImageMesher, FillsShowTheirShareFromTheirOrigin) {
    struct Case {
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        glm::vec2 shown, hidden;  // a point inside the fill, one outside it
    };
    const Case cases[] = {
        {FillMethod::Horizontal, 0, true, 0.25f, {-90, 0}, {90, 0}},
        {FillMethod::Horizontal, 1, true, 0.25f, {90, 0}, {-90, 0}},
        {FillMethod::Vertical, 0, true, 0.3f, {0, -40}, {0, 40}},
        {FillMethod::Radial360, 2, true, 0.25f, {50, 30}, {-50, 30}},   // top, towards the right
        {FillMethod::Radial360, 2, false, 0.25f, {-50, 30}, {50, 30}},  // top, towards the left
        {FillMethod::Radial360, 0, true, 0.5f, {-50, 0}, {50, 0}},      // bottom, up the left
        {FillMethod::Radial360, 1, false, 0.625f, {0, 40}, {20, -40}},  // right, up and round
    };
    for (const Case& c : cases) {
        UiGeometry g;
        ImageMesher::Filled(kRect, kUv, c.method, c.origin, c.clockwise, c.amount, g);
        // Radial fills go by angle; at these amounts the swept share of the rect is the same.
        EXPECT_NEAR(area(g), c.amount * 200 * 100, 1.0f) << static_cast<int>(c.method) << c.origin;
        EXPECT_TRUE(covers(g, c.shown)) << static_cast<int>(c.method) << " origin " << c.origin;
        EXPECT_FALSE(covers(g, c.hidden)) << static_cast<int>(c.method) << " origin " << c.origin;
        // Texture coordinates follow the positions across the whole rect.
        for (const auto& p : g.points) EXPECT_NEAR(p.uv.x, (p.position.x + 100) / 200, 1e-5f);
    }
    UiGeometry none, full;
    ImageMesher::Filled(kRect, kUv, FillMethod::Radial360, 0, true, 0.0f, none);
    ImageMesher::Filled(kRect, kUv, FillMethod::Radial360, 0, true, 1.0f, full);
    EXPECT_TRUE(none.indices.empty());
    EXPECT_NEAR(area(full), 200 * 100, 1e-3f);
}

TEST(ImageMesher, SlicedMarginsKeepTheirSize) {
    // A 96-pixel sprite with 32-pixel margins over a 300 x 100 rect.
    UiGeometry g;
    ImageMesher::Sliced({{0, 0}, {300, 100}}, kUv, {96, 96}, glm::vec4(32), g);
    EXPECT_EQ(g.indices.size(), 9u * 6u);
    EXPECT_NEAR(area(g), 300 * 100, 1e-2f);
    // The corner piece is 32 x 32 and shows the sprite's corner third.
    bool corner = false;
    for (const auto& p : g.points)
        if (p.position == glm::vec2(32, 32)) corner = std::abs(p.uv.x - 1.0f / 3.0f) < 1e-5f;
    EXPECT_TRUE(corner);
    // A rect thinner than both margins shrinks them together instead of folding over.
    UiGeometry thin;
    ImageMesher::Sliced({{0, 0}, {300, 40}}, kUv, {96, 96}, glm::vec4(32), thin);
    EXPECT_NEAR(area(thin), 300 * 40, 1e-2f);
}

TEST(ImageMesher, PreserveAspectFitsInsideByThePivot) {
    const engine::Rect r =
        ImageMesher::PreserveAspect({{0, 0}, {200, 100}}, {50, 50}, {0.5f, 0.5f});
    EXPECT_EQ(r.size, glm::vec2(100, 100));
    EXPECT_EQ(r.position, glm::vec2(50, 0));
}
