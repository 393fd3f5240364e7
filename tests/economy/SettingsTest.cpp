// The settings popup through the player's pointer: the gear opens it, each switch turns its
// setting over and saves it at once, the game obeys it from that moment, and it lasts across a
// restart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/SoundFixture.h"
#include "engine/ui/Text.h"
#include "game/economy/Settings.h"

using game::GameManager;
using game::GameSound;
using game::Settings;

namespace {

// The popup's object is inactive while closed, so popup() searches inactive objects too; without
// the true argument open() would have nothing to read before the gear is pressed. The helpers read
// the caption and knob of each switch directly, while every change goes through the pointer.
struct SettingsFixture : SoundFixture {
    Settings& popup() { return *world().FindObjectOfType<Settings>(true); }
    bool open() { return popup().gameObject().activeInHierarchy(); }
    const std::string& word(Settings::Setting s) { return popup().switches[s].caption->text; }
    float knobX(Settings::Setting s) { return popup().switches[s].knob->anchoredPosition().x; }
    // A control counts as reachable only when it exists and a pointer at its own point really
    // lands on it, so a covered control and a missing one both give false.
    bool reachable(const std::string& control) {
        engine::GameObject* object = controls().Find(control);
        return object && events().Reaches(pointOf(*object), *object);
    }
    static bool storedKey(const std::string& key) { return engine::PlayerPrefs::HasKey(key); }
};

struct Switch {
    const char* control;
    const char* key;
    Settings::Setting setting;
};

// The order matters to the restart test, which picks the sound switch as kSwitches[1].
const std::vector<Switch> kSwitches = {
    {"settings.haptics", "isHapticEnabled", Settings::Haptics},
    {"settings.sound", "SoundEnabled", Settings::Sound},
    {"settings.music", "MusicEnabled", Settings::Music},
};

}  // namespace

TEST_F(SettingsFixture, EachSwitchIsSavedAtOnceAndLastsAcrossARestart) {
    startHeard({}, 1);
    EXPECT_FALSE(storedKey("SoundEnabled")) << "absent until the player chooses";
    EXPECT_FALSE(storedKey("MusicEnabled"));
    EXPECT_FALSE(open());
    ASSERT_TRUE(click("settings.open"));
    frames(30);
    ASSERT_TRUE(open());
    for (const Switch& s : kSwitches) {
        // Reading a switch whose key is absent gives on, so a new player starts with all three on
        // and the knobs at positive x.
        EXPECT_TRUE(Settings::IsOn(s.setting)) << s.key << ": absent reads as on";
        EXPECT_EQ(word(s.setting), "On") << s.key;
        EXPECT_GT(knobX(s.setting), 0.0f) << s.key;
    }
    for (const Switch& s : kSwitches) {
        ASSERT_TRUE(click(s.control)) << s.control;
        // The stored value and the caption are checked before any frame runs, so both must change
        // within the press. Only the knob gets 20 frames, because it slides.
        EXPECT_EQ(stored(s.key), 0) << s.key << " is saved by the press itself";
        EXPECT_EQ(word(s.setting), "Off") << s.key;
        frames(20);
        EXPECT_LT(knobX(s.setting), 0.0f) << s.key << ": the knob slid to the left";
    }
    // Turning one switch back on leaves the store at 0, 1, 0. The restart below then shows that
    // each key is read for itself: three equal values could hide a mix-up between them.
    ASSERT_TRUE(click(kSwitches[1].control));  // sound back on
    EXPECT_EQ(stored("SoundEnabled"), 1);
    ASSERT_TRUE(click("settings.close"));
    frames(2);
    EXPECT_FALSE(open());
    EXPECT_FALSE(reachable("settings.haptics")) << "a closed popup takes no presses";

    // start() attaches no new recorder, so audio still belongs to the game before the restart.
    // That is why the music is asked of the service through musicPlays() here.
    start();  // a restart on the same store
    EXPECT_FALSE(GameManager::isHapticEnabled());
    EXPECT_TRUE(GameManager::SoundEnabled());
    EXPECT_FALSE(GameManager::MusicEnabled());
    EXPECT_FALSE(musicPlays()) << "music stays off from the start";
    click("settings.open");
    frames(30);
    EXPECT_EQ(word(Settings::Haptics), "Off");
    EXPECT_EQ(word(Settings::Sound), "On");
    EXPECT_EQ(word(Settings::Music), "Off");
}

TEST_F(SettingsFixture, ThePopupCoversTheGameUntilItCloses) {
    startHeard({}, 1, {{"Coins", "5000"}});
    click("settings.open");
    frames(30);
    // The gear itself is in the list: once open, the popup covers even the button that opened it.
    for (const char* control : {"shop.open", "upgrades.open", "autoclick", "settings.open"})
        EXPECT_FALSE(reachable(control)) << control;
    // An uncovered tap earns at least one coin, so an unchanged balance proves that the dim layer
    // took the press.
    const auto coins = GameManager::Coins();
    finger->Click(freePoint());  // a tap on the dim layer earns nothing
    EXPECT_EQ(GameManager::Coins(), coins);
    click("settings.close");
    frames(2);
    EXPECT_TRUE(reachable("settings.open"));
    EXPECT_TRUE(reachable("shop.open"));
}

TEST_F(SettingsFixture, TheGameObeysEachSwitchFromThePressOn) {
    startHeard({}, 1, {{"Coins", "5000"}});
    click("settings.open");
    frames(30);

    click("settings.haptics");  // off
    // The press that turns vibration off is itself silent; only the press that turns it on plays a
    // pattern, which makes the count exactly one from here to the end.
    EXPECT_TRUE(haptics->patterns().empty());
    click("settings.haptics");  // on again: it answers with a light tap
    ASSERT_EQ(haptics->patterns().size(), 1u);
    EXPECT_EQ(haptics->patterns()[0].kind(), engine::HapticPattern::Kind::LightImpact);

    click("settings.music");
    EXPECT_FALSE(audio->musicPlaying());
    click("settings.music");
    EXPECT_TRUE(audio->musicPlaying());

    click("settings.sound");  // off: this press still clicks, nothing after it
    // The total is taken after the press so that its own click is included; whatever sounds later
    // would raise it.
    const auto before = audio->total();
    click("settings.haptics");
    click("settings.close");
    frames(2);
    finger->Click(freePoint());
    click("shop.open");
    frames(30);
    // The 5000 coins cover this piece, so the purchase goes through and would be heard and felt if
    // either switch were ignored.
    click("shop.1");
    EXPECT_EQ(audio->total(), before);
    EXPECT_EQ(haptics->patterns().size(), 1u) << "vibration is off too: no pattern for the buy";

    click("shop.close");
    frames(2);
    click("settings.open");
    frames(30);
    const auto clicks = heard(GameSound::Button);
    click("settings.sound");  // on: the press answers with a click
    // The total and the button count both rise by one, so the click is the only sound the press
    // starts.
    EXPECT_EQ(audio->total(), before + 1);
    EXPECT_EQ(heard(GameSound::Button), clicks + 1);
}
