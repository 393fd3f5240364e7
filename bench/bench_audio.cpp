// The game's sounds are made while the window opens, so the whole bank should take less than the
// window does (aim: under a third of a second on one core): each effect, the music loop, the
// bank, and the WAV bytes the sound device loads them from.
#include <benchmark/benchmark.h>

#include "content/SoundDesign.h"
#include "engine/audio/Audio.h"

namespace {

void BM_DesignEverySoundEffect(benchmark::State& state) {
    for (auto _ : state)
        for (game::GameSound sound : game::kGameSounds)
            benchmark::DoNotOptimize(content::DesignSound(sound));
}
BENCHMARK(BM_DesignEverySoundEffect)->Unit(benchmark::kMillisecond);

void BM_DesignMusic(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(content::DesignMusic());
}
BENCHMARK(BM_DesignMusic)->Unit(benchmark::kMillisecond);

void BM_BuildSoundBank(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(content::BuildSoundBank());
}
BENCHMARK(BM_BuildSoundBank)->Unit(benchmark::kMillisecond);

void BM_EncodeBankAsWav(benchmark::State& state) {
    const engine::SoundBank bank = content::BuildSoundBank();
    for (auto _ : state) {
        for (const auto& [id, clip] : bank.sounds)
            benchmark::DoNotOptimize(engine::EncodeWav(clip));
        benchmark::DoNotOptimize(engine::EncodeWav(bank.music));
    }
}
BENCHMARK(BM_EncodeBankAsWav)->Unit(benchmark::kMillisecond);

}  // namespace
