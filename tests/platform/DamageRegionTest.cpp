// The parts of a frame to redraw: disjoint rectangles that hold every pixel asked for, inside the
// target, few of them, and the whole target once they cover most of it.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/DamageRegion.h"

using platform::DamageRegion;

namespace {

constexpr glm::ivec4 kBounds{0, 0, 64, 48};

// How many of the region's rectangles hold each pixel of the bounds.
std::vector<int> coverage(const DamageRegion& region) {
    std::vector<int> count(kBounds.z * kBounds.w, 0);
    for (const glm::ivec4& r : region.rects())
        for (int y = r.y; y < r.y + r.w; ++y)
            for (int x = r.x; x < r.x + r.z; ++x) {
                EXPECT_TRUE(x >= 0 && y >= 0 && x < kBounds.z && y < kBounds.w)
                    << "a rectangle leaves the bounds at " << x << ", " << y;
                if (x >= 0 && y >= 0 && x < kBounds.z && y < kBounds.w) ++count[y * kBounds.z + x];
            }
    return count;
}

bool inside(const glm::ivec4& r, int x, int y) {
    return x >= r.x && y >= r.y && x < r.x + r.z && y < r.y + r.w;
}

}  // namespace

TEST(DamageRegion, HoldsEveryPixelAskedForExactlyOnce) {
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        DamageRegion region;
        region.Reset(kBounds);
        std::vector<glm::ivec4> asked;
        const int n = 1 + static_cast<int>(random() % 6);
        for (int i = 0; i < n; ++i) {
            // Some rectangles reach past the bounds; a few are empty.
            const glm::ivec4 r{static_cast<int>(random() % 72) - 4,
                               static_cast<int>(random() % 56) - 4, static_cast<int>(random() % 14),
                               static_cast<int>(random() % 12)};
            asked.push_back(r);
            region.Add(r);
        }
        if (region.whole()) continue;
        ASSERT_LE(region.rects().size(), DamageRegion::kMaxRects);
        const std::vector<int> count = coverage(region);
        for (int y = 0; y < kBounds.w; ++y)
            for (int x = 0; x < kBounds.z; ++x) {
                bool wanted = false;
                for (const glm::ivec4& r : asked) wanted = wanted || inside(r, x, y);
                const int held = count[y * kBounds.z + x];
                ASSERT_LE(held, 1) << "rectangles overlap at " << x << ", " << y;
                if (wanted) {
                    ASSERT_EQ(held, 1) << "round " << round << ": lost " << x << ", " << y;
                }
            }
    }
}

TEST(DamageRegion, FarRectanglesStayApartAndCloseOnesAreDrawnAsOne) {
    DamageRegion region;
    region.Reset({0, 0, 1000, 1000});
    region.Add({0, 0, 10, 10});
    region.Add({500, 500, 10, 10});
    ASSERT_EQ(region.rects().size(), 2u);
    EXPECT_NEAR(region.share(), 200.0f / 1e6f, 1e-9f) << "nothing but what was asked";
    // Overlapping: only what the first leaves is added (and the two pieces make one box).
    region.Add({5, 0, 10, 10});
    EXPECT_NEAR(region.share(), 250.0f / 1e6f, 1e-9f);
    // A rectangle whose box with another adds less than a hundredth of the target joins it.
    region.Add({520, 500, 10, 10});
    EXPECT_NEAR(region.share(), (150.0f + 300.0f) / 1e6f, 1e-9f);
    const std::vector<glm::ivec4> expected{{0, 0, 15, 10}, {500, 500, 30, 10}};
    EXPECT_EQ(region.rects(), expected);
}

TEST(DamageRegion, ManyRectanglesMergeIntoFewThatStillHoldThem) {
    DamageRegion region;
    region.Reset(kBounds);
    std::vector<glm::ivec4> asked;
    for (int y = 0; y < 48; y += 8)
        for (int x = 0; x < 64; x += 16) asked.push_back({x, y, 2, 2});
    for (const glm::ivec4& r : asked) region.Add(r);
    ASSERT_FALSE(region.whole()) << "24 small dots cover little";
    EXPECT_LE(region.rects().size(), DamageRegion::kMaxRects);
    const std::vector<int> count = coverage(region);
    for (const glm::ivec4& r : asked) EXPECT_EQ(count[r.y * kBounds.z + r.x], 1);
    for (int held : count) EXPECT_LE(held, 1);
}

TEST(DamageRegion, BecomesTheWholeTargetOnceItCoversMostOfIt) {
    DamageRegion region;
    region.Reset(kBounds);
    EXPECT_TRUE(region.empty());
    region.Add({0, 0, 64, 20});
    EXPECT_FALSE(region.whole());
    EXPECT_NEAR(region.share(), 20.0f / 48.0f, 1e-6f);
    region.Add({0, 20, 64, 12});
    EXPECT_TRUE(region.whole()) << "two thirds of the target";
    ASSERT_EQ(region.rects().size(), 1u);
    EXPECT_EQ(region.rects()[0], kBounds);
    EXPECT_FLOAT_EQ(region.share(), 1.0f);

    DamageRegion other;
    other.Reset(kBounds);
    other.Add({1, 1, 2, 2});
    other.Add(region);
    EXPECT_TRUE(other.whole()) << "a whole region added makes the other whole";
    other.Reset(kBounds);
    EXPECT_TRUE(other.empty()) << "a reset starts empty";
}
