// The scenery kept between frames: a still renderer settles after a while and is drawn from the
// kept vertices; one that moves, changes material or mesh, or is hidden leaves them at once (back
// to the moving renderers); the kept vertices are compacted once half of them belong to renderers
// that left.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Core.h"
#include "engine/render/MeshBuilder.h"
#include "platform/SceneBatch.h"

using platform::MovingGeometry;
using platform::SceneBatch;
using platform::SettledGeometry;

namespace {

// A moving renderer's vertex where its object's table places it.
glm::vec3 placed(const MovingGeometry& moving, const platform::ObjectVertex& v) {
    // Each object has kTexelsPerObject rows in the table, and the first three are the upper rows
    // of its world matrix. The dot product of a row with (x, y, z, 1) gives one world coordinate:
    // with a row of (1, 0, 0, 3), a vertex at x = 0.5 lands at 3.5.
    const glm::vec4* rows =
        &moving.table()[static_cast<std::size_t>(v.object) * MovingGeometry::kTexelsPerObject];
    const glm::vec4 p(v.position, 1.0f);
    return {glm::dot(rows[0], p), glm::dot(rows[1], p), glm::dot(rows[2], p)};
}

// A row of boxes three units apart, with one Build standing for one frame. Each box has its own
// mesh and material, so a test can change one box without touching the others. A box gives 24
// vertices and 36 indices.
struct Scenery {
    engine::World world;
    SceneBatch batch;
    std::vector<engine::MeshRenderer*> boxes;

    explicit Scenery(int count) {
        for (int i = 0; i < count; ++i) {
            auto& o = world.CreateObject("Box");
            o.transform().localPosition = {static_cast<float>(i) * 3.0f, 0.0f, 0.0f};
            boxes.push_back(&o.AddComponent<engine::MeshRenderer>(
                engine::MeshBuilder().Box({1, 1, 1}).Build("box"),
                std::make_shared<engine::Material>()));
        }
    }
    // Frames seen by one view, or by none (everything visible).
    void Frames(int n, std::vector<glm::mat4> views = {}) {
        for (int i = 0; i < n; ++i) batch.Build(world, 0.0f, views);
    }
    // The first frame sees the renderers; they are still for the frames after it.
    void Settle() { Frames(SettledGeometry::kSettleFrames + 1); }
    std::size_t settled() const { return batch.settled().renderersSettled(); }
};

}  // namespace

TEST(SettledGeometry, StillRenderersSettleAndLeaveTheFrameBatch) {
    Scenery s(2);
    // One frame short of settling: the first frame only notes the boxes, so kSettleFrames builds
    // hold one still frame too few.
    s.Frames(SettledGeometry::kSettleFrames);
    EXPECT_EQ(s.settled(), 0u);
    EXPECT_EQ(s.batch.moving().indices().size(), 2u * 36u) << "moving while settling";
    s.Frames(1);
    EXPECT_EQ(s.settled(), 2u);
    EXPECT_TRUE(s.batch.moving().indices().empty());
    EXPECT_EQ(s.batch.settled().indices().size(), 2u * 36u);
    EXPECT_EQ(s.batch.settled().pending().size(), s.batch.settled().vertexCount());
    EXPECT_EQ(s.batch.settled().pendingFirst(), 0u);
    // Takes the vertices as written, so whatever is pending after this was added by later frames.
    s.batch.settled().TakePending();
    const std::uint64_t generation = s.batch.settled().generation();
    s.Frames(5);
    EXPECT_TRUE(s.batch.settled().pending().empty()) << "nothing to write again";
    EXPECT_EQ(s.batch.settled().generation(), generation);
}

TEST(SettledGeometry, ARendererSettlingLaterIsWrittenAfterTheOthers) {
    Scenery s(2);
    s.Settle();
    SettledGeometry& settled = s.batch.settled();
    // Two boxes make 48 vertices. The moved box leaves its 24 behind as a hole and settles again
    // at 48 to 71, so the store grows to 72 and only the new 24 are pending.
    const std::size_t before = settled.vertexCount();
    settled.TakePending();
    s.boxes[1]->transform().localPosition.y = 4.0f;
    s.Settle();
    ASSERT_EQ(s.settled(), 2u);
    EXPECT_EQ(settled.pendingFirst(), before) << "after the hole the moved box left";
    EXPECT_EQ(settled.vertexCount(), before + settled.pending().size());
    // The moved box's triangles point at its new vertices, which are up where it is now.
    std::size_t pointingAtNew = 0;
    for (std::uint32_t i : settled.indices()) {
        // Indices below the old count belong to the box that stayed. The others count from the
        // start of the store, while pending() starts at the old count, hence the subtraction. The
        // moved box spans y = 3.5 to 4.5, so a vertex from its old place would fail the check.
        if (i < before) continue;
        ++pointingAtNew;
        EXPECT_GT(settled.pending()[i - before].position.y, 3.0f);
    }
    EXPECT_EQ(pointingAtNew, 36u);
}

