// Moving renderers on the GPU: a renderer's vertices are written once, in its mesh's own space;
// each frame only its row of the object table changes; a mesh edit writes it again; a renderer
// gone gives its slot to the next; holes are compacted away; a mirroring transform turns the
// triangles over; a large turned renderer damages what it covers; one that draws as it did
// damages nothing; one that drifts less than a quarter pixel keeps its drawn place. Also the
// culling of a box by one transform.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Core.h"
#include "engine/render/MeshBuilder.h"
#include "platform/PassDamage.h"
#include "platform/SceneBatch.h"

using platform::MovingGeometry;
using platform::SceneBatch;

namespace {

struct Movers {
    engine::World world;
    SceneBatch batch;
    std::vector<engine::MeshRenderer*> boxes;

    explicit Movers(int count) {
        for (int i = 0; i < count; ++i) Add(static_cast<float>(i) * 3.0f);
    }
    engine::MeshRenderer& Add(float x) {
        auto& o = world.CreateObject("Box");
        o.transform().localPosition = {x, 0.0f, 0.0f};
        boxes.push_back(
            &o.AddComponent<engine::MeshRenderer>(engine::MeshBuilder().Box({1, 1, 1}).Build("box"),
                                                  std::make_shared<engine::Material>()));
        return *boxes.back();
    }
    // One frame in which every box moves a little, so none settles.
    void Frame() {
        for (engine::MeshRenderer* box : boxes)
            if (box) box->transform().localPosition.y += 0.01f;
        batch.Build(world, 0.0f);
        world.Step(1.0 / 60.0);
    }
    const MovingGeometry& moving() const { return batch.moving(); }
};

// Where the object table places one of the store's vertices.
glm::vec3 placed(const MovingGeometry& moving, const platform::ObjectVertex& v) {
    const glm::vec4* rows =
        &moving.table()[static_cast<std::size_t>(v.object) * MovingGeometry::kTexelsPerObject];
    const glm::vec4 p(v.position, 1.0f);
    return {glm::dot(rows[0], p), glm::dot(rows[1], p), glm::dot(rows[2], p)};
}

glm::vec3 centreOf(const MovingGeometry& moving, std::uint32_t firstIndex) {
    glm::vec3 sum(0.0f);
    for (std::uint32_t i = firstIndex; i < firstIndex + 36; ++i)
        sum += placed(moving, moving.pending()[moving.indices()[i] - moving.pendingFirst()]);
    return sum / 36.0f;
}

}  // namespace

TEST(MovingGeometry, VerticesAreWrittenOnceAndTheTablePlacesThem) {
    Movers m(2);
    m.Frame();
    ASSERT_EQ(m.moving().pending().size(), 48u);
    ASSERT_EQ(m.moving().indices().size(), 72u);
    EXPECT_EQ(m.moving().pending()[0].position, m.boxes[0]->mesh->positions[0])
        << "in the mesh's own space";
    const std::vector<platform::ObjectVertex> written = m.moving().pending();
    const std::uint64_t revision = m.moving().indicesRevision();
    for (int i = 0; i < 10; ++i) m.Frame();
    EXPECT_EQ(m.moving().indicesRevision(), revision) << "the same triangles";
    EXPECT_EQ(m.moving().pending().size(), written.size()) << "nothing written again";
    for (int b = 0; b < 2; ++b)
        EXPECT_NEAR(glm::distance(centreOf(m.moving(), static_cast<std::uint32_t>(b) * 36),
                                  m.boxes[b]->worldBounds().center()),
                    0.0f, 1e-4f)
            << "box " << b << " is drawn where it is now";
}

TEST(MovingGeometry, AMeshEditWritesTheRendererAgainAfterTheOthers) {
    Movers m(2);
    m.Frame();
    m.batch.moving().TakePending();
    m.boxes[0]->mesh->MarkChanged();
    m.Frame();
    EXPECT_EQ(m.moving().pendingFirst(), 48u) << "after what the store holds";
    EXPECT_EQ(m.moving().pending().size(), 24u);
    EXPECT_NEAR(glm::distance(centreOf(m.moving(), 0), m.boxes[0]->worldBounds().center()), 0.0f,
                1e-4f);
}

TEST(MovingGeometry, AGoneRendererGivesItsSlotAwayAndHolesAreCompacted) {
    Movers m(3);
    m.Frame();
    const float slotOfLast = m.moving().pending()[48].object;
    m.world.Destroy(m.boxes[2]->gameObject());
    m.boxes[2] = nullptr;
    m.Frame();  // the destroy takes effect at the frame's end
    m.Frame();
    m.Add(9.0f);
    m.Frame();
    EXPECT_EQ(m.moving().pending().back().object, slotOfLast) << "the freed slot is taken again";

    const std::uint64_t generation = m.moving().generation();
    m.boxes[0]->gameObject().SetActive(false);
    m.boxes[1]->gameObject().SetActive(false);
    for (std::uint64_t i = 0; i <= MovingGeometry::kForgetFrames + 1; ++i) m.Frame();
    EXPECT_NE(m.moving().generation(), generation) << "most of the store was holes";
    EXPECT_EQ(m.moving().pendingFirst(), 0u);
    EXPECT_EQ(m.moving().pending().size(), 24u);
    EXPECT_EQ(m.moving().indices().size(), 36u);
}

