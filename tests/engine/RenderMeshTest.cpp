// Procedural meshes: every shape is well formed, faces outward, and has the size asked for;
// composing and re-shaping meshes keeps winding, colours and bounds right.
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"

using namespace engine;

namespace {

// One row of the shape table: a builder call, with the bounds and the inner point to check its
// result against.
struct ShapeCase {
    std::string name;
    std::function<void(MeshBuilder&)> build;
    glm::vec3 size;    // expected bounds size
    glm::vec3 centre;  // a point inside: every face looks away from it
};

// The inner points must lie strictly inside. The cylinder's is at y = 1, half its height of 2;
// were the shape centred on the origin, that point would lie on its top face, where the outward
// test gives 0 and fails.
const ShapeCase kShapes[] = {
    {"box",
     [](MeshBuilder& b) {
         b.Box({1, 2, 3});
     },
     {1, 2, 3},
     {0, 0, 0}},
    {"sphere", [](MeshBuilder& b) { b.Sphere(0.5f, 12, 8); }, {1, 1, 1}, {0, 0, 0}},
    {"cylinder", [](MeshBuilder& b) { b.Cylinder(0.5f, 2, 12); }, {1, 2, 1}, {0, 1, 0}},
    {"cone", [](MeshBuilder& b) { b.Cone(1, 3, 12); }, {2, 3, 2}, {0, 0.5f, 0}},
};

// Takes the position of a triangle's first entry in indices, not the triangle's number. The result
// is not normalised: its length is twice the area, so it is zero for a collapsed triangle, and its
// direction follows the winding.
glm::vec3 faceCross(const Mesh& m, std::size_t t) {
    const glm::vec3& a = m.positions[m.indices[t]];
    return glm::cross(m.positions[m.indices[t + 1]] - a, m.positions[m.indices[t + 2]] - a);
}

// Every triangle has an area, its winding agrees with its vertex normals and looks away from
// `inside`.
void expectOutward(const Mesh& m, const glm::vec3& inside, const std::string& what) {
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        const glm::vec3 n = faceCross(m, t);
        const glm::vec3& a = m.positions[m.indices[t]];
        // The strict comparison rejects a collapsed triangle as well as a reversed one, since both
        // give a product that is not above 0. An assertion here leaves only this helper; the
        // calling test carries on.
        ASSERT_GT(glm::dot(n, m.normals[m.indices[t]]), 0.0f) << what << " triangle " << t / 3;
        // One corner is enough, because the product is the same for every point in the triangle's
        // plane.
        ASSERT_GT(glm::dot(n, a - inside), 0.0f) << what << " triangle " << t / 3;
    }
}

}  // namespace

TEST(RenderMesh, ShapesAreWellFormedOutwardAndSized) {
    for (const ShapeCase& shape : kShapes) {
        MeshBuilder b;
        shape.build(b);
        const MeshPtr mesh = b.Build(shape.name);
        // Must hold before the checks below, which use the indices to reach into positions and
        // normals.
        ASSERT_TRUE(mesh->Valid()) << shape.name;
        // An empty mesh would pass the loop over triangles without a single check.
        EXPECT_GT(mesh->triangleCount(), 0u) << shape.name;
        expectOutward(*mesh, shape.centre, shape.name);
        const glm::vec3 size = mesh->bounds().size();
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(size[k], shape.size[k], 1e-4f) << shape.name;
        for (const glm::vec3& n : mesh->normals) EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
    }
}

// Side counts are multiplied by the detail and then held to a minimum: a 12 by 8 sphere becomes 6
// by 4 at 0.5, but at 0.1 the products 1.2 and 0.8 give 3 by 2. The cone's 12 at 0.6 is 7.2, which
// gives 7. A box has no sides to reduce and stays as it is.
TEST(RenderMesh, DetailScalesTheRoundShapesSidesDownToThreeAndTwo) {
    struct Case {
        float detail;
        std::function<void(MeshBuilder&)> asked, expected;
    };
    const Case cases[] = {
        {0.5f, [](MeshBuilder& b) { b.Sphere(0.5f, 12, 8); },
         [](MeshBuilder& b) { b.Sphere(0.5f, 6, 4); }},
        {0.1f, [](MeshBuilder& b) { b.Sphere(0.5f, 12, 8); },
         [](MeshBuilder& b) { b.Sphere(0.5f, 3, 2); }},
        {0.5f, [](MeshBuilder& b) { b.Cylinder(0.5f, 2, 12); },
         [](MeshBuilder& b) { b.Cylinder(0.5f, 2, 6); }},
        {0.6f, [](MeshBuilder& b) { b.Cone(1, 3, 12); }, [](MeshBuilder& b) { b.Cone(1, 3, 7); }},
        {0.5f,
         [](MeshBuilder& b) {
             b.Box({1, 2, 3});
         },
         [](MeshBuilder& b) {
             b.Box({1, 2, 3});
         }},
    };
    for (const Case& c : cases) {
        MeshBuilder asked, expected;
        // The detail is set before the shape is added.
        c.asked(asked.Detail(c.detail));
        c.expected(expected);
        const MeshPtr got = asked.Build(), want = expected.Build();
        EXPECT_EQ(got->triangleCount(), want->triangleCount()) << c.detail;
        // Exact equality, so the reduced shape must match one asked for with those counts
        // directly, vertex by vertex.
        EXPECT_EQ(got->positions, want->positions) << c.detail;
        EXPECT_EQ(got->bounds().size(), want->bounds().size()) << c.detail;
    }
}

