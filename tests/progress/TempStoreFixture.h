#pragma once
// A fixture that opens the preference store in a folder of its own for each test and removes it
// after. The store starts without the game's key rules (a test that wants them sets them), so no
// test depends on what an earlier one left registered.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/prefs/PlayerPrefs.h"

struct TempStoreFixture : ::testing::Test {
    std::filesystem::path dir;
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              ("tilewild-store-" + std::to_string(::getpid()) + "-" + test->test_suite_name() +
               "-" + test->name());
        std::filesystem::remove_all(dir);
        engine::PlayerPrefs::SetSchema({});
        ASSERT_TRUE(engine::PlayerPrefs::Open(dir));
    }
    void TearDown() override {
        engine::PlayerPrefs::Close();
        std::filesystem::remove_all(dir);
    }
};