TEST(SettledGeometry, SettledTrianglesMatchTheBatchedOnesAndStayWhileNothingChanges) {
    Scenery s(2);
    // A negative scale on one axis reverses the winding of the triangles, so both the moving and
    // the settled path have to correct it in the same way.
    s.boxes[1]->transform().localScale = {-1.0f, 1.0f, 1.0f};  // mirrored: turned over
    s.Frames(SettledGeometry::kSettleFrames);
    const MovingGeometry& moving = s.batch.moving();
    // Both stores must number their vertices from 0, or the index lists could not be compared
    // directly below.
    ASSERT_EQ(moving.pendingFirst(), 0u);
    // Positions and indices are copied now because the next frame settles the boxes and empties
    // the moving batch that the reference shows.
    std::vector<glm::vec3> movingPositions;
    for (const platform::ObjectVertex& v : moving.pending())
        movingPositions.push_back(placed(moving, v));
    const std::vector<std::uint32_t> batched = moving.indices();
    s.Frames(1);
    SettledGeometry& settled = s.batch.settled();
    ASSERT_EQ(s.settled(), 2u);
    ASSERT_EQ(settled.indices(), batched) << "the same triangles, wound the same way";
    ASSERT_EQ(settled.pending().size(), movingPositions.size());
    for (std::size_t v = 0; v < movingPositions.size(); ++v)
        EXPECT_NEAR(glm::distance(settled.pending()[v].position, movingPositions[v]), 0.0f, 1e-5f);
    const std::uint64_t revision = settled.indicesRevision();
    s.Frames(3);
    EXPECT_EQ(settled.indicesRevision(), revision);
    EXPECT_EQ(settled.indices(), batched);
    // Hiding a box writes no vertices but shortens the index list, so the revision has to change
    // for the list to be taken again.
    s.boxes[0]->gameObject().SetActive(false);
    s.Frames(1);
    EXPECT_NE(settled.indicesRevision(), revision);
    EXPECT_EQ(settled.indices().size(), 36u);
}