TEST(MovingGeometry, MirroredAndBlendedRenderersKeepTheirWindingAndTheirPlace) {
    Movers m(2);
    m.boxes[1]->transform().localScale = {-1.0f, 1.0f, 1.0f};
    m.boxes[0]->material->color.a = 0.5f;
    m.Frame();
    const MovingGeometry& moving = m.moving();
    ASSERT_EQ(moving.opaqueCount(), 36u);
    ASSERT_EQ(moving.blendedCount(), 36u);
    const engine::Mesh& mesh = *m.boxes[1]->mesh;
    // The opaque (mirrored) box comes first, its triangles turned over.
    EXPECT_EQ(moving.indices()[1] - 24, mesh.indices[2]);
    EXPECT_EQ(moving.indices()[2] - 24, mesh.indices[1]);
    EXPECT_EQ(moving.indices()[36 + 1], mesh.indices[1]) << "the blended box as it is";
    const glm::vec4 colour = moving.table()[static_cast<std::size_t>(moving.pending()[0].object) *
                                                MovingGeometry::kTexelsPerObject +
                                            6];
    EXPECT_EQ(colour.a, 0.5f) << "the material's colour is in the table";
}

// Turned a quarter of a right angle, a thin cross (a windmill's sails) covers much less of the
// screen than its box: a large one is placed by its own points, so its damage is what it covers;
// a small one, and a mesh with many points, by their boxes.
TEST(MovingGeometry, ALargeTurnedRendererDamagesWhatItCovers) {
    Movers m(0);
    engine::MeshBuilder cross;
    cross.Box({4.0f, 0.2f, 0.2f}).Box({0.2f, 4.0f, 0.2f});
    const engine::MeshPtr sails = cross.Build("sails");
    for (float scale : {1.0f, 0.05f}) {
        auto& o = m.world.CreateObject("Sails");
        o.transform().localRotation = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 0, 1));
        o.transform().localScale = glm::vec3(scale);
        o.AddComponent<engine::MeshRenderer>(sails, std::make_shared<engine::Material>());
    }
    m.world.CreateObject("Ball").AddComponent<engine::MeshRenderer>(
        engine::MeshBuilder().Sphere(1.0f, 48, 24).Build("ball"),
        std::make_shared<engine::Material>());
    m.batch.Build(m.world, 0.0f);
    ASSERT_EQ(m.moving().boxes().size(), 3u);
    EXPECT_EQ(m.moving().boxes()[0].points.size(), 16u) << "the two bars' distinct corners";
    EXPECT_TRUE(m.moving().boxes()[2].points.empty()) << "too many to place it by";

    platform::PassDamage::Key key;
    key.viewProj = glm::ortho(-4.0f, 4.0f, -4.0f, 4.0f, -10.0f, 10.0f);
    key.viewport = {0, 0, 800, 800};
    platform::PassDamage damage;
    platform::DamageRegion region;
    region.Reset(key.viewport);
    damage.Update(key, m.batch, {}, region);
    const std::vector<glm::ivec4>& rects = damage.movingRects();
    ASSERT_EQ(rects.size(), 3u);
    // The turned bars reach (2 + 0.1) / sqrt(2) = 1.485 from the middle, 148.5 pixels; their
    // box 2 * sqrt(2), 283 pixels. Each rectangle is a few pixels wider for the rasterizer.
    EXPECT_NEAR(rects[0].z, 297, 8);
    EXPECT_NEAR(rects[0].w, 297, 8);
    EXPECT_NEAR(rects[1].z, 0.05f * 566, 8) << "a small one by its box";
    EXPECT_GT(rects[1].z, 0.05f * 400);
    EXPECT_NEAR(rects[2].z, 200, 8) << "the ball by its box";
}

namespace {

// The damage of one pass over an 800-pixel square seeing x and y from -4 to 4.
struct DamagedPass {
    platform::PassDamage::Key key;
    platform::PassDamage damage;
    platform::DamageRegion region;

    DamagedPass() {
        key.viewProj = glm::ortho(-4.0f, 4.0f, -4.0f, 4.0f, -10.0f, 10.0f);
        key.viewport = {0, 0, 800, 800};
    }
    // The share of the pass this frame damages.
    float Update(const SceneBatch& batch) {
        region.Reset(key.viewport);
        damage.Update(key, batch, {}, region);
        return region.share();
    }
};

}  // namespace

