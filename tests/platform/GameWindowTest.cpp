// The window draws a small world (3D view and interface), writes screenshots, takes pointer input
// into the interface and reports the app's lifecycle: focus, pause and quit.
#include <gtest/gtest.h>

#include <stb_image.h>
#include <csignal>
#include <filesystem>
#include <functional>

#include "platform/GlProgram.h"
#include "platform/ShaderSources.h"
#include "platform/TestWorld.h"

using namespace platformtest;

namespace {

class GameWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(window.Open({}, error)) << error;
    }
    Frame Read() {
        Frame f;
        EXPECT_TRUE(window.ReadLastFrame(f.rgba, f.width, f.height));
        return f;
    }
    // A window event for our window, as SDL would send it.
    void PushWindowEvent(SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = id;
        e.window.windowID = SDL_GetWindowID(window.sdlWindow());
        SDL_PushEvent(&e);
    }
    void PushMouse(Uint32 type, glm::vec2 reference) {
        // The default window shows the reference screen at half size.
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = static_cast<Sint32>(reference.x / 2);
            e.motion.y = static_cast<Sint32>((1920 - reference.y) / 2);
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<Sint32>(reference.x / 2);
            e.button.y = static_cast<Sint32>((1920 - reference.y) / 2);
        }
        e.button.windowID = SDL_GetWindowID(window.sdlWindow());
        SDL_PushEvent(&e);
    }

    platform::GameWindow window;
    TestWorld scene;
};

// Notes the lifecycle calls the world delivers.
class Lifecycle : public engine::Behaviour {
public:
    std::vector<std::string> calls;
    void OnApplicationFocus(bool focus) override { calls.push_back(focus ? "focus" : "blur"); }
    void OnApplicationPause(bool paused) override { calls.push_back(paused ? "pause" : "resume"); }
};

}  // namespace

TEST_F(GameWindowTest, DrawsTheWorldAndWritesItsScreenshot) {
    scene.Frames(window, 60);
    const auto path = std::filesystem::temp_directory_path() / "tilewild-window-test.png";
    std::string error;
    ASSERT_TRUE(window.Screenshot(path.string(), error)) << error;

    int w = 0, h = 0, channels = 0;
    stbi_uc* png = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
    ASSERT_NE(png, nullptr);
    Frame shot{std::vector<std::uint8_t>(png, png + w * h * 4), w, h};
    stbi_image_free(png);
    std::filesystem::remove(path);
    EXPECT_EQ(glm::ivec2(w, h), window.drawableSize());
    EXPECT_EQ(glm::ivec2(w, h), glm::ivec2(540, 960));

    EXPECT_TRUE(Near(shot.At({100, 1850}), TestWorld::kSky)) << "the sky fills the top corner";
    EXPECT_TRUE(Near(shot.At(TestWorld::kPanelCentre), TestWorld::kPanelColour));
    // The red box is in the middle of the view: reddish, and lit (not flat black).
    const glm::vec4 box = shot.At(scene.camera->WorldToScreenPoint({0, 0.5f, 0}));
    EXPECT_GT(box.r, 0.4f);
    EXPECT_LT(box.g, box.r * 0.6f);
    // The panel's rounded corner lets the view behind show through.
    EXPECT_FALSE(
        Near(shot.At(TestWorld::kPanelCentre + glm::vec2(-298, 148)), TestWorld::kPanelColour));
}

TEST_F(GameWindowTest, ProgramsBuildAfterTheCompilerWasReleased) {
    // The window lets the shader compiler go once its programs are built; one built later still
    // compiles, links, and a broken one still reports why.
    for (const platform::ShaderSource& source :
         {platform::ShaderSources::Lit(), platform::ShaderSources::Interface()}) {
        platform::GlProgram program;
        std::string error;
        EXPECT_TRUE(
            program.Build(source.name, source.vertex, source.fragment, window.gles(), error))
            << source.name << ": " << error;
        EXPECT_NE(program.id(), 0u);
    }
    platform::GlProgram broken;
    std::string error;
    EXPECT_FALSE(broken.Build("broken", "void main() { gl_Position = vec4(1.0); }",
                              "out vec4 c; void main() { c = missing; }", window.gles(), error));
    EXPECT_NE(error.find("broken"), std::string::npos) << error;
}

TEST_F(GameWindowTest, FramesStayWithinTheDrawCallBudget) {
    scene.Frames(window, 2);
    window.RedrawAll();
    scene.Frames(window, 1);
    EXPECT_LT(window.lastCounters().drawCalls, 40);
    // A whole frame: the ground, the box and the blob shadow are drawn.
    EXPECT_GE(window.lastCounters().triangles, 2 + 12 + 2);
}

TEST_F(GameWindowTest, MousePressAndReleaseClickTheButton) {
    scene.Frames(window, 1);
    PushMouse(SDL_MOUSEBUTTONDOWN, TestWorld::kPanelCentre);
    PushMouse(SDL_MOUSEBUTTONUP, TestWorld::kPanelCentre + glm::vec2(4, 0));
    scene.Frames(window, 2);
    EXPECT_EQ(scene.clicks, 1);

    // A press beside the button and a release on it is no click.
    PushMouse(SDL_MOUSEBUTTONDOWN, TestWorld::kPanelCentre + glm::vec2(0, -400));
    PushMouse(SDL_MOUSEBUTTONUP, TestWorld::kPanelCentre);
    scene.Frames(window, 2);
    EXPECT_EQ(scene.clicks, 1);
}

TEST_F(GameWindowTest, FocusAndMinimiseReachTheWorld) {
    auto& lifecycle = scene.world.CreateObject("Watcher").AddComponent<Lifecycle>();
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);  // said twice, paused once
    window.PollEvents(scene.world, 0);
    EXPECT_FALSE(window.visible());
    EXPECT_FALSE(window.Draw(scene.world)) << "a hidden window draws nothing";

    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    window.PollEvents(scene.world, 0);
    EXPECT_TRUE(window.visible());
    EXPECT_EQ(lifecycle.calls, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
}

TEST(GameWindowQuit, QuitEventsAndSignalsRequestQuit) {
    struct Case {
        const char* what;
        std::function<void(SDL_Window*)> cause;
    };
    const Case cases[] = {
        {"SDL_QUIT",
         [](SDL_Window*) {
             SDL_Event e{};
             e.type = SDL_QUIT;
             SDL_PushEvent(&e);
         }},
        {"closing the window",
         [](SDL_Window* w) {
             SDL_Event e{};
             e.type = SDL_WINDOWEVENT;
             e.window.event = SDL_WINDOWEVENT_CLOSE;
             e.window.windowID = SDL_GetWindowID(w);
             SDL_PushEvent(&e);
         }},
        {"SIGTERM", [](SDL_Window*) { std::raise(SIGTERM); }},
        {"SIGINT", [](SDL_Window*) { std::raise(SIGINT); }},
    };
    engine::World world;
    for (const Case& c : cases) {
        platform::GameWindow window;
        std::string error;
        ASSERT_TRUE(window.Open({}, error)) << error;
        window.PollEvents(world, 0);
        ASSERT_FALSE(window.quitRequested()) << c.what;
        c.cause(window.sdlWindow());
        window.PollEvents(world, 0);
        EXPECT_TRUE(window.quitRequested()) << c.what;
    }
}
