// Reads of the saved progress as the game makes them every frame: the coin balance (decimal text
// parsed at each read) and an upgrade level.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "engine/prefs/PlayerPrefs.h"
#include "game/progress/GameManager.h"

namespace {

struct Store {
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("tilewild-bench-progress-" + std::to_string(::getpid()));
    Store() {
        std::filesystem::remove_all(dir);
        engine::PlayerPrefs::Open(dir);
        game::GameManager::Coins(123456789012);
        game::GameManager::Increase_Coin_Earning_CurrentLevel(7);
    }
    ~Store() {
        engine::PlayerPrefs::Close();
        std::filesystem::remove_all(dir);
    }
};

void CoinsRead(benchmark::State& state) {
    Store store;
    for (auto _ : state) benchmark::DoNotOptimize(game::GameManager::Coins());
}
BENCHMARK(CoinsRead);

void UpgradeLevelRead(benchmark::State& state) {
    Store store;
    for (auto _ : state)
        benchmark::DoNotOptimize(game::GameManager::Increase_Coin_Earning_CurrentLevel());
}
BENCHMARK(UpgradeLevelRead);

void TileObjectRead(benchmark::State& state) {
    Store store;
    int id = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(game::GameManager::checkTileObject(1 + (id++ % 12)));
}
BENCHMARK(TileObjectRead);

}  // namespace
