#pragma once
// A small world for the window's tests: a camera over a lit box on the ground, and a canvas with
// a button panel and a label, with helpers to find reference-screen points in a 540 x 960 frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/Render.h"
#include "engine/ui/Ui.h"
#include "platform/GL.h"
#include "platform/GameWindow.h"

namespace platformtest {

struct TestWorld {
    engine::World world;
    engine::Camera* camera = nullptr;
    engine::MeshRenderer* box = nullptr;
    engine::Image* panel = nullptr;
    engine::Button* button = nullptr;
    engine::Text* label = nullptr;
    int clicks = 0;

    // The panel's and the label's centres on the reference screen.
    static constexpr glm::vec2 kPanelCentre{540.0f, 1560.0f};
    static constexpr glm::vec2 kLabelCentre{540.0f, 360.0f};
    static constexpr glm::vec4 kSky{0.55f, 0.75f, 0.95f, 1.0f};
    static constexpr glm::vec4 kPanelColour{0.2f, 0.3f, 0.9f, 1.0f};

    TestWorld() {
        auto& events = world.CreateObject("EventSystem");
        events.AddComponent<engine::EventSystem>();

        auto& cam = world.CreateObject("Main Camera");
        camera = &cam.AddComponent<engine::Camera>();
        camera->backgroundColor = kSky;
        cam.transform().position({0.0f, 3.0f, -8.0f});
        cam.transform().LookAt({0.0f, 0.5f, 0.0f});
        auto& sun = world.CreateObject("Sun");
        sun.AddComponent<engine::Light>();
        sun.transform().eulerAngles({50.0f, 30.0f, 0.0f});

        auto& ground = world.CreateObject("Ground");
        ground.AddComponent<engine::MeshRenderer>(
            engine::MeshBuilder().Color({0.4f, 0.8f, 0.3f, 1}).Plane({12, 12}).Build("ground"),
            std::make_shared<engine::Material>());
        auto& boxObject = world.CreateObject("Box");
        boxObject.transform().position({0.0f, 0.5f, 0.0f});
        auto red = std::make_shared<engine::Material>();
        red->color = {0.9f, 0.2f, 0.2f, 1.0f};
        box = &boxObject.AddComponent<engine::MeshRenderer>(
            engine::MeshBuilder().Box({1, 1, 1}).Build("box"), red);
        box->castShadows = true;

        auto& canvasObject = world.CreateObject("Canvas");
        canvasObject.AddComponent<engine::Canvas>();
        auto& panelRect = engine::RectTransform::Create(world, "Panel", &canvasObject.transform());
        panelRect.anchoredPosition(kPanelCentre - glm::vec2(540, 960));
        panelRect.SetSize({600, 300});
        panel = &panelRect.gameObject().AddComponent<engine::Image>();
        panel->sprite = {"RoundedRect"};
        panel->color = kPanelColour;
        button = &panelRect.gameObject().AddComponent<engine::Button>();
        button->onClick.AddListener([this] { ++clicks; });

        auto& labelRect = engine::RectTransform::Create(world, "Label", &canvasObject.transform());
        labelRect.anchoredPosition(kLabelCentre - glm::vec2(540, 960));
        labelRect.SetSize({900, 200});
        label = &labelRect.gameObject().AddComponent<engine::Text>();
        label->text = "Hello";
        label->fontSize = 120.0f;
        label->color = {0.05f, 0.05f, 0.05f, 1.0f};
    }

    // A camera beside the main one drawing view-space normals into a texture it publishes for
    // the outline (and that images can show by the name "Normals").
    engine::Camera& AddNormalsCamera() {
        auto& o = world.CreateObject("Normals Camera", &camera->transform());
        auto& c = o.AddComponent<engine::Camera>();
        c.depth = -1.0f;
        c.replacementShader = "Normals";
        c.globalTextureName = "_CameraNormalsTexture";
        c.targetTexture = std::make_shared<engine::RenderTexture>();
        c.targetTexture->name = "Normals";
        return c;
    }

    void Frames(platform::GameWindow& window, int n) {
        for (int i = 0; i < n; ++i) {
            window.PollEvents(world, 0);
            world.Step(1.0 / 60.0);
            window.Draw(world);
        }
    }
};

// A frame read back from the window, top row first.
struct Frame {
    std::vector<std::uint8_t> rgba;
    int width = 0, height = 0;

    // The window's last frame.
    static Frame Read(const platform::GameWindow& window) {
        Frame f;
        EXPECT_TRUE(window.ReadLastFrame(f.rgba, f.width, f.height));
        return f;
    }

    // What the window itself holds: its back buffer, which the offscreen driver's never-swapped
    // pbuffer keeps; opaque, as the window shows it.
    static Frame ReadWindow(const platform::GameWindow& window) {
        Frame f;
        SDL_GL_GetDrawableSize(window.sdlWindow(), &f.width, &f.height);
        const std::size_t row = static_cast<std::size_t>(f.width) * 4;
        std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(f.height));
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, f.width, f.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
        f.rgba.resize(bottomUp.size());
        for (int y = 0; y < f.height; ++y)
            std::copy_n(bottomUp.data() + static_cast<std::size_t>(f.height - 1 - y) * row, row,
                        f.rgba.data() + static_cast<std::size_t>(y) * row);
        return f.Opaque();
    }
    Frame Opaque() const {
        Frame f = *this;
        for (std::size_t p = 3; p < f.rgba.size(); p += 4) f.rgba[p] = 255;
        return f;
    }

    // The colour at a reference-screen point (from the bottom-left, y up) of a letterboxed frame.
    glm::vec4 At(glm::vec2 reference) const {
        const float scale = std::min(width / 1080.0f, height / 1920.0f);
        const glm::vec2 offset{(width - 1080.0f * scale) / 2, (height - 1920.0f * scale) / 2};
        const int x = static_cast<int>(offset.x + reference.x * scale);
        const int y = height - 1 - static_cast<int>(offset.y + reference.y * scale);
        const std::uint8_t* p = rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
        return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
    }
    // How many pixels differ from another frame's inside a reference-screen box.
    int Differences(const Frame& other, glm::vec2 min, glm::vec2 max) const {
        int count = 0;
        for (float y = min.y; y < max.y; y += 2)
            for (float x = min.x; x < max.x; x += 2)
                if (glm::length(At({x, y}) - other.At({x, y})) > 0.1f) ++count;
        return count;
    }
};

inline bool Near(glm::vec4 a, glm::vec4 b, float tolerance = 0.08f) {
    return glm::all(
        glm::lessThanEqual(glm::abs(glm::vec3(a) - glm::vec3(b)), glm::vec3(tolerance)));
}

}  // namespace platformtest
