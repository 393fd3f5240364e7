// The shaping tools are exact: noise is the smooth blend of the lattice's hashes at its cell's
// corners, and welded normals are, bit for bit, the normalised sum of the normals of every
// triangle touching the vertex's place. The scenery is built from them at every start, so a
// faster form must give the same models, not ones that look alike.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <vector>

#include "content/art/Sculpt.h"

namespace art = content::art;

namespace {

float Fade(float t) {
    return t * t * (3.0f - 2.0f * t);
}

// Noise as its contract states it: the trilinear blend of Hash at the eight corners.
float NoiseByCorners(glm::vec3 p) {
    const glm::vec3 f = glm::floor(p);
    const glm::ivec3 i(f);
    const glm::vec3 t = p - f;
    const float u = Fade(t.x), v = Fade(t.y), w = Fade(t.z);
    auto c = [&](int dx, int dy, int dz) { return art::Hash(i.x + dx, i.y + dy, i.z + dz); };
    const float x00 = glm::mix(c(0, 0, 0), c(1, 0, 0), u);
    const float x10 = glm::mix(c(0, 1, 0), c(1, 1, 0), u);
    const float x01 = glm::mix(c(0, 0, 1), c(1, 0, 1), u);
    const float x11 = glm::mix(c(0, 1, 1), c(1, 1, 1), u);
    return glm::mix(glm::mix(x00, x10, v), glm::mix(x01, x11, v), w);
}

// The normal of each place, summed over the triangles in their order.
std::vector<glm::vec3> WeldedByPlace(const engine::Mesh& mesh, std::size_t vertices,
                                     std::size_t triangleIndices) {
    std::map<std::array<int, 3>, glm::vec3> sums;
    auto key = [](glm::vec3 p) {
        const glm::ivec3 q(glm::round(p * 1000.0f));
        return std::array<int, 3>{q.x, q.y, q.z};
    };
    for (std::size_t t = 0; t + 2 < triangleIndices; t += 3) {
        const glm::vec3& a = mesh.positions[mesh.indices[t]];
        const glm::vec3 n = glm::cross(mesh.positions[mesh.indices[t + 1]] - a,
                                       mesh.positions[mesh.indices[t + 2]] - a);
        for (int k = 0; k < 3; ++k) sums[key(mesh.positions[mesh.indices[t + k]])] += n;
    }
    std::vector<glm::vec3> normals;
    for (std::size_t i = 0; i < vertices; ++i) {
        const glm::vec3 n = sums[key(mesh.positions[i])];
        const float len = glm::length(n);
        normals.push_back(len > 0.0f ? n / len : glm::vec3(0, 1, 0));
    }
    return normals;
}

}  // namespace

TEST(SculptTest, NoiseIsTheBlendOfTheCornersHashes) {
    // Negative cells, cell edges and the large coordinates of the far mountains included.
    for (int k = 0; k < 4000; ++k) {
        const glm::vec3 p{art::Hash(k, 1) * 400.0f - 200.0f, art::Hash(k, 2) * 8.0f - 4.0f,
                          art::Hash(k, 3) * 60.0f - 30.0f};
        const glm::vec3 onEdge = glm::floor(p);
        EXPECT_EQ(art::Noise(p), NoiseByCorners(p)) << p.x << "," << p.y << "," << p.z;
        EXPECT_EQ(art::Noise(onEdge), NoiseByCorners(onEdge));
    }
}

TEST(SculptTest, LumpyNormalsAreWeldedAtEachPlace) {
    struct Case {
        float lump, frequency;
        int seed, segments, rings;
    };
    for (const Case& c : {Case{0.0f, 1.0f, 0, 12, 8}, Case{0.08f, 1.3f, 7, 10, 7},
                          Case{0.3f, 1.1f, 42, 6, 4}, Case{0.18f, 1.5f, -3, 16, 10}}) {
        const engine::Mesh mesh = art::Lumpy(c.lump, c.frequency, c.seed, c.segments, c.rings);
        const std::vector<glm::vec3> expected =
            WeldedByPlace(mesh, mesh.positions.size(), mesh.indices.size());
        ASSERT_EQ(mesh.normals.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            ASSERT_EQ(mesh.normals[i], expected[i]) << "seed " << c.seed << " vertex " << i;
    }
}

TEST(SculptTest, LatheWeldsItsSideAndKeepsItsCapsFlat) {
    const std::vector<glm::vec2> profile{{0.3f, 0.0f}, {0.25f, 0.4f}, {0.2f, 1.2f}, {0.15f, 2.0f}};
    for (float lump : {0.0f, 0.12f}) {
        const engine::Mesh mesh = art::Lathe(profile, 10, lump, 5);
        const std::size_t side = profile.size() * 11;  // rings of segments + 1 vertices
        const std::size_t sideIndices = (profile.size() - 1) * 10 * 6;
        const std::vector<glm::vec3> expected = WeldedByPlace(mesh, side, sideIndices);
        for (std::size_t i = 0; i < side; ++i) ASSERT_EQ(mesh.normals[i], expected[i]) << i;
        // Both ends are open, so both are capped, facing down then up.
        ASSERT_EQ(mesh.positions.size(), side + 2 * 11);
        for (std::size_t i = side; i < side + 11; ++i)
            EXPECT_EQ(mesh.normals[i], glm::vec3(0, -1, 0));
        for (std::size_t i = side + 11; i < mesh.positions.size(); ++i)
            EXPECT_EQ(mesh.normals[i], glm::vec3(0, 1, 0));
    }
}
