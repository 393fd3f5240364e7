// The 3D passes beyond plain colours: outlines (with their own normals or a normals camera's
// published texture), render textures shown by interface images, blob shadows, sprite snapshots
// of models, and the GLES dialect of every shader.
#include <gtest/gtest.h>

#include "platform/SettledGeometry.h"
#include "platform/TestWorld.h"

using namespace platformtest;

namespace {

class RenderPassTest : public ::testing::Test {
protected:
    void Open(bool gles = false) {
        platform::WindowOptions options;
        options.forceGles = gles;
        std::string error;
        ASSERT_TRUE(window.Open(options, error)) << error;
    }
    Frame Draw() {
        scene.Frames(window, 2);
        Frame f;
        EXPECT_TRUE(window.ReadLastFrame(f.rgba, f.width, f.height));
        return f;
    }
    // Dark pixels on a horizontal line across the box's left and right sides.
    int DarkAcrossTheBox(const Frame& f) {
        const glm::vec2 centre = glm::vec2(scene.camera->WorldToScreenPoint({0, 0.5f, -0.5f}));
        int dark = 0;
        for (float x = centre.x - 200; x < centre.x + 200; x += 1.0f)
            if (glm::length(glm::vec3(f.At({x, centre.y}))) < 0.3f) ++dark;
        return dark;
    }
    platform::GameWindow window;
    TestWorld scene;
};

// With the camera drawing the whole view, and only a part of it off its corner.
class KeptBackdrop : public RenderPassTest, public ::testing::WithParamInterface<glm::vec4> {};

}  // namespace

TEST_F(RenderPassTest, OutlineDrawsDarkEdgesOnlyOnOutlinedMaterials) {
    Open();
    EXPECT_EQ(DarkAcrossTheBox(Draw()), 0);
    auto& outline = scene.camera->gameObject().AddComponent<engine::OutlineEffect>();
    outline.thickness = 3.0f;
    EXPECT_GE(DarkAcrossTheBox(Draw()), 2) << "both sides of the box get an edge";
    scene.box->material->outline = false;
    EXPECT_EQ(DarkAcrossTheBox(Draw()), 0);
}

TEST_F(RenderPassTest, AnOutlineWithItsOwnNormalsStillEdgesTheSettledScenery) {
    Open();
    scene.camera->gameObject().AddComponent<engine::OutlineEffect>().thickness = 3.0f;
    scene.Frames(window, platform::SettledGeometry::kSettleFrames - 2);
    const Frame full = Draw();
    // The box settles into the kept backdrop: its edges come from the same normals.
    scene.Frames(window, 4);
    EXPECT_EQ(Draw().rgba, full.rgba);
    EXPECT_GE(DarkAcrossTheBox(full), 2);
}

TEST_F(RenderPassTest, NormalsCameraFeedsTheOutlineAndShowsInAnImage) {
    Open();
    scene.AddNormalsCamera();
    scene.camera->gameObject().AddComponent<engine::OutlineEffect>().thickness = 3.0f;
    // The panel shows the normals texture by its name.
    scene.panel->sprite = {"Normals"};
    scene.panel->color = glm::vec4(1.0f);
    const Frame f = Draw();
    EXPECT_GE(DarkAcrossTheBox(f), 2);
    // View-space normals of the ground, facing up and toward the camera: green and blue.
    const glm::vec4 n = f.At(TestWorld::kPanelCentre + glm::vec2(0, -140));
    EXPECT_GT(n.g, 0.6f);
    EXPECT_GT(n.b, 0.1f);
    EXPECT_FALSE(Near(n, TestWorld::kPanelColour));
}

TEST_F(RenderPassTest, BlobShadowDarkensTheGroundInFrontOfTheMesh) {
    Open();
    scene.box->shadowRadius = 1.0f;
    const glm::vec2 front = glm::vec2(scene.camera->WorldToScreenPoint({0.0f, 0.0f, -0.7f}));
    const glm::vec4 shaded = Draw().At(front);
    scene.box->castShadows = false;
    const glm::vec4 bare = Draw().At(front);
    EXPECT_LT(shaded.g, bare.g - 0.05f);
    EXPECT_TRUE(Near(bare, Draw().At(front + glm::vec2(0, -400)))) << "plain ground there";
}

TEST_F(RenderPassTest, SnapshotBakesAModelIntoASprite) {
    // Parts given are kept; parts made on demand are made at the bake and let go after it.
    Open();
    auto green = std::make_shared<engine::Material>();
    green->color = {0.1f, 0.8f, 0.2f, 1.0f};
    const engine::SpriteSnapshot::Part sphere{engine::MeshBuilder().Sphere(1.0f).Build(), green};
    auto& given = scene.world.CreateObject("Given").AddComponent<engine::SpriteSnapshot>();
    given.spriteName = "Given";
    given.parts.push_back(sphere);
    auto& made = scene.world.CreateObject("Made").AddComponent<engine::SpriteSnapshot>();
    made.spriteName = "Made";
    int makes = 0;
    made.makeParts = [&] {
        ++makes;
        return std::vector<engine::SpriteSnapshot::Part>{sphere};
    };
    scene.panel->color = glm::vec4(1.0f);
    for (const char* name : {"Given", "Made"}) {
        SCOPED_TRACE(name);
        scene.panel->sprite = {name};
        const Frame f = Draw();
        const glm::vec4 middle = f.At(TestWorld::kPanelCentre);
        EXPECT_GT(middle.g, middle.r + 0.3f) << "the green model fills the middle";
        // The picture's corner is clear: the sky behind the panel shows.
        EXPECT_TRUE(Near(f.At(TestWorld::kPanelCentre + glm::vec2(-290, 140)), TestWorld::kSky));
    }
    EXPECT_TRUE(given.baked && made.baked);
    EXPECT_EQ(given.parts.size(), 1u);
    EXPECT_EQ(makes, 1);
    EXPECT_TRUE(made.parts.empty());
}