TEST(SettledGeometry, AChangeTakesTheRendererBackToTheFrameBatch) {
    // Each change reaches the renderer by a different way. Moving the parent changes the world
    // placement without writing the box's own position, while the recolouring and the mesh edit
    // keep the same material and mesh pointers, so comparing pointers alone would miss them.
    const std::vector<std::pair<const char*, void (*)(engine::MeshRenderer&)>> changes{
        {"moved", [](engine::MeshRenderer& r) { r.transform().localPosition.y = 2.0f; }},
        {"parent moved",
         [](engine::MeshRenderer& r) {
             auto& parent = r.world().CreateObject("Parent");
             r.transform().SetParent(&parent.transform());
             parent.transform().localPosition.z = 5.0f;
         }},
        {"recoloured", [](engine::MeshRenderer& r) { r.material->color.g = 0.5f; }},
        {"new mesh",
         [](engine::MeshRenderer& r) {
             r.mesh = engine::MeshBuilder().Box({2, 2, 2}).Build();
         }},
        {"mesh edited", [](engine::MeshRenderer& r) { r.mesh->MarkChanged(); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        Scenery s(2);
        s.Settle();
        ASSERT_EQ(s.settled(), 2u);
        change(*s.boxes[0]);
        s.Frames(1);
        EXPECT_EQ(s.settled(), 1u);
        const MovingGeometry& moving = s.batch.moving();
        EXPECT_EQ(moving.indices().size(), 36u);
        EXPECT_EQ(s.batch.settled().indices().size(), 36u);
        // The moving renderers show the box as it is now.
        const glm::vec3 now = s.boxes[0]->worldBounds().center();
        // Averaging over indices counts two opposite corners of each face twice, which still
        // leaves the mean at the face's centre, so the whole sum gives the box's centre. The moved
        // box, for example, gives (0, 2, 0).
        glm::vec3 centre(0.0f);
        for (std::uint32_t i : moving.indices())
            centre += placed(moving, moving.pending()[i - moving.pendingFirst()]);
        centre /= static_cast<float>(moving.indices().size());
        EXPECT_NEAR(glm::distance(centre, now), 0.0f, 1e-4f);
        // No extra frame is needed here: the frame after the change already saw the renderer in
        // its new state.
        s.Frames(SettledGeometry::kSettleFrames);
        EXPECT_EQ(s.settled(), 2u) << "still again, it settles again";
    }
}

TEST(SettledGeometry, HiddenRenderersLeaveAndTheKeptVerticesAreCompacted) {
    Scenery s(4);
    s.Settle();
    // Four boxes make 96 vertices. Hiding one leaves 72 in use and the store as it is; hiding two
    // more leaves 24 of 96, and the store shrinks to those.
    const std::size_t all = s.batch.settled().vertexCount();
    const std::uint64_t generation = s.batch.settled().generation();
    s.boxes[0]->gameObject().SetActive(false);
    s.Frames(1);
    EXPECT_EQ(s.settled(), 3u);
    EXPECT_EQ(s.batch.settled().indices().size(), 3u * 36u) << "a hidden box is not drawn";
    EXPECT_EQ(s.batch.settled().vertexCount(), all) << "one hole is left as it is";
    s.boxes[1]->gameObject().SetActive(false);
    s.boxes[2]->gameObject().SetActive(false);
    s.Frames(2);
    EXPECT_EQ(s.settled(), 1u);
    EXPECT_EQ(s.batch.settled().vertexCount(), all / 4) << "compacted";
    // Compacting moves the vertices that stay, so copies taken earlier no longer match the
    // indices. The new generation tells of this, and pending starts at 0 again.
    EXPECT_NE(s.batch.settled().generation(), generation) << "the store starts afresh";
    EXPECT_EQ(s.batch.settled().pendingFirst(), 0u);
    EXPECT_EQ(s.batch.settled().indices().size(), 36u);
}

TEST(SettledGeometry, OnlyWhatAViewSeesIsKept) {
    Scenery s(3);  // boxes at x = 0, 3 and 6
    // The view spans x = -1 to 1, so it sees the box at 0 but not the next one, which starts at
    // 2.5.
    const std::vector<glm::mat4> firstOnly{glm::ortho(-1.0f, 1.0f, -1.0f, 1.0f, -10.0f, 10.0f)};
    s.Settle();
    ASSERT_EQ(s.settled(), 3u);
    // Exactly kOutOfViewFrames unseen frames are allowed; the next one drops the renderer.
    s.Frames(static_cast<int>(SettledGeometry::kOutOfViewFrames), firstOnly);
    EXPECT_EQ(s.settled(), 3u) << "out of view for a while is not yet forgotten";
    s.Frames(1, firstOnly);
    EXPECT_EQ(s.settled(), 1u);
    EXPECT_EQ(s.batch.settled().indices().size(), 36u);
    EXPECT_TRUE(s.batch.moving().indices().empty()) << "what is out of view is not drawn at all";
    // With no views everything is visible again. One frame is enough because the boxes stayed
    // still while unseen, so they need not wait out kSettleFrames anew.
    s.Frames(1);
    EXPECT_EQ(s.settled(), 3u) << "back in view, still ones settle at once";
}

TEST(SettledGeometry, AWholeSceneSettlesOverAFewFrames) {
    Scenery s(1000);  // 24 vertices a box
    // All the boxes become ready in the same frame, but a frame settles only as many whole boxes
    // as its vertex budget holds.
    const std::size_t perFrame = SettledGeometry::kSettleVerticesPerFrame / 24;
    s.Settle();
    EXPECT_EQ(s.settled(), perFrame);
    EXPECT_EQ(s.batch.moving().indices().size(), (1000 - perFrame) * 36) << "the others move";
    // The last check needs two frames' budgets to cover the scene, so perFrame must be at least
    // 500.
    ASSERT_GE(2 * perFrame, 1000u);
    s.Frames(1);
    EXPECT_EQ(s.settled(), 1000u) << "the rest in the next frame";
}

TEST(SettledGeometry, BlendedRenderersNeverSettle) {
    Scenery s(2);
    s.boxes[0]->material->color.a = 0.5f;
    // Twice the usual wait shows that the blended box is kept out for good and not merely late.
    // The opaque box settles meanwhile, which leaves only the blended 36 indices in the moving
    // batch.
    s.Frames(SettledGeometry::kSettleFrames * 2);
    EXPECT_EQ(s.settled(), 1u);
    EXPECT_EQ(s.batch.moving().opaqueCount(), 0u);
    EXPECT_EQ(s.batch.moving().blendedCount(), 36u);
}
