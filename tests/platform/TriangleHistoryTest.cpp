// Which triangles a batch draws differently from last frame: alike frames report nothing, a
// changed triangle reports its old and new shape, and triangles put in or taken out report only
// themselves, not the unchanged ones around them; triangles match only within their own run.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/TriangleHistory.h"

namespace {

struct Corner {
    float x, y;
};
using History = platform::TriangleHistory<Corner>;

// Triangles numbered by their first corner's x, each with its own vertices.
struct Batch {
    std::vector<Corner> vertices;
    std::vector<std::uint32_t> indices;
    explicit Batch(const std::vector<float>& xs) {
        for (float x : xs) {
            const auto first = static_cast<std::uint32_t>(vertices.size());
            vertices.insert(vertices.end(), {{x, 0}, {x + 1, 0}, {x, 1}});
            indices.insert(indices.end(), {first, first + 1, first + 2});
        }
    }
};

std::vector<float> changed(History& history, const Batch& batch) {
    std::vector<float> xs;
    history.Update(batch.vertices, batch.indices,
                   [&](const History::Triangle& t) { xs.push_back(t[0].x); });
    return xs;
}

}  // namespace

TEST(TriangleHistory, ReportsOnlyWhatOneOfTwoFramesDraws) {
    struct Case {
        const char* what;
        std::vector<float> before, after, changed;
    };
    const Case cases[] = {
        {"the same frame again", {1, 2, 3, 4}, {1, 2, 3, 4}, {}},
        {"one changed in the middle", {1, 2, 3, 4}, {1, 9, 3, 4}, {2, 9}},
        {"two changed far apart", {1, 2, 3, 4, 5}, {7, 2, 3, 4, 8}, {1, 7, 5, 8}},
        {"one put in", {1, 2, 3, 4}, {1, 2, 9, 3, 4}, {9}},
        {"one taken out", {1, 2, 3, 4}, {1, 3, 4}, {2}},
        {"one appended", {1, 2}, {1, 2, 3}, {3}},
        {"everything gone", {1, 2}, {}, {1, 2}},
        {"one put in, one changed further on",
         {1, 2, 3, 4, 5, 6},
         {1, 9, 2, 3, 4, 7, 6},
         {9, 5, 7}},
        {"one taken out, one put in further on", {1, 2, 3, 4, 5}, {1, 3, 4, 8, 5}, {2, 8}},
    };
    for (const Case& c : cases) {
        History history;
        changed(history, Batch(c.before));
        EXPECT_EQ(changed(history, Batch(c.after)), c.changed) << c.what;
    }
}

TEST(TriangleHistory, TrianglesMatchOnlyWithinTheirOwnRun) {
    History history;
    const Batch batch({1, 2, 3, 4});
    std::vector<float> xs;
    const auto record = [&](const History::Triangle& t) { xs.push_back(t[0].x); };
    // Triangle 3 moves from the second run to the first: drawn in another draw, it changed, and
    // is reported where it was put in and where it was taken out.
    history.Update(batch.vertices, batch.indices, {{0, 6}, {6, 6}}, record);
    xs.clear();
    history.Update(batch.vertices, batch.indices, {{0, 9}, {9, 3}}, record);
    EXPECT_EQ(xs, (std::vector<float>{3, 3}));
    xs.clear();
    history.Update(batch.vertices, batch.indices, {{0, 12}}, record);
    EXPECT_EQ(xs, (std::vector<float>{1, 2, 3, 4, 1, 2, 3, 4})) << "another number of runs";
}

TEST(TriangleHistory, TheFirstFrameIsAllNewAndEachFrameIsComparedWithTheOneBefore) {
    History history;
    EXPECT_EQ(changed(history, Batch({1, 2})), (std::vector<float>{1, 2}));
    EXPECT_EQ(changed(history, Batch({1, 3})), (std::vector<float>{2, 3}));
    EXPECT_EQ(changed(history, Batch({1, 3})), std::vector<float>{});
}