TEST_F(RenderPassTest, SettledSceneryDrawsAndFollowsAMoveOrAHide) {
    Open();
    const auto boxAt = [&](const Frame& f, glm::vec3 where) {
        const glm::vec4 c = f.At(glm::vec2(scene.camera->WorldToScreenPoint(where)));
        return c.r > c.g + 0.3f && c.r > c.b + 0.3f;
    };
    scene.Frames(window, platform::SettledGeometry::kSettleFrames + 2);
    EXPECT_TRUE(boxAt(Draw(), {0.0f, 0.5f, 0.0f})) << "the settled box is drawn";
    scene.box->transform().position({1.6f, 0.5f, 0.0f});
    Frame moved = Draw();
    EXPECT_FALSE(boxAt(moved, {0.0f, 0.5f, 0.0f}));
    EXPECT_TRUE(boxAt(moved, {1.6f, 0.5f, 0.0f}));
    scene.Frames(window, platform::SettledGeometry::kSettleFrames + 2);
    EXPECT_TRUE(boxAt(Draw(), {1.6f, 0.5f, 0.0f})) << "settled again at its new place";
    scene.box->gameObject().SetActive(false);
    EXPECT_FALSE(boxAt(Draw(), {1.6f, 0.5f, 0.0f}));
}

TEST_F(RenderPassTest, SceneryThatSettlesOverManyFramesDrawsWhole) {
    Open();
    // Dense balls settle a few per frame, so the kept vertices are written over several frames
    // into a store that grows, keeping what it held.
    auto blue = std::make_shared<engine::Material>();
    blue->color = {0.2f, 0.3f, 0.9f, 1.0f};
    std::vector<glm::vec3> places;
    for (int i = 0; i < 8; ++i) {
        const float x = static_cast<float>(i % 4) - 1.5f;  // either side of the box
        places.emplace_back(x + (x < 0.0f ? -0.5f : 0.5f), 0.5f, i < 4 ? 0.0f : -2.5f);
        auto& ball = scene.world.CreateObject("Ball " + std::to_string(i));
        ball.transform().position(places.back());
        ball.AddComponent<engine::MeshRenderer>(
            engine::MeshBuilder().Sphere(0.45f, 64, 64).Build("ball"), blue);
    }
    scene.Frames(window, platform::SettledGeometry::kSettleFrames - 2);
    const Frame full = Draw();
    scene.Frames(window, 8);
    const Frame kept = Draw();
    EXPECT_EQ(kept.Differences(full, {0, 0}, {1080.0f, 1920.0f}), 0);
    for (const glm::vec3& p : places) {
        const glm::vec4 c = kept.At(glm::vec2(scene.camera->WorldToScreenPoint(p)));
        EXPECT_GT(c.b, c.r + 0.2f) << "a ball at x " << p.x << ", z " << p.z;
    }
}

TEST_P(KeptBackdrop, ShowsWhatAFullDrawingShowsAndFollowsTheCamera) {
    Open();
    scene.camera->rect = GetParam();
    scene.AddNormalsCamera();
    scene.camera->gameObject().AddComponent<engine::OutlineEffect>().thickness = 3.0f;
    // Until the scenery settles, every frame draws it all; then the cameras start from their
    // kept backdrops of it, and what moves is drawn over them.
    scene.Frames(window, platform::SettledGeometry::kSettleFrames - 2);
    const Frame full = Draw();
    scene.Frames(window, 4);
    const Frame kept = Draw();
    const glm::vec2 screen{1080.0f, 1920.0f};
    EXPECT_EQ(kept.rgba, full.rgba) << "not a byte apart";
    EXPECT_GE(DarkAcrossTheBox(kept), 2) << "the outline still reads the backdrop's normals";

    const auto redAt = [&](const Frame& f, glm::vec3 where) {
        const glm::vec4 c = f.At(glm::vec2(scene.camera->WorldToScreenPoint(where)));
        return c.r > c.g + 0.3f && c.r > c.b + 0.3f;
    };
    const glm::vec3 boxSide{0.45f, 0.5f, -0.5f};
    scene.camera->transform().position({2.5f, 3.0f, -8.0f});
    scene.camera->transform().LookAt({2.5f, 0.5f, 0.0f});
    const Frame turned = Draw();
    EXPECT_TRUE(redAt(turned, boxSide)) << "the box where the moved camera sees it";
    EXPECT_GT(turned.Differences(kept, {0, 0}, screen), 100);
}

INSTANTIATE_TEST_SUITE_P(CameraRects, KeptBackdrop,
                         ::testing::Values(glm::vec4(0, 0, 1, 1),
                                           glm::vec4(0.2f, 0.1f, 0.8f, 0.9f)),
                         [](const ::testing::TestParamInfo<glm::vec4>& info) {
                             return info.param.x == 0.0f ? "WholeView" : "PartOfTheView";
                         });

TEST_F(RenderPassTest, GlesContextDrawsTheSameWorld) {
    Open(true);
    ASSERT_TRUE(window.gles());
    scene.camera->gameObject().AddComponent<engine::OutlineEffect>().thickness = 3.0f;
    scene.AddNormalsCamera();
    const Frame f = Draw();
    EXPECT_TRUE(Near(f.At({100, 1850}), TestWorld::kSky));
    EXPECT_TRUE(Near(f.At(TestWorld::kPanelCentre), TestWorld::kPanelColour));
    EXPECT_GE(DarkAcrossTheBox(f), 2);
}
