// Tilewild: the command line, then the frame loop, headless or in a window.
#include <chrono>
#include <clocale>
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/Scenario.h"
#include "app/ScenarioRunner.h"
#include "app/WindowRun.h"

namespace {

// Set by SIGINT and SIGTERM; the loop then quits as the app quits.
volatile std::sig_atomic_t quitRequested = 0;

void requestQuit(int) {
    quitRequested = 1;
}

int runHeadless(app::Game& game) {
    const auto& options = game.options();
    for (long frame = 0; !quitRequested && (!options.frames || frame < *options.frames); ++frame)
        game.Frame(options.dt);
    game.Quit();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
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
    game.Start(scenario.presets);
    // A window hears SIGINT and SIGTERM through SDL, which turns them into a quit event; a handler
    // of our own would take them from it and leave the window running.
    if (!options.headless)
        return app::RunInWindow(game, options.play ? &scenario : nullptr, started);
    std::signal(SIGINT, requestQuit);
    std::signal(SIGTERM, requestQuit);
    if (options.screenshot)
        std::cerr << "tilewild: --screenshot needs a window; none is drawn headless" << std::endl;
    if (options.play) {
        app::ScenarioRunner runner(game, std::cout, std::cerr);
        const int status = runner.Run(scenario);
        game.Quit();
        return status;
    }
    return runHeadless(game);
}
