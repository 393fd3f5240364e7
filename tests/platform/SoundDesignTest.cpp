// The game's own sounds as rendered: each one short enough for its event, loud enough to hear and
// never clipped, free of clicks at its ends and of harsh brightness, in a sensible order of
// loudness; and a music loop that has no seam and no silence.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "content/SoundDesign.h"

using game::GameSound;

namespace {

struct Shape {
    double seconds;  // the clip's length
    double peak;     // of full scale
    double rms;      // in dB of full scale
    double bright;   // see brightness()
    double dc;
};

// How much the signal moves from one sample to the next against its size: about 2 sin(pi f / rate)
// for a pure tone of f Hz.
Shape shapeOf(const engine::SoundClip& clip) {
    double peak = 0.0, level = 0.0, change = 0.0, sum = 0.0;
    for (std::size_t i = 0; i < clip.samples.size(); ++i) {
        const double s = clip.samples[i] / 32768.0;
        peak = std::max(peak, std::abs(s));
        level += s * s;
        sum += s;
        if (i > 0) {
            const double d = s - clip.samples[i - 1] / 32768.0;
            change += d * d;
        }
    }
    const double n = static_cast<double>(clip.samples.size());
    return {clip.seconds(), peak, 10.0 * std::log10(level / n), std::sqrt(change / level), sum / n};
}

double toneBrightness(double hz) {
    return 2.0 * std::sin(3.14159265 * hz / engine::SoundClip::kSampleRate);
}

}  // namespace

TEST(SoundDesign, EverySoundFitsItsEventAndIsCleanlyMade) {
    struct Case {
        GameSound sound;
        double longest;  // seconds: a tap must be over before the next one
    };
    const Case cases[] = {
        {GameSound::Tap, 0.2},
        {GameSound::Button, 0.15},
        {GameSound::CoinIncome, 0.4},
        {GameSound::CriticalTap, 1.0},
        {GameSound::NotEnoughMoney, 0.6},
        {GameSound::Purchase, 1.2},
        {GameSound::Merge, 1.0},
        {GameSound::GiftOpen, 1.5},
        {GameSound::RevealBurst, 2.0},
        {GameSound::NewAnimal, 3.0},
        {GameSound::LevelUp, 3.0},
        {GameSound::SceneChange, 4.0},
    };
    ASSERT_EQ(std::size(cases), game::kGameSounds.size());
    std::map<GameSound, Shape> shapes;
    for (const Case& c : cases) {
        const engine::SoundClip clip = content::DesignSound(c.sound);
        const Shape s = shapeOf(clip);
        const auto name = std::to_string(static_cast<int>(c.sound));
        ASSERT_FALSE(clip.samples.empty()) << name;
        EXPECT_LE(s.seconds, c.longest) << name;
        EXPECT_GE(s.peak, 0.1) << name << ": loud enough to hear";
        EXPECT_LE(s.peak, 0.7) << name << ": room left for sounds at once";
        EXPECT_GT(s.rms, -35.0) << name;
        EXPECT_LT(std::abs(s.dc), 0.002) << name;
        EXPECT_LT(s.bright, toneBrightness(4500)) << name << ": no harsh or hissing edge";
        EXPECT_LT(std::abs(clip.samples.front()), 2000) << name << ": starts without a click";
        EXPECT_EQ(clip.samples.back(), 0) << name << ": ends without a click";
        shapes[c.sound] = s;
    }
    // Frequent sounds stay in the background; the big moments stand out; a refusal is gentle.
    for (GameSound quiet : {GameSound::Tap, GameSound::Button, GameSound::CoinIncome})
        for (GameSound big : {GameSound::NewAnimal, GameSound::LevelUp, GameSound::Merge})
            EXPECT_LT(shapes[quiet].rms, shapes[big].rms - 5.0)
                << static_cast<int>(quiet) << " under " << static_cast<int>(big);
    EXPECT_LE(shapes[GameSound::NotEnoughMoney].rms, shapes[GameSound::Merge].rms);
    EXPECT_LT(shapes[GameSound::CoinIncome].peak, shapes[GameSound::Tap].peak);
    EXPECT_EQ(content::DesignSound(GameSound::Merge).samples,
              content::DesignSound(GameSound::Merge).samples)
        << "made the same way every time";
}

TEST(SoundDesign, TheMusicLoopsWithoutASeamOrASilence) {
    const engine::SoundClip music = content::DesignMusic();
    const Shape s = shapeOf(music);
    EXPECT_NEAR(s.seconds, 8 * 4 * 60.0 / 84.0, 0.01) << "eight bars at 84 beats a minute";
    EXPECT_LE(s.peak, 0.45) << "music stays under the effects";
    EXPECT_LT(s.bright, toneBrightness(2500)) << "calm: soft and round";
    const int seam = std::abs(music.samples.back() - music.samples.front());
    EXPECT_LT(seam, 400) << "the end runs on into the start";
    // Every quarter of a second carries some of the tune.
    const std::size_t window = engine::SoundClip::kSampleRate / 4;
    for (std::size_t at = 0; at + window <= music.samples.size(); at += window) {
        double level = 0.0;
        for (std::size_t i = at; i < at + window; ++i)
            level += static_cast<double>(music.samples[i]) * music.samples[i];
        const double rms = 10.0 * std::log10(level / window / (32768.0 * 32768.0));
        EXPECT_GT(rms, -45.0) << "at " << static_cast<double>(at) / engine::SoundClip::kSampleRate;
    }
}
