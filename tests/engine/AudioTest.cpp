// The audio module: what Audio starts and counts, how a back end is brought to the current state,
// the service's hold while the app is away, the synthesizer's rendering, and WAV bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Core.h"

using namespace engine;

namespace {

constexpr SoundId kPop{1}, kChime{2};

double peakOf(const SoundClip& clip) {
    int peak = 0;
    for (std::int16_t s : clip.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak / 32767.0;
}

// How much the signal moves from one sample to the next against its size: about 2 sin(pi f / rate)
// for a pure tone of f Hz, so it grows with the brightness of a sound.
double brightness(const SoundClip& clip) {
    double level = 0.0, change = 0.0;
    for (std::size_t i = 1; i < clip.samples.size(); ++i) {
        const double a = clip.samples[i - 1], b = clip.samples[i];
        level += b * b;
        change += (b - a) * (b - a);
    }
    return std::sqrt(change / level);
}

}  // namespace

TEST(Audio, SoundsAreCountedAndSentByIdWithOrWithoutABackEnd) {
    Audio audio;
    audio.play(kPop);  // no back end (a headless run): counted, heard nowhere
    auto& record = static_cast<RecordingAudioBackend&>(
        audio.setBackend(std::make_unique<RecordingAudioBackend>()));
    audio.play(kPop);
    audio.play(kChime);
    audio.play(kChime);
    EXPECT_EQ(audio.startedCount(), 4u);
    EXPECT_EQ(record.total(), 3u);
    EXPECT_EQ(record.count(kPop), 1u);
    EXPECT_EQ(record.count(kChime), 2u);
    EXPECT_EQ(record.count(SoundId{9}), 0u);
}

TEST(Audio, MusicAndHoldReachTheBackEndOnceAndANewBackEndStartsInStep) {
    Audio audio;
    auto& first = static_cast<RecordingAudioBackend&>(
        audio.setBackend(std::make_unique<RecordingAudioBackend>()));
    audio.music(true);
    EXPECT_TRUE(first.musicPlaying());
    audio.hold(true);
    EXPECT_TRUE(first.held());
    audio.play(kPop);  // while held: counted, not sounded
    EXPECT_EQ(first.total(), 0u);
    EXPECT_EQ(audio.startedCount(), 1u);

    // A device attached later (the window opens after the scene) joins what is going on.
    auto& second = static_cast<RecordingAudioBackend&>(
        audio.setBackend(std::make_unique<RecordingAudioBackend>()));
    EXPECT_TRUE(second.musicPlaying());
    EXPECT_TRUE(second.held());
    audio.hold(false);
    audio.music(false);
    EXPECT_FALSE(second.held());
    EXPECT_FALSE(second.musicPlaying());
    EXPECT_FALSE(audio.musicPlaying());
    audio.clearBackend();
    audio.music(true);  // without a back end the state is still kept and reported
    EXPECT_TRUE(audio.musicPlaying());
}

TEST(Audio, TheServiceHoldsTheAudioWhileTheAppIsInTheBackground) {
    World world;
    EXPECT_EQ(AudioService::find(world), nullptr);
    world.CreateObject("Audio").AddComponent<AudioService>();
    world.LoadScene([](World&) {});
    AudioService* service = AudioService::find(world);
    ASSERT_NE(service, nullptr);
    auto& record = static_cast<RecordingAudioBackend&>(
        service->audio().setBackend(std::make_unique<RecordingAudioBackend>()));
    world.SendApplicationPause(true);
    EXPECT_TRUE(record.held());
    world.SendApplicationPause(false);
    EXPECT_FALSE(record.held());
}

TEST(Synth, RenderingIsRepeatableAndScaledToThePeakAsked) {
    auto render = [] {
        Synth s(0.5);
        Tone bell;
        bell.frequency = Synth::Note(3);
        bell.fmRatio = 3.5f;
        bell.fmIndex = 2.0f;
        s.add(bell);
        Tone noise;
        noise.wave = Wave::Noise;
        noise.start = 0.1;
        noise.cutoff = 2000.0f;
        s.add(noise);
        s.echo(0.1, 0.3f, 0.3f);
        return s.clip(0.5f);
    };
    const SoundClip a = render(), b = render();
    EXPECT_EQ(a.samples, b.samples);
    EXPECT_EQ(a.samples.size(), static_cast<std::size_t>(0.5 * SoundClip::kSampleRate));
    EXPECT_NEAR(peakOf(a), 0.5, 1e-4);
    EXPECT_EQ(a.samples.back(), 0) << "a clip fades out at its end, so it never clicks";
    EXPECT_NEAR(Synth::Note(12), 880.0f, 1e-3f);
    EXPECT_NEAR(Synth::Note(-9), 261.63f, 0.01f);

    const SoundClip silence = Synth(0.2).clip(0.8f);
    EXPECT_TRUE(std::all_of(silence.samples.begin(), silence.samples.end(),
                            [](std::int16_t s) { return s == 0; }));
}

TEST(Synth, AToneThatRingsPastTheEndOfALoopComesBackAtItsStart) {
    Synth s(1.5);
    Tone late;
    late.start = 0.8;
    late.hold = 0.4;
    late.envelope = {0.01f, 0.1f, 0.8f, 0.2f};
    s.add(late);
    s.wrap(1.0);
    const SoundClip loop = s.clip(0.5f, true);
    ASSERT_EQ(loop.samples.size(), static_cast<std::size_t>(SoundClip::kSampleRate));
    double head = 0.0;  // the first 0.3 s carry the tone's end
    for (std::size_t i = 0; i < SoundClip::kSampleRate * 3 / 10; ++i)
        head = std::max(head, std::abs(static_cast<double>(loop.samples[i])));
    EXPECT_GT(head / 32767.0, 0.2);
    // Across the seam the wave goes on as if the clip did not end.
    const int seam = std::abs(loop.samples.back() - loop.samples.front());
    EXPECT_LT(seam, 32767 * 0.5 * 2 * std::sin(3.14159 * 440 / SoundClip::kSampleRate) * 1.5);
}

TEST(Synth, FrequencyModulationOnHighNotesStaysSoft) {
    // A deep modulation on a high note would spray partials to the top of the band.
    auto bell = [](float note) {
        Synth s(0.4);
        Tone t;
        t.frequency = Synth::Note(note);
        t.hold = 0.3;
        t.fmRatio = 3.5f;
        t.fmIndex = 6.0f;
        s.add(t);
        return s.clip(0.5f);
    };
    const double tenKiloHertz = 2 * std::sin(3.14159 * 10000.0 / SoundClip::kSampleRate);
    for (float note : {3.0f, 27.0f, 39.0f}) EXPECT_LT(brightness(bell(note)), tenKiloHertz) << note;
}

TEST(WavFile, AClipComesBackFromItsBytesAndOtherBytesAreRefused) {
    SoundClip clip;
    clip.samples = {0, 1, -1, 32767, -32768, 1234};
    const std::vector<std::uint8_t> bytes = EncodeWav(clip);
    ASSERT_EQ(bytes.size(), 44u + 12u);
    const auto back = DecodeWav(bytes);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->samples, clip.samples);

    std::vector<std::uint8_t> cut(bytes.begin(), bytes.end() - 2);
    EXPECT_FALSE(DecodeWav(cut).has_value()) << "shorter than its data chunk says";
    std::vector<std::uint8_t> stereo = bytes;
    stereo[22] = 2;
    EXPECT_FALSE(DecodeWav(stereo).has_value());
    EXPECT_FALSE(DecodeWav({}).has_value());
}
