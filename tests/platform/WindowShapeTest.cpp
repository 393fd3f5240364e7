// A window of any shape shows the world over all of it, with no bars, and a click lands on what
// is drawn under the pointer; the window's size comes from the command line's --window.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "app/CommandLine.h"
#include "platform/Letterbox.h"
#include "platform/TestWorld.h"

using namespace platformtest;

namespace {

// Runs the same checks in windows of four shapes to show that layout, drawing and input agree. A
// point goes from the interface's world to the event system's screen and then to window
// coordinates; there it is either scaled to the frame to read a colour or sent as mouse events
// through SDL's queue. Frames run before points are converted, so that the screen size matches the
// window. Another test plays a scripted session in a child process, and the last two cover the
// parsing of the size option and the exit on a bad one.
class WindowShape : public ::testing::TestWithParam<glm::ivec2> {
protected:
    void SetUp() override {
        platform::WindowOptions options;
        options.width = GetParam().x;
        options.height = GetParam().y;
        std::string error;
        ASSERT_TRUE(window.Open(options, error)) << error;
    }
    // Can be dereferenced because TestWorld's constructor adds an EventSystem.
    engine::EventSystem& events() { return *engine::EventSystem::Of(scene.world); }
    // A screen point as a pixel of the window (from the top-left, y down).
    glm::vec2 toWindow(glm::vec2 screenPoint) {
        const glm::vec2 screen = events().screenSize();
        const glm::vec2 size(window.windowSize());
        // Scales each axis and flips y. With a 1080 x 1920 screen in a 540 x 960 window, (540,
        // 1560) becomes (270, 180).
        return {screenPoint.x * size.x / screen.x, (screen.y - screenPoint.y) * size.y / screen.y};
    }
    glm::vec4 pixel(const Frame& f, glm::vec2 windowPoint) {
        // The frame is in drawable pixels, which on a high-density display outnumber the window's
        // units. Its rows run from the top like window points, so y needs no flip.
        const glm::vec2 scale = glm::vec2(f.width, f.height) / glm::vec2(window.windowSize());
        // Clamping keeps a point on the far edge, where x equals the width, inside the row.
        const int x = std::clamp(static_cast<int>(windowPoint.x * scale.x), 0, f.width - 1);
        const int y = std::clamp(static_cast<int>(windowPoint.y * scale.y), 0, f.height - 1);
        const std::uint8_t* p = f.rgba.data() + (static_cast<std::size_t>(y) * f.width + x) * 4;
        return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
    }
    void click(glm::vec2 windowPoint) {
        // Press and release go to the same spot, so together they make a click and not a drag.
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<Sint32>(windowPoint.x);
            e.button.y = static_cast<Sint32>(windowPoint.y);
            e.button.windowID = SDL_GetWindowID(window.sdlWindow());
            SDL_PushEvent(&e);
        }
        // The events are only queued until a frame polls them; running frames here lets the
        // button's listener act before the caller checks the count.
        scene.Frames(window, 2);
    }
    Frame read() { return Frame::Read(window); }

    platform::GameWindow window;
    TestWorld scene;
};

TEST_P(WindowShape, TheWorldFillsTheWindowAndAClickLandsOnWhatIsDrawnThere) {
    scene.Frames(window, 3);
    const glm::vec2 size(window.windowSize());
    EXPECT_EQ(events().screenSize(), platform::Letterbox::ScreenFor(size));
    const Frame f = read();
    EXPECT_EQ(glm::ivec2(f.width, f.height), window.drawableSize());
    // No black bars: every edge of the frame shows the world.
    for (glm::vec2 edge : {glm::vec2(1, size.y / 2), glm::vec2(size.x - 1, size.y / 2),
                           glm::vec2(size.x / 2, 1), glm::vec2(size.x / 2, size.y - 1)})
        EXPECT_GT(glm::length(glm::vec3(pixel(f, edge))), 0.2f) << edge.x << ", " << edge.y;

    // The panel is drawn where the interface lays it out, and a click there presses it.
    const engine::Rect r = engine::RectTransform::Find(scene.panel->gameObject())->worldRect();
    const glm::vec2 centre = toWindow(events().UiWorldToScreen(r.center()));
    EXPECT_TRUE(Near(pixel(f, centre), TestWorld::kPanelColour)) << centre.x << ", " << centre.y;
    click(centre);
    EXPECT_EQ(scene.clicks, 1);
    // Just above its top edge the world shows, and a click there presses nothing.
    const glm::vec2 above = toWindow(events().UiWorldToScreen({r.center().x, r.max().y + 30}));
    // Reads a new frame, since the click has drawn more since the last one.
    EXPECT_FALSE(Near(pixel(read(), above), TestWorld::kPanelColour));
    click(above);
    // The count is cumulative: still 1 means the second click added nothing.
    EXPECT_EQ(scene.clicks, 1);
}

TEST_P(WindowShape, AResizedWindowGetsTheScreenOfItsNewShape) {
    scene.Frames(window, 1);
    SDL_SetWindowSize(window.sdlWindow(), GetParam().y, GetParam().x);  // turned over
    scene.Frames(window, 2);
    const glm::vec2 size(window.windowSize());
    // Stops here if the size did not change, since the checks below would then only repeat the old
    // shape.
    ASSERT_EQ(size, glm::vec2(GetParam().y, GetParam().x)) << "the driver kept the old size";
    EXPECT_EQ(events().screenSize(), platform::Letterbox::ScreenFor(size));
    const engine::Rect r = engine::RectTransform::Find(scene.panel->gameObject())->worldRect();
    click(toWindow(events().UiWorldToScreen(r.center())));
    EXPECT_EQ(scene.clicks, 1);
}

