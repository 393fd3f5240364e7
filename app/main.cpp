// Tilewild: the command line, then the frame loop, headless or in a window.
#include <chrono>
#include <clocale>
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/QuitSignal.h"
#include "app/Scenario.h"
#include "app/ScenarioRunner.h"
#include "app/WindowRun.h"
#include "app/bot/BotRun.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "platform/FrameStats.h"

namespace {

constexpr const char* kNoDisplay =
    "tilewild: no display to draw on: set DISPLAY, or SDL_VIDEODRIVER=offscreen, or pass "
    "--headless";

// Headless runs measure the world's step; there is nothing drawn.
void measureFrames(app::Game& game, platform::FrameStats& stats) {
    // The lambda holds references to both, so stats must live until the last frame has run.
    game.SetPresenter(
        [&game, &stats](engine::World&) { stats.AddFrame(game.lastStepSeconds(), 0.0, 0.0, {}); });
}

// Steps the game by the fixed options.dt, not by the clock. Without a frame count it runs until
// the game quits; a count of 0 runs no frame, yet still reaches Quit.
int runHeadless(app::Game& game) {
    const auto& options = game.options();
    for (long frame = 0; !game.quit() && (!options.frames || frame < *options.frames); ++frame)
        game.Frame(options.dt);
    game.Quit();
    return 0;
}

// The runner's status becomes the exit code; Quit follows whether or not the scenario succeeded.
int runScenarioHeadless(app::Game& game, const app::Scenario& scenario) {
    app::ScenarioRunner runner(game, std::cout, std::cerr);
    const int status = runner.Run(scenario);
    game.Quit();
    return status;
}

}  // namespace

// Returns 2 when the command line, the display, the scenario file or the game's start fails;
// otherwise the chosen run gives the status, and help gives 0.
int main(int argc, char** argv) {
    // Taken before anything else, so times measured from it include the startup.
    const auto started = std::chrono::steady_clock::now();
    std::setlocale(LC_ALL, "");
    const app::ParseResult parsed = app::ParseCommandLine({argv + 1, argv + argc});
    if (!parsed.error.empty()) {
        std::cerr << "tilewild: " << parsed.error << " (see --help)" << std::endl;
        return 2;
    }
    const app::Options& options = parsed.options;
    if (options.help) {
        std::cout << app::Usage();
        return 0;
    }
    if (app::NeedsDisplay(options) && !app::HasDisplay()) {
        std::cerr << kNoDisplay << std::endl;
        return 2;
    }
    engine::Log::setVerbose(options.verbose);
    app::InstallQuitSignals();
    // A bot run ends here, so it takes precedence over options.play and never reaches the Game
    // below.
    if (options.bot) return app::RunBot(options, std::cout, std::cerr);

    // Stays default when nothing is to be played; Start gets its presets either way.
    app::Scenario scenario;
    if (options.play) {
        app::ScenarioParse loaded = app::LoadScenario(*options.play);
        if (!loaded.error.empty()) {
            std::cerr << "tilewild: " << loaded.error << std::endl;
            return 2;
        }
        scenario = std::move(loaded.scenario);
    }

    app::Game game(options);
    if (!game.Start(scenario.presets)) {
        std::cerr << "tilewild: " << engine::PlayerPrefs::SaveError() << std::endl;
        return 2;
    }
    if (!options.headless)
        return app::RunInWindow(game, options.play ? &scenario : nullptr, started);
    // Headless, these two options only bring a warning; the run goes on.
    if (options.screenshot)
        std::cerr << "tilewild: --screenshot needs a window; none is drawn headless" << std::endl;
    if (options.window)
        std::cerr << "tilewild: --window needs a window; headless runs keep the 1080x1920 screen"
                  << std::endl;
    platform::FrameStats stats(started);
    // Has to come before the run, since the presenter gathers the frames for the report.
    if (options.stats) measureFrames(game, stats);
    const int status = options.play ? runScenarioHeadless(game, scenario) : runHeadless(game);
    if (options.stats) std::cout << stats.HeadlessReport() << std::endl;
    return status;
}
