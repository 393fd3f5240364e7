// The SDL sound device: it plays the game's sounds and music through SDL2_mixer (heard through
// SDL's disk driver, which writes what is played to a file), and a device that cannot be opened
// is reported once while the game goes on silent.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "content/SoundDesign.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "platform/SdlAudioBackend.h"

namespace {

// The loudest sample SDL's disk driver wrote (16-bit, whatever the channel).
int loudestWritten(const std::filesystem::path& file) {
    // Samples are stored low byte first. The casts to uint8_t keep a negative char from spreading
    // its sign over the other byte: the bytes 0x00 0x80 give 0x8000, which is -32768 as int16_t,
    // and the abs taken in int gives 32768. An odd last byte is skipped, and an empty or
    // unreadable file gives 0, the same as silence.
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    int loudest = 0;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto s = static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[i]) |
                                                 static_cast<std::uint8_t>(bytes[i + 1]) << 8);
        loudest = std::max(loudest, std::abs(static_cast<int>(s)));
    }
    return loudest;
}

// Sends SDL's sound to a raw file named after the process and the test, so that runs side by side
// don't share one. The environment is set in SetUp because SDL looks at it when the device opens.
struct DiskAudio : ::testing::Test {
    std::filesystem::path file;
    void SetUp() override {
        file = std::filesystem::temp_directory_path() /
               ("tilewild-audio-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".raw");
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        std::filesystem::remove(file);
    }
    // Plays what `act` starts for a while of real time, then closes the device.
    int loudestOf(void (*act)(engine::Audio&)) {
        {
            // The inner block ends the life of audio and its device before the file is read, so
            // that nothing is still being written to it.
            engine::Audio audio;
            auto& device = static_cast<platform::SdlAudioBackend&>(audio.setBackend(
                std::make_unique<platform::SdlAudioBackend>(content::BuildSoundBank())));
            EXPECT_TRUE(device.open());
            act(audio);
            // Playing runs on in real time beside this thread, so without the wait the device
            // would close before much was written.
            SDL_Delay(800);
        }
        return loudestWritten(file);
    }
};

}  // namespace

TEST_F(DiskAudio, ASoundEffectIsHeard) {
    const int loudest = loudestOf(
        [](engine::Audio& audio) { audio.play(game::SoundIdOf(game::GameSound::Merge)); });
    EXPECT_GT(loudest, 32767 / 4);
}

TEST_F(DiskAudio, TheMusicIsHeardAndNothingElseWithoutIt) {
    // Both runs of this test write to the same path, so the zero below also needs the second run
    // to start the file afresh.
    EXPECT_GT(loudestOf([](engine::Audio& audio) { audio.music(true); }), 1000);
    EXPECT_EQ(loudestOf([](engine::Audio& audio) { audio.play(engine::SoundId{999}); }), 0)
        << "an unknown sound and no music: silence";
}

TEST_F(DiskAudio, AHeldDeviceIsSilent) {
    const int loudest = loudestOf([](engine::Audio& audio) {
        // The hold comes first, so both the music and the effect are asked for while the device is
        // held.
        audio.hold(true);
        audio.music(true);
        audio.play(game::SoundIdOf(game::GameSound::LevelUp));
    });
    EXPECT_EQ(loudest, 0);
}

TEST(SdlAudioBackend, ADeviceThatCannotOpenIsReportedOnceAndStaysSilent) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // Captures from before the device opens until after audio is gone, so a second report at any
    // of these steps would be counted too.
    engine::Log::Capture log;
    {
        engine::Audio audio;
        auto& device = static_cast<platform::SdlAudioBackend&>(
            audio.setBackend(std::make_unique<platform::SdlAudioBackend>(engine::SoundBank{})));
        EXPECT_FALSE(device.open());
        for (int i = 0; i < 5; ++i) audio.play(game::SoundIdOf(game::GameSound::Tap));
        audio.music(true);
        audio.hold(true);
        audio.hold(false);
        EXPECT_EQ(device.playedCount(), 0);
        // Only the five plays count as started; the music and the hold add nothing.
        EXPECT_EQ(audio.startedCount(), 5u) << "the game still counts what it asked for";
    }
    unsetenv("SDL_AUDIODRIVER");
    const auto& lines = log.lines();
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(),
                      [](const std::string& l) { return l.find("no sound") != std::string::npos; }),
        1);
}

TEST(SdlAudioBackend, TheDummyDeviceTakesEverySoundOfTheGame) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        platform::SdlAudioBackend device(content::BuildSoundBank());
        ASSERT_TRUE(device.open());
        for (game::GameSound sound : game::kGameSounds) device.play(game::SoundIdOf(sound));
        // An id outside the sound bank is ignored and leaves playedCount at the number of game
        // sounds.
        device.play(engine::SoundId{999});
        EXPECT_EQ(device.playedCount(), static_cast<int>(game::kGameSounds.size()))
            << "each sound was loaded and found a channel";
    }
    unsetenv("SDL_AUDIODRIVER");
}
