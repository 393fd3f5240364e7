// The sound settings as GameManager keeps them: "SoundEnabled" and "MusicEnabled", 1 or 0, read as
// on while absent, with nothing written by a read.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "TempStoreFixture.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/progress/GameManager.h"

using engine::PlayerPrefs;
using game::GameManager;

namespace {

using SettingsStore = TempStoreFixture;

struct Key {
    const char* name;
    bool (*read)();
    void (*write)(bool);
};

const Key kKeys[] = {
    {"SoundEnabled", GameManager::SoundEnabled, GameManager::SoundEnabled},
    {"MusicEnabled", GameManager::MusicEnabled, GameManager::MusicEnabled},
};

}  // namespace

TEST_F(SettingsStore, AbsentReadsAsOnAndEachWriteStoresOneOrZero) {
    for (const Key& key : kKeys) {
        EXPECT_TRUE(key.read()) << key.name;
        EXPECT_FALSE(PlayerPrefs::HasKey(key.name)) << key.name << ": a read writes nothing";
        key.write(false);
        EXPECT_EQ(PlayerPrefs::GetInt(key.name, -1), 0) << key.name;
        EXPECT_FALSE(key.read()) << key.name;
        key.write(true);
        EXPECT_EQ(PlayerPrefs::GetInt(key.name, -1), 1) << key.name;
        EXPECT_TRUE(key.read()) << key.name;
    }
    // The two are apart: one off leaves the other on.
    GameManager::SoundEnabled(false);
    EXPECT_TRUE(GameManager::MusicEnabled());
}

TEST_F(SettingsStore, ASavedSettingSurvivesTheStoreClosingAndADamagedOneReadsAsOn) {
    GameManager::MusicEnabled(false);
    PlayerPrefs::SetString("SoundEnabled", "loud");  // not an integer: the default is read
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    EXPECT_FALSE(GameManager::MusicEnabled());
    EXPECT_TRUE(GameManager::SoundEnabled());
}
