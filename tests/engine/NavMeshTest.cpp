// Building navigation meshes from ground and obstacles, and querying them.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/NavInputs.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/nav/Nav.h"

using namespace engine;

namespace {

// Whether a ground point lies inside the box of planeWithBox, grown by `margin`.
bool insideBox(const glm::vec3& p, float margin) {
    // Height is ignored and the comparison is strict: with a margin of 0.25 a point at x = 1.25
    // counts as outside.
    return std::abs(p.x) < 1 + margin && std::abs(p.z) < 1 + margin;
}

}  // namespace

TEST(NavMesh, BuildsFlaggedWalkablePolygonsAndReportsItsBuildTime) {
    const auto mesh = NavMeshBuilder::Build(planeWithBox());
    ASSERT_TRUE(mesh);
    EXPECT_GT(mesh->polygonCount(), 0);
    // The default query filter rejects polygons whose flags are zero.
    EXPECT_EQ(mesh->polygonCount(NavMesh::kWalkable), mesh->polygonCount());
    EXPECT_GT(mesh->buildMilliseconds(), 0.0);
}

// Builds the same square twice, the second time with its triangles reversed, and expects equal
// walkable polygon counts and a message about the turning.
TEST(NavMesh, GroundWoundEitherWayIsWalkable) {
    NavMeshInput up;
    up.addGroundRect(-5, -5, 5, 5);
    NavMeshInput down = up;
    // Swapping the last two corners turns a triangle (a, b, c) into (a, c, b), which flips the
    // side it faces.
    for (std::size_t t = 0; t < down.groundIndices.size(); t += 3)
        std::swap(down.groundIndices[t + 1], down.groundIndices[t + 2]);
    // Has to exist before the builds to catch what they log.
    Log::Capture log;
    const auto a = NavMeshBuilder::Build(up);
    const auto b = NavMeshBuilder::Build(down);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(b->polygonCount(NavMesh::kWalkable), a->polygonCount(NavMesh::kWalkable));
    EXPECT_TRUE(log.contains("turned over"));
    EXPECT_TRUE(b->NearestPoint({1, 0, 1}).has_value());
}

TEST(NavMesh, RefusesInputWithoutGroundOrWithBadIndices) {
    NavMeshInput empty;
    NavMeshInput badIndex;
    badIndex.addGroundRect(-5, -5, 5, 5);
    // 99 lies far beyond the vertices of a single rectangle.
    badIndex.groundIndices.back() = 99;
    NavMeshInput tooSmall;  // everything is eroded away by the agent radius
    // With the 0.3 m clearance taken from both sides, 0.4 - 0.6 leaves less than nothing.
    tooSmall.addGroundRect(0, 0, 0.4f, 0.4f);
    for (const NavMeshInput* input : {&empty, &badIndex, &tooSmall}) {
        // A new capture for each input, so a message from an earlier one can't satisfy the check
        // for a later one.
        Log::Capture log;
        EXPECT_FALSE(NavMeshBuilder::Build(*input));
        EXPECT_TRUE(log.contains("navigation mesh:"));
    }
}

TEST(NavMesh, PointsLieOnTheGroundNotOnTheVoxelSurface) {
    for (float height : {0.0f, 2.5f, -1.3f}) {
        NavMeshInput input;
        input.addGroundRect(-5, -5, 5, 5, height);
        const auto mesh = NavMeshBuilder::Build(input);
        ASSERT_TRUE(mesh);
        // Asks from a metre above the ground, so an answer that merely kept the query's height
        // would fail.
        const auto nearest = mesh->NearestPoint({1, height + 1.0f, 2});
        ASSERT_TRUE(nearest);
        EXPECT_NEAR(nearest->y, height, 0.005f) << "ground at " << height;
        EXPECT_NEAR(nearest->x, 1.0f, 1e-4f);
        EXPECT_NEAR(nearest->z, 2.0f, 1e-4f);
    }
}

TEST(NavMesh, ThePathGoesAroundTheBoxAndIsLongerThanTheStraightLine) {
    const auto mesh = NavMeshBuilder::Build(planeWithBox());
    ASSERT_TRUE(mesh);
    const glm::vec3 from{-3, 0, 0}, to{3, 0, 0};
    const NavPath path = mesh->FindPath(from, to);
    ASSERT_EQ(path.status, NavPathStatus::Complete);
    // Start, end and at least one turn between them; a straight path would have two corners.
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_NEAR(glm::distance(path.corners.front(), from), 0.0f, 0.01f);
    EXPECT_NEAR(glm::distance(path.corners.back(), to), 0.0f, 0.01f);
    // Around a 2 m box with 0.3 m clearance: at least 2 · sqrt(3² + 1.3²).
    EXPECT_GT(path.length(), 6.5f);
    // The clearance is 0.3 m; testing with 0.25 leaves 5 cm for the rounding of the mesh's
    // outline.
    for (const glm::vec3& corner : path.corners)
        EXPECT_FALSE(insideBox(corner, 0.25f)) << corner.x << " " << corner.z;
}