TEST(MovingGeometry, ARendererThatDrawsAsItDidDamagesNothing) {
    Movers m(0);
    engine::MeshRenderer& plain = m.Add(-2.0f);
    engine::MeshRenderer& glassA = m.Add(0.0f);
    engine::MeshRenderer& glassB = m.Add(2.0f);
    glassA.material->color.a = glassB.material->color.a = 0.5f;  // never settle
    DamagedPass pass;
    const auto frame = [&] {
        m.batch.Build(m.world, 0.0f);
        return pass.Update(m.batch);
    };
    EXPECT_FLOAT_EQ(frame(), 1.0f) << "the first frame draws it all";
    EXPECT_FLOAT_EQ(frame(), 0.0f) << "nothing moved, though nothing has settled";

    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const std::vector<Case> cases{
        {"moved", [&] { plain.transform().localPosition.y += 0.5f; }},
        {"coloured", [&] { plain.material->color.r = 0.3f; }},
        {"mesh edited", [&] { plain.mesh->MarkChanged(); }},
        {"see-through one faded", [&] { glassB.material->color.a = 0.4f; }},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_GT(frame(), 0.0f) << c.what;
        EXPECT_FLOAT_EQ(frame(), 0.0f) << c.what << ", then left alone";
    }

    // A pass that missed the frame its renderer moved in still has it where it was.
    plain.transform().localPosition.y -= 0.5f;
    m.batch.Build(m.world, 0.0f);
    EXPECT_GT(frame(), 0.0f) << "still since the last frame, moved since the pass's";

    plain.gameObject().SetActive(false);
    EXPECT_GT(frame(), 0.0f) << "where it was drawn, once it is gone";
    EXPECT_FLOAT_EQ(frame(), 0.0f);
}

TEST(MovingGeometry, ADriftUnderAQuarterPixelKeepsTheDrawnPlace) {
    Movers m(0);
    engine::MeshRenderer& box = m.Add(0.0f);
    DamagedPass pass;
    // A pixel of the pass is 0.01 units; the box drifts a tenth of one each frame.
    const std::vector<glm::mat4> views{pass.key.viewProj};
    const glm::vec2 pixels(800.0f);
    const auto drawnX = [&] { return m.moving().boxes()[0].toWorld[3].x; };
    std::vector<long> drawnAt;  // the frame whose place is drawn, each frame
    for (int i = 0; i < 8; ++i) {
        box.transform().localPosition.x = 0.001f * static_cast<float>(i);
        m.batch.Build(m.world, 0.0f, views, pixels);
        drawnAt.push_back(std::lround(drawnX() / 0.001f));
        const float share = pass.Update(m.batch);
        if (i > 0) {
            EXPECT_EQ(share > 0.0f, drawnAt[i] != drawnAt[i - 1]) << "frame " << i;
        }
    }
    EXPECT_EQ(drawnAt, (std::vector<long>{0, 0, 0, 3, 3, 3, 6, 6}));

    m.batch.Build(m.world, 0.0f);
    EXPECT_FLOAT_EQ(drawnX(), 0.007f) << "with no view, where it lies";
}

TEST(SceneBatchCulling, ABoxIsCulledByOneTransformOfItself) {
    const std::vector<glm::mat4> view{glm::ortho(-1.0f, 1.0f, -1.0f, 1.0f, -10.0f, 10.0f)};
    const engine::Bounds unit{{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}};
    struct Case {
        const char* what;
        glm::mat4 toWorld;
        bool visible;
    };
    const glm::mat4 id(1.0f);
    const std::vector<Case> cases{
        {"inside", id, true},
        {"right of the view", glm::translate(id, {3.0f, 0.0f, 0.0f}), false},
        {"left of it", glm::translate(id, {-3.0f, 0.0f, 0.0f}), false},
        {"above it", glm::translate(id, {0.0f, 3.0f, 0.0f}), false},
        {"beyond the far plane", glm::translate(id, {0.0f, 0.0f, 12.0f}), false},
        {"straddling the edge", glm::translate(id, {1.4f, 0.0f, 0.0f}), true},
        {"large around the view", glm::scale(id, {10.0f, 10.0f, 10.0f}), true},
        {"mirrored, out of view", glm::scale(glm::translate(id, {3.0f, 0, 0}), {-1, 1, 1}), false},
        {"turned into view",
         glm::rotate(glm::translate(id, {1.6f, 0, 0}), glm::radians(90.0f), {0, 0, 1}) *
             glm::scale(id, {0.5f, 3.0f, 1.0f}),
         true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SceneBatch::Visible(unit, c.toWorld, view), c.visible) << c.what;
        EXPECT_TRUE(SceneBatch::Visible(unit, c.toWorld, {})) << c.what << ": no view sees all";
    }
    const std::vector<glm::mat4> two{view[0], glm::translate(view[0], {-3.0f, 0.0f, 0.0f})};
    EXPECT_TRUE(SceneBatch::Visible(unit, glm::translate(id, {3.0f, 0.0f, 0.0f}), two))
        << "the second view sees it";
    EXPECT_FALSE(SceneBatch::Visible(engine::Bounds{}, id, view)) << "an empty box";
}
