// A frame redraws only what changed since the last one, and shows exactly what a frame drawn
// whole would: a box that moves and turns (with its outline, from a normals camera, and its
// shadow), scenery that settles and then goes, a label whose text changes and a panel that moves.
// The window, sent only what changed, shows the same. Kept pictures are copied as images, or by a
// shader where the context cannot. Under an opaque panel the 3D view is not drawn, and no pixel
// shows it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/TestWorld.h"

using namespace platformtest;

namespace {

class FrameDamage : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        std::string error;
        platform::WindowOptions options;
        options.copyImages = GetParam();
        ASSERT_TRUE(window.Open(options, error)) << error;
        scene.AddNormalsCamera();
        scene.camera->gameObject().AddComponent<engine::OutlineEffect>().thickness = 3.0f;
        scene.box->shadowRadius = 0.8f;
        auto& still = scene.world.CreateObject("Still box");
        still.transform().position({2.5f, 0.5f, 1.0f});
        stillBox = &still.AddComponent<engine::MeshRenderer>(
            engine::MeshBuilder().Box({1, 1, 1}).Build("still"),
            std::make_shared<engine::Material>());
    }

    // What frame `i` changes: the box always, the rest now and then.
    void change(int i) {
        const float t = static_cast<float>(i) * 0.15f;
        scene.box->transform().position({std::sin(t) * 2.0f, 0.5f, std::cos(t)});
        scene.box->transform().eulerAngles({0.0f, static_cast<float>(i) * 7.0f, 0.0f});
        if (i % 10 == 0) scene.label->text = "Frame " + std::to_string(i);
        if (i == 60) stillBox->gameObject().SetActive(false);
        if (i == 70)
            engine::RectTransform::Find(scene.panel->gameObject())
                ->anchoredPosition(TestWorld::kPanelCentre - glm::vec2(500, 900));
    }
    Frame read() { return Frame::Read(window); }

    platform::GameWindow window;
    TestWorld scene;
    engine::MeshRenderer* stillBox = nullptr;
};

}  // namespace

TEST_P(FrameDamage, APartlyRedrawnFrameShowsWhatAWholeOneWould) {
    int partial = 0;
    for (int i = 0; i < 80; ++i) {
        change(i);
        scene.Frames(window, 1);
        if (i < 40 || i % 4 != 0) continue;
        const float share = window.lastCounters().redrawnShare;
        if (share < 0.5f) ++partial;
        const Frame drawn = read();
        EXPECT_EQ(Frame::ReadWindow(window).rgba, drawn.Opaque().rgba)
            << "the window lacks some of frame " << i;
        window.RedrawAll();
        ASSERT_TRUE(window.Draw(scene.world));
        EXPECT_FLOAT_EQ(window.lastCounters().redrawnShare, 1.0f);
        const Frame whole = read();
        ASSERT_EQ(drawn.rgba.size(), whole.rgba.size());
        int differ = 0;
        for (std::size_t p = 0; p < drawn.rgba.size(); ++p)
            if (drawn.rgba[p] != whole.rgba[p]) ++differ;
        EXPECT_EQ(differ, 0) << "frame " << i << " (" << share * 100.0f
                             << " % redrawn) differs from the whole frame";
    }
    EXPECT_GE(partial, 8) << "once the scenery settles, most frames redraw a small part";
}

TEST_P(FrameDamage, OnceEverythingHasSettledAFrameRedrawsNothing) {
    for (int i = 0; i < 45; ++i) {
        change(i);
        scene.Frames(window, 1);
    }
    // The box settles after a while still, and the label's text stays.
    scene.Frames(window, 40);
    const Frame before = read();
    scene.Frames(window, 1);
    EXPECT_FLOAT_EQ(window.lastCounters().redrawnShare, 0.0f);
    EXPECT_EQ(read().rgba, before.rgba);
}

TEST_P(FrameDamage, UnderAnOpaquePanelNothingShowsTheViewWasLeftOut) {
    // The panel over the middle of the view, where the box moves. At alpha 0.999 it draws the
    // same bytes, but might show what lies under it, so the view is drawn there.
    auto* rect = engine::RectTransform::Find(scene.panel->gameObject());
    rect->anchoredPosition({0.0f, 0.0f});
    rect->SetSize({900.0f, 900.0f});
    struct Look {
        const char* what;
        float alpha;
        glm::quat turn;
        bool covers;
    };
    const glm::quat upright(1, 0, 0, 0), turned = glm::angleAxis(0.3f, glm::vec3(0, 0, 1));
    const std::vector<Look> looks{{"opaque", 1.0f, upright, true},
                                  {"see-through", 0.999f, upright, false},
                                  {"turned", 1.0f, turned, false}};
    for (int i = 0; i < 12; ++i) {
        change(i);
        std::vector<Frame> frames;
        for (const Look& look : looks) {
            scene.panel->color.a = look.alpha;
            scene.panel->transform().localRotation = look.turn;
            window.RedrawAll();
            ASSERT_TRUE(window.Draw(scene.world));
            EXPECT_EQ(window.lastCounters().covers > 0, look.covers) << look.what;
            frames.push_back(read());
        }
        EXPECT_EQ(frames[0].rgba, frames[1].rgba) << "frame " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(BackdropCopies, FrameDamage, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "AsImages" : "ByShader";
                         });