// Also covers the WindowShape test defined further down, because gtest pairs tests with values
// when the program starts.
INSTANTIATE_TEST_SUITE_P(Sizes, WindowShape,
                         ::testing::Values(glm::ivec2(540, 960), glm::ivec2(540, 1200),
                                           glm::ivec2(768, 1024), glm::ivec2(960, 540)),
                         [](const ::testing::TestParamInfo<glm::ivec2>& info) {
                             // Gives names such as 540x960; gtest accepts letters and digits here
                             // but not commas or spaces.
                             return std::to_string(info.param.x) + "x" +
                                    std::to_string(info.param.y);
                         });

// The output and exit status of a command run by the shell.
std::pair<std::string, int> RunCommand(const std::string& command) {
    // Standard error is joined to standard output, because popen's pipe carries only the latter.
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return {"cannot run " + command, -1};
    std::string output;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
    // pclose returns a wait status, not an exit code. The code can be extracted only after a
    // normal exit; an end by signal gives -1.
    const int status = pclose(pipe);
    return {output, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

// A whole session played in a window of each shape, through the scenario's presses at the
// controls' drawn places: the trash, a purchase in the shop and a merge.
TEST_P(WindowShape, AScenarioPlaysTheSameInAWindowOfThisShape) {
    // The process id and the size in the name keep parallel runs and the different shapes out of
    // each other's saved data.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("tilewild-shape-" + std::to_string(::getpid()) + "-" + std::to_string(GetParam().x) + "x" +
         std::to_string(GetParam().y));
    // Clears what an earlier process with the same id may have left.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::filesystem::path play = dir / "session.play";
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the game starts. Tiles 1 and 2 both hold image 3, so merging them must leave level 4
    // on tile 2 and empty tile 1; tile 3 is there to be thrown away.
    std::ofstream(play) << "set LastOnlineDate 21/12/2026\n"
                           "set HighestImageLevel 5\n"
                           "set Coins 5000\n"
                           "set Tile1 1\nset Tile2 1\nset Tile3 1\nset Tile4 1\n"
                           "set TileObject1 1\nset TileImage1 3\n"
                           "set TileObject2 1\nset TileImage2 3\n"
                           "set TileObject3 1\nset TileImage3 1\n"
                           "frames 2\n"
                           "drag tile 3 trash\n"
                           "expect tile.3.state == Empty\n"
                           "tap\n"
                           "click shop.open\n"
                           "expect popup.shop == true\n"
                           "click shop.1\n"
                           "wait 1\n"
                           "expect coins < 5000\n"
                           "click shop.close\n"
                           "expect popup.shop == false\n"
                           "drag tile 1 tile 2\n"
                           "wait 1\n"
                           "expect tile.2.level == 4\n"
                           "expect tile.1.state == Empty\n";
    // The variable before the command applies to that child only. The seed is the same for each
    // shape, so the window's size is what varies between runs.
    const auto [output, status] = RunCommand(
        "SDL_VIDEODRIVER=offscreen " + std::string(TILEWILD_EXE) + " --seed 7 --data-dir " +
        dir.string() + " --window " + std::to_string(GetParam().x) + "x" +
        std::to_string(GetParam().y) + " --play " + play.string());
    // An EXPECT and not an ASSERT, so the directory is removed after a failure too.
    EXPECT_EQ(status, 0) << output;
    std::filesystem::remove_all(dir);
}

TEST(WindowOption, TakesAWidthAndAHeight) {
    const app::ParseResult ok = app::ParseCommandLine({"--window", "1080x2400"});
    ASSERT_EQ(ok.error, "");
    // Must hold before the optional is dereferenced below.
    ASSERT_TRUE(ok.options.window);
    EXPECT_EQ(ok.options.window->width, 1080);
    EXPECT_EQ(ok.options.window->height, 2400);
    // Without the option the optional stays empty, which callers can tell from a given size.
    EXPECT_FALSE(app::ParseCommandLine({}).options.window);
    // Covers missing parts, zero, a sign, a fraction, a third number, spaces and words. The last
    // two are well formed but out of range.
    for (const char* bad : {"", "1080", "x", "1080x", "x2400", "0x100", "-540x960", "10.5x960",
                            "540x960x2", "540 x 960", "wide", "32x960", "540x99999"}) {
        const app::ParseResult r = app::ParseCommandLine({"--window", bad});
        EXPECT_NE(r.error.find("--window"), std::string::npos) << "'" << bad << "': " << r.error;
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << r.error;
    }
    // The option as the last argument, with no value after it, must be reported as well.
    EXPECT_NE(app::ParseCommandLine({"--window"}).error.find("--window"), std::string::npos);
}

TEST(WindowOption, ABadSizeExitsWithStatusTwoAndOneLineNamingIt) {
    const auto [output, status] = RunCommand(std::string(TILEWILD_EXE) + " --window 540by960");
    EXPECT_EQ(status, 2);
    EXPECT_NE(output.find("--window"), std::string::npos) << output;
    EXPECT_NE(output.find("540by960"), std::string::npos) << output;
    // Exactly one newline means one line of output that is properly ended.
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
}

}  // namespace
