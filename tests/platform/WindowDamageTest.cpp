// What the window's back buffer lacks of the frame, by how old the buffer is.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/WindowDamage.h"

namespace {

const glm::ivec4 kBounds{0, 0, 1000, 1000};

// A small damage on the diagonal, far enough from the others not to be merged with them.
platform::DamageRegion damageAt(int x) {
    platform::DamageRegion d;
    d.Reset(kBounds);
    d.Add({x, x, 5, 5});
    return d;
}

// The x of each rectangle's left edge; -1 alone for the whole frame.
std::vector<int> lefts(const platform::DamageRegion& d) {
    if (d.whole()) return {-1};
    std::vector<int> xs;
    for (const glm::ivec4& r : d.rects()) xs.push_back(r.x);
    std::sort(xs.begin(), xs.end());
    return xs;
}

struct Case {
    const char* name;
    int age;
    std::vector<int> expected;
};

}  // namespace

TEST(WindowDamage, ABufferLacksWhatTheFramesSinceItWasDrawnChanged) {
    // Frames drew at 100, 300, 500, then 700 now.
    const std::vector<Case> cases{
        {"unknown age: everything", 0, {-1}},
        {"last frame's buffer: this frame's damage", 1, {700}},
        {"two frames old: the last one's too", 2, {500, 700}},
        {"four frames old: all kept frames", 4, {100, 300, 500, 700}},
        {"older than what is kept: everything", 5, {-1}},
    };
    for (const Case& c : cases) {
        platform::WindowDamage window;
        for (int x : {100, 300, 500}) window.Stale(damageAt(x), 1);
        EXPECT_EQ(lefts(window.Stale(damageAt(700), c.age)), c.expected) << c.name;
    }
}

TEST(WindowDamage, OnlyTheLastFewFramesAreKept) {
    platform::WindowDamage window;
    for (int x = 0; x < 800; x += 100) window.Stale(damageAt(x), 1);
    EXPECT_EQ(lefts(window.Stale(damageAt(900), platform::WindowDamage::kMaxAge)),
              (std::vector<int>{500, 600, 700, 900}));
}

TEST(WindowDamage, AfterTheWindowChangesNothingEarlierCounts) {
    platform::WindowDamage window;
    window.Stale(damageAt(100), 1);
    window.Forget();
    EXPECT_EQ(lefts(window.Stale(damageAt(300), 2)), std::vector<int>{-1});
    // A frame of another size is no help either.
    platform::WindowDamage resized;
    platform::DamageRegion small;
    small.Reset({0, 0, 50, 50});
    small.Add({0, 0, 5, 5});
    resized.Stale(small, 1);
    EXPECT_EQ(lefts(resized.Stale(damageAt(300), 2)), std::vector<int>{-1});
}