TEST(RenderMesh, PlaneFacesUpAndSubdivides) {
    const MeshPtr plane = MeshBuilder().Plane({4, 2}, 3).Build();
    ASSERT_TRUE(plane->Valid());
    // 3 subdivisions give 3 x 3 cells of two triangles each, 18 in all.
    EXPECT_EQ(plane->triangleCount(), 18u);
    for (std::size_t t = 0; t < plane->indices.size(); t += 3)
        EXPECT_GT(faceCross(*plane, t).y, 0.0f);
    EXPECT_NEAR(plane->bounds().size().x, 4.0f, 1e-5f);
    EXPECT_NEAR(plane->bounds().size().z, 2.0f, 1e-5f);
}

TEST(RenderMesh, PlacedPartsKeepWindingColourAndPosition) {
    const glm::vec4 red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    // A mirrored part (negative scale) must still face outward.
    const MeshPtr mesh = MeshBuilder()
                             .Color(red)
                             .Box({1, 1, 1})
                             .Color(blue)
                             .Place({5, 0, 0}, {0, 0, 0}, {-1, 1, 1})
                             .Sphere(0.5f)
                             .Build();
    ASSERT_TRUE(mesh->Valid());
    std::size_t redCount = 0, blueCount = 0;
    for (std::size_t i = 0; i < mesh->vertexCount(); ++i) {
        const bool isRed = mesh->colors[i] == red;
        (isRed ? redCount : blueCount)++;
        // The box ends at x = 0.5 and the sphere starts at 4.5, so 2.5 separates the two parts
        // cleanly.
        EXPECT_EQ(isRed, mesh->positions[i].x < 2.5f) << "colour follows the part";
    }
    // Four vertices for each of the box's six faces: corners are not shared, so each face can have
    // its own normal.
    EXPECT_EQ(redCount, 24u);
    EXPECT_GT(blueCount, 0u);
    for (std::size_t t = 0; t < mesh->indices.size(); t += 3)
        if (mesh->positions[mesh->indices[t]].x > 2.5f) {
            // Mirroring one axis reverses the winding, so without a correction in the builder
            // these products would be negative.
            const glm::vec3 n = faceCross(*mesh, t);
            const glm::vec3& a = mesh->positions[mesh->indices[t]];
            EXPECT_GT(glm::dot(n, a - glm::vec3(5, 0, 0)), 0.0f);
        }
}

TEST(RenderMesh, AppendTintsAndBoundsFollowChanges) {
    const MeshPtr box = MeshBuilder().Color({0.5f, 1, 1, 1}).Box({2, 2, 2}).Build();
    Mesh combined;
    // The tint multiplies the box's own colours channel by channel: red is 0.5 x 1 and green is 1
    // x 0.5, so both come out at one half.
    combined.Append(*box, glm::translate(glm::mat4(1), {10, 0, 0}), {1, 0.5f, 1, 1});
    EXPECT_EQ(combined.colors.front(), glm::vec4(0.5f, 0.5f, 1, 1));
    // The box reaches 1 to each side and is moved by 10, giving 9. Reading the bounds here also
    // matters for the check below, which needs them to have been asked for before the vertices
    // move.
    EXPECT_NEAR(combined.bounds().min.x, 9.0f, 1e-5f);

    // Moving the vertices and marking the change must not leave the old bounds cached.
    for (glm::vec3& p : combined.positions) p.y += 100.0f;
    combined.MarkChanged();
    EXPECT_NEAR(combined.bounds().min.y, 99.0f, 1e-5f);
}

TEST(RenderMesh, RecalculatedNormalsMatchTheShape) {
    MeshPtr sphere = MeshBuilder().Sphere(1.0f, 16, 12).Build();
    sphere->RecalculateNormals();
    // On a unit sphere around the origin a vertex's position is also its ideal normal, so a
    // perfect match gives 1. The limit of 0.8 leaves room for normals worked out from flat faces.
    for (std::uint32_t i : sphere->indices)
        ASSERT_GT(glm::dot(sphere->normals[i], sphere->positions[i]), 0.8f) << "vertex " << i;
}

TEST(RenderMesh, ValidRejectsBrokenArrays) {
    // A copy by value, so each broken variant below differs from a valid mesh in just one respect.
    Mesh m = *MeshBuilder().Box({1, 1, 1}).Build();
    ASSERT_TRUE(m.Valid());
    Mesh badIndex = m;
    // One past the last vertex, the smallest index that is out of range.
    badIndex.indices.back() = static_cast<std::uint32_t>(m.vertexCount());
    EXPECT_FALSE(badIndex.Valid());
    Mesh missingNormal = m;
    missingNormal.normals.pop_back();
    EXPECT_FALSE(missingNormal.Valid());
}

TEST(RenderMesh, VertexColoursKeepTheNearestOf256StepsAndClamp) {
    const struct {
        glm::vec4 painted, kept;
    } cases[] = {
        {{0, 0, 0, 0}, {0, 0, 0, 0}},
        {{1, 1, 1, 1}, {1, 1, 1, 1}},
        {{0.5f, 0.25f, 0.75f, 1}, {128 / 255.0f, 64 / 255.0f, 191 / 255.0f, 1}},
        {{-0.5f, 1.5f, 0.1f, 2}, {0, 1, 26 / 255.0f, 1}},
    };
    for (const auto& c : cases) {
        const glm::vec4 kept = VertexColor(c.painted);
        // The tolerance is far below one step of 1/255, so landing on a neighbouring step fails.
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(kept[k], c.kept[k], 1e-6f) << k;
    }
    EXPECT_EQ(glm::vec4(VertexColor{}), glm::vec4(1.0f)) << "white unless painted";
}
