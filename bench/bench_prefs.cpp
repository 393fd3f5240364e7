// The preference store: reads every frame (no allocation for numbered keys), and sets that write
// through to SQLite without checkpoint stalls. TILEWILD_BENCH_DIR picks the folder (default: a
// temporary one), so the disk the game really uses can be measured.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefStore.h"

// Counts every allocation of this program, to show that reads allocate nothing. Not inlined, so
// the compiler does not pair the malloc and free inside them with new and delete.
namespace {
std::atomic<long> allocations{0};
}
[[gnu::noinline]] void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;

fs::path benchDir(const char* name) {
    const char* base = std::getenv("TILEWILD_BENCH_DIR");
    fs::path dir = (base ? fs::path(base) : fs::temp_directory_path()) /
                   ("tilewild-bench-prefs-" + std::to_string(getpid())) / name;
    fs::remove_all(dir);
    return dir;
}

// The facade opened over a fresh folder with the keys the game reads every frame.
class OpenStore {
public:
    OpenStore() : dir_(benchDir("facade")) {
        PlayerPrefs::Open(dir_);
        for (int tile = 1; tile <= 12; ++tile) {
            PlayerPrefs::SetInt("TileObject", tile, tile % 3);
            PlayerPrefs::SetInt("TileImage", tile, tile);
        }
        PlayerPrefs::SetInt("Increase_Coin_Earning_CurrentLevel", 4);
        PlayerPrefs::SetString("Coins", "123456789012");
    }
    ~OpenStore() {
        PlayerPrefs::Close();
        fs::remove_all(dir_.parent_path());
    }

private:
    fs::path dir_;
};

void reportAllocations(benchmark::State& state, long before) {
    long count = allocations.load(std::memory_order_relaxed) - before;
    state.counters["allocs/op"] =
        benchmark::Counter(static_cast<double>(count) / static_cast<double>(state.iterations()));
}

void BM_GetIntNumberedKey(benchmark::State& state) {
    OpenStore store;
    int tile = 1;
    long before = allocations.load(std::memory_order_relaxed);
    for (auto _ : state) {
        benchmark::DoNotOptimize(PlayerPrefs::GetInt("TileObject", tile, 0));
        tile = tile == 12 ? 1 : tile + 1;
    }
    reportAllocations(state, before);
}
BENCHMARK(BM_GetIntNumberedKey);

void BM_HasKeyNumbered(benchmark::State& state) {
    OpenStore store;
    int tile = 1;
    long before = allocations.load(std::memory_order_relaxed);
    for (auto _ : state) {
        benchmark::DoNotOptimize(PlayerPrefs::HasKey("Tile", tile));  // absent keys
        tile = tile == 12 ? 1 : tile + 1;
    }
    reportAllocations(state, before);
}
BENCHMARK(BM_HasKeyNumbered);

void BM_GetInt(benchmark::State& state) {
    OpenStore store;
    long before = allocations.load(std::memory_order_relaxed);
    for (auto _ : state)
        benchmark::DoNotOptimize(PlayerPrefs::GetInt("Increase_Coin_Earning_CurrentLevel", 1));
    reportAllocations(state, before);
}
BENCHMARK(BM_GetInt);

void BM_GetString(benchmark::State& state) {
    OpenStore store;
    long before = allocations.load(std::memory_order_relaxed);
    for (auto _ : state) benchmark::DoNotOptimize(PlayerPrefs::GetString("Coins", "1000"));
    reportAllocations(state, before);
}
BENCHMARK(BM_GetString);

void BM_SetInt(benchmark::State& state) {
    OpenStore store;
    int value = 0;
    for (auto _ : state) PlayerPrefs::SetInt("PlayerCurrentLevelValue", ++value);
}
BENCHMARK(BM_SetInt);

void BM_SetString(benchmark::State& state) {
    OpenStore store;
    long value = 1000;
    char text[24];
    for (auto _ : state) {
        auto end = std::to_chars(text, text + sizeof text, ++value).ptr;
        PlayerPrefs::SetString("Coins", std::string_view(text, end - text));
    }
}
BENCHMARK(BM_SetString);