TEST(NavMesh, TheBoxAndTheAgentRadiusAroundItAreCarvedOut) {
    const auto mesh = NavMeshBuilder::Build(planeWithBox());
    ASSERT_TRUE(mesh);
    // This point is within the box's footprint, so the answer has to be moved out past the carved
    // border.
    const auto nearest = mesh->NearestPoint({0.2f, 0, 0.1f});
    ASSERT_TRUE(nearest);
    EXPECT_FALSE(insideBox(*nearest, 0.25f));

    // The box's face is at x = -1 and the clearance adds 0.3, so the ray should stop near x =
    // -1.3, with a normal pointing back towards its start.
    const NavRaycastHit through = mesh->Raycast({-3, 0, 0.2f}, {3, 0, 0.2f});
    EXPECT_TRUE(through.hit);
    EXPECT_NEAR(through.position.x, -1.3f, 0.15f);
    EXPECT_LT(through.normal.x, -0.9f);
    // At z = 3 the ray passes well clear of the carved area, which ends near 1.3. Without a hit
    // the position is the ray's end.
    const NavRaycastHit beside = mesh->Raycast({-3, 0, 3}, {3, 0, 3});
    EXPECT_FALSE(beside.hit);
    EXPECT_NEAR(beside.position.x, 3.0f, 1e-3f);
}

// Two strips of ground lie 2 m apart, from x = -1 to x = 1. The path should run as far as the
// first strip allows and end there, marked as partial.
TEST(NavMesh, ASeparateIslandGetsAPartialPath) {
    NavMeshInput input;
    input.addGroundRect(-5, -5, -1, 5);
    input.addGroundRect(1, -5, 5, 5);
    const auto mesh = NavMeshBuilder::Build(input);
    ASSERT_TRUE(mesh);
    const NavPath path = mesh->FindPath({-3, 0, 0}, {3, 0, 0});
    EXPECT_EQ(path.status, NavPathStatus::Partial);
    ASSERT_FALSE(path.corners.empty());
    EXPECT_LT(path.corners.back().x, -1.0f);
    // The start is 25 m from the nearest ground, so there is nothing to begin a path on: invalid,
    // not partial.
    EXPECT_EQ(mesh->FindPath({-30, 0, 0}, {3, 0, 0}).status, NavPathStatus::Invalid);
}

TEST(NavMesh, RandomPointsAreWalkableAndFollowTheSeed) {
    const auto mesh = NavMeshBuilder::Build(planeWithBox());
    ASSERT_TRUE(mesh);
    // Two generators with one seed. The loop draws once from each per turn, which keeps them in
    // step; an extra draw from one would make the points differ.
    Random a(7), b(7);
    for (int i = 0; i < 50; ++i) {
        const auto p = mesh->RandomPoint(a);
        ASSERT_TRUE(p);
        EXPECT_EQ(*p, *mesh->RandomPoint(b));
        EXPECT_FALSE(insideBox(*p, 0.25f));
        // The ground ends at 5 and the clearance moves the walkable edge to about 4.7, with 5 cm
        // allowed on top.
        EXPECT_LE(std::max(std::abs(p->x), std::abs(p->z)), 4.75f);
        EXPECT_NEAR(p->y, 0.0f, 0.005f);
    }
}

TEST(NavMesh, RandomPointsAroundACenterStayOnItsIsland) {
    NavMeshInput input;
    input.addGroundRect(-5, -5, -1, 5);
    input.addGroundRect(1, -5, 5, 5);
    const auto mesh = NavMeshBuilder::Build(input);
    ASSERT_TRUE(mesh);
    Random random(3);
    for (int i = 0; i < 30; ++i) {
        // A radius of 3 around x = -3 spans x = -6 to 0, past both edges of the strip from -5 to
        // -1, so points have to be held to the ground and not just to the circle.
        const auto p = mesh->RandomPointAround({-3, 0, 0}, 3.0f, random);
        ASSERT_TRUE(p);
        EXPECT_LT(p->x, -1.0f);
    }
    // No ground near the centre gives no point.
    EXPECT_FALSE(mesh->RandomPointAround({-30, 0, 0}, 3.0f, random));
}
