// A headless frame of the full board: twelve pieces with their clips and labels, the counters,
// the trash and the gift timer.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>

#include "app/Game.h"

namespace {

void FullBoardFrame(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("tilewild-bench-board-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    app::Options options;
    options.headless = true;
    options.dataDir = dir;
    options.seed = 1;
    std::vector<std::pair<std::string, std::string>> presets{{"LastOnlineDate", "21/12/2026"}};
    for (int id = 1; id <= 12; ++id) {
        presets.push_back({"Tile" + std::to_string(id), "1"});
        presets.push_back({"TileObject" + std::to_string(id), "1"});
        presets.push_back({"TileImage" + std::to_string(id), std::to_string(id)});
    }
    {
        app::Game game(options);
        game.Start(presets);
        for (int i = 0; i < 120; ++i) game.Frame(1.0 / 60.0);  // past the appear animations
        for (auto _ : state) game.Frame(1.0 / 60.0);
        game.Quit();
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(FullBoardFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