// 100,000 sets (integers and coin texts, as busy frames write them), each timed on its own: the
// median and the worst case, with the background checkpoints running. `burst` sets come back to
// back, then the writer pauses `pauseUs` (0: never); `checkpointBytes` is the size of log at which
// the background connection checkpoints. On a shared machine the scheduler sometimes takes the CPU
// away in the middle of a set; such sets are counted (`preempted`) and the worst of the others is
// shown apart
// (`worst_unpreempted_us`), so a stall of the store itself is told from one of the machine.
void setLatency(benchmark::State& state, int burst, int pauseUs, std::size_t checkpointBytes) {
    constexpr int kSets = 100000;
    const fs::path dir = benchDir("latency");
    std::vector<std::int64_t> ns(kSets);
    std::int64_t worstUnpreempted = 0;
    int preempted = 0;
    std::uint64_t checkpoints = 0, restarts = 0, forced = 0;
    std::uintmax_t walBytes = 0;
    for (auto _ : state) {
        engine::PrefStore store{checkpointBytes};
        store.open(dir);
        char text[24];
        for (int i = 0; i < kSets; ++i) {
            if (pauseUs > 0 && i % burst == 0) {
                // Spin rather than sleep, as a frame's other work would.
                auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(pauseUs);
                while (std::chrono::steady_clock::now() < until) {
                }
            }
            rusage before;
            getrusage(RUSAGE_THREAD, &before);
            auto start = std::chrono::steady_clock::now();
            if (i % 4 == 3) {
                auto end = std::to_chars(text, text + sizeof text, 1000000 + i).ptr;
                store.setString("Coins", std::string_view(text, end - text));
            } else {
                store.setInt("TileObject", i % 12 + 1, i);
            }
            ns[i] = std::chrono::duration_cast<std::chrono::nanoseconds>(
                        std::chrono::steady_clock::now() - start)
                        .count();
            rusage after;
            getrusage(RUSAGE_THREAD, &after);
            if (after.ru_nivcsw != before.ru_nivcsw)
                ++preempted;
            else
                worstUnpreempted = std::max(worstUnpreempted, ns[i]);
        }
        checkpoints = store.backgroundCheckpoints();
        restarts = store.backgroundRestarts();
        forced = store.backgroundForced();
        std::error_code ec;
        walBytes = fs::file_size(dir / "progress.db-wal", ec);
        store.close();
    }
    std::sort(ns.begin(), ns.end());
    auto us = [&](double q) {
        return static_cast<double>(ns[static_cast<std::size_t>(q * (kSets - 1))]) / 1000.0;
    };
    state.counters["median_us"] = us(0.5);
    state.counters["p99_us"] = us(0.99);
    state.counters["p99.9_us"] = us(0.999);
    state.counters["worst_us"] = static_cast<double>(ns.back()) / 1000.0;
    state.counters["over_1ms"] = static_cast<double>(
        ns.end() - std::upper_bound(ns.begin(), ns.end(), std::int64_t{1000000}));
    state.counters["preempted"] = preempted;
    state.counters["worst_unpreempted_us"] = static_cast<double>(worstUnpreempted) / 1000.0;
    state.counters["checkpoints"] = static_cast<double>(checkpoints);
    state.counters["log_restarts"] = static_cast<double>(restarts);
    state.counters["forced"] = static_cast<double>(forced);
    state.counters["wal_MB"] = static_cast<double>(walBytes) / (1024.0 * 1024.0);
    fs::remove_all(dir.parent_path());
}

// Back to back with the store's own log size: the worst case for a writer.
void BM_SetLatency100k(benchmark::State& state) {
    setLatency(state, 1, 0, engine::PrefStore::kDefaultCheckpointBytes);
}
BENCHMARK(BM_SetLatency100k)->Iterations(1)->Unit(benchmark::kMillisecond);

// Paced as the game's frames come: 20 sets at the start of each 16 ms frame (a merge writes six
// values; no frame of the game writes twenty) and a checkpoint every 64 KB of log (every third
// frame, far more often than the store's own size), so checkpoints and new logs run beside the
// writer all along. About 80 seconds.
void BM_SetLatency100kPaced(benchmark::State& state) {
    setLatency(state, 20, 16000, 64 * 1024);
}
BENCHMARK(BM_SetLatency100kPaced)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same pacing with no checkpoints at all: what the disk and the machine cost a set by
// themselves, to tell a stall of the checkpointer from one of the surroundings.
void BM_SetLatency100kPacedAlone(benchmark::State& state) {
    setLatency(state, 20, 16000, 0);
}
BENCHMARK(BM_SetLatency100kPacedAlone)->Iterations(1)->Unit(benchmark::kMillisecond);

// Harder: bursts of 100 sets with 8 ms pauses and a checkpoint every 256 KB, so a checkpoint
// and the next burst often meet.
void BM_SetLatency100kBursts(benchmark::State& state) {
    setLatency(state, 100, 8000, 256 * 1024);
}
BENCHMARK(BM_SetLatency100kBursts)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
