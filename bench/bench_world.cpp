// The whole game headless with every 3D scene shown (scene level 4) and a full board: every
// character walking, working and climbing, the camera resting on the farmland. Times a whole
// frame as the game runs it (the three scenes out of sight at their low rate), the frame without
// the navigation update, the navigation update of all four scenes' crowds at the full rate, and
// Detour's own crowd update alone over the same agents; the navigation meshes' build times at
// load are reported as counters. The figure to watch is WholeFrameScene4 over
// DetourCrowdOnlyScene4.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Game.h"
#include "engine/nav/Nav.h"
#include "game/scene/SceneInView.h"

namespace {

constexpr double kDt = 1.0 / 60.0;
using Clock = std::chrono::steady_clock;

// One game for every benchmark of this program, on a store of its own.
class WholeWorld {
public:
    WholeWorld()
        : dir_(std::filesystem::temp_directory_path() /
               ("tilewild-bench-world-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(dir_);
        app::Options options;
        options.headless = true;
        options.dataDir = dir_;
        options.seed = 3;
        std::vector<std::pair<std::string, std::string>> presets{
            {"LastOnlineDate", "21/12/2026"}, {"SceneLevel", "4"}, {"HighestImageLevel", "12"}};
        for (int id = 1; id <= 12; ++id) {
            presets.push_back({"Tile" + std::to_string(id), "1"});
            presets.push_back({"TileObject" + std::to_string(id), "1"});
            presets.push_back({"TileImage" + std::to_string(id), std::to_string(id)});
        }
        game_ = std::make_unique<app::Game>(options);
        game_->Start(presets);
        // Past the scenes' appearance, with every character on its way.
        for (int i = 0; i < 10 * 60; ++i) game_->Frame(kDt);
        crowds_ = game_->world().FindObjectsOfType<engine::NavCrowd>();
    }
    ~WholeWorld() {
        game_->Quit();
        game_.reset();
        std::filesystem::remove_all(dir_);
    }

    app::Game& game() { return *game_; }
    const std::vector<engine::NavCrowd*>& crowds() const { return crowds_; }
    // Stops the crowds stepping themselves, so a benchmark can step them apart from the frame.
    void crowdsOnTheirOwn(bool onTheirOwn) {
        for (engine::NavCrowd* crowd : crowds_) crowd->enabled(onTheirOwn);
    }
    void stepCrowds() {
        for (engine::NavCrowd* crowd : crowds_) crowd->Step(static_cast<float>(kDt));
    }

private:
    std::filesystem::path dir_;
    std::unique_ptr<app::Game> game_;
    std::vector<engine::NavCrowd*> crowds_;
};

WholeWorld& World() {
    static WholeWorld world;
    return world;
}

void WholeFrameScene4(benchmark::State& state) {
    WholeWorld& world = World();
    world.crowdsOnTheirOwn(true);
    for (auto _ : state) world.game().Frame(kDt);
    int inView = 0;
    for (const game::SceneInView* scene :
         world.game().world().FindObjectsOfType<game::SceneInView>())
        inView += scene->inView() ? 1 : 0;
    state.counters["scenesInView"] = inView;
    int scene = 0;
    for (const engine::NavCrowd* crowd : world.crowds()) {
        state.counters["agents" + std::to_string(++scene)] = crowd->agentCount();
        state.counters["navBuildMs" + std::to_string(scene)] = crowd->mesh().buildMilliseconds();
    }
}
BENCHMARK(WholeFrameScene4)->Unit(benchmark::kMicrosecond);

// The same frames, the crowds stepped after each one, outside the timing.
void WorldFrameWithoutNavigation(benchmark::State& state) {
    WholeWorld& world = World();
    world.crowdsOnTheirOwn(false);
    for (auto _ : state) {
        const auto begin = Clock::now();
        world.game().Frame(kDt);
        const auto end = Clock::now();
        world.stepCrowds();
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
    }
    world.crowdsOnTheirOwn(true);
}
BENCHMARK(WorldFrameWithoutNavigation)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The four crowds' update alone, in frames that run as usual.
void NavigationUpdate(benchmark::State& state) {
    WholeWorld& world = World();
    world.crowdsOnTheirOwn(false);
    for (auto _ : state) {
        world.game().Frame(kDt);
        const auto begin = Clock::now();
        world.stepCrowds();
        const auto end = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
    }
    world.crowdsOnTheirOwn(true);
}
BENCHMARK(NavigationUpdate)->UseManualTime()->Unit(benchmark::kMicrosecond);

// dtCrowd::update alone, every frame, for the four crowds: what the whole frame is measured
// against. The agents' own work before and after it runs outside the timing.
void DetourCrowdOnlyScene4(benchmark::State& state) {
    WholeWorld& world = World();
    world.crowdsOnTheirOwn(false);
    const auto dt = static_cast<float>(kDt);
    for (auto _ : state) {
        world.game().Frame(kDt);
        double seconds = 0.0;
        for (engine::NavCrowd* crowd : world.crowds()) {
            crowd->BeforeDetourStep(dt);
            const auto begin = Clock::now();
            crowd->detour().update(dt, nullptr);
            seconds += std::chrono::duration<double>(Clock::now() - begin).count();
            crowd->AfterDetourStep(dt);
        }
        state.SetIterationTime(seconds);
    }
    int agents = 0;
    for (const engine::NavCrowd* crowd : world.crowds()) agents += crowd->agentCount();
    state.counters["agents"] = agents;
    world.crowdsOnTheirOwn(true);
}
BENCHMARK(DetourCrowdOnlyScene4)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
