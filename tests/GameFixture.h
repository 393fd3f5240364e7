#pragma once
// A whole game on a store of its own in a temporary folder, driven through the player's pointer:
// the fixture that the board's, the economy's and the scene's tests build on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/Game.h"
#include "app/PointerDriver.h"
#include "content/Controls.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

struct GameFixture : ::testing::Test {
    using Presets = std::vector<std::pair<std::string, std::string>>;

    std::filesystem::path dir;
    std::unique_ptr<app::Game> game;
    std::unique_ptr<app::PointerDriver> finger;
    std::uint32_t seed = 11;
    // Where the game's wall clock starts (--clock); the system clock when empty.
    std::optional<std::time_t> clock;

    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("tilewild-test-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
    }
    void TearDown() override {
        if (game) game->Quit();
        game.reset();
        std::filesystem::remove_all(dir);
    }

    // Starts (or restarts) the game on the fixture's folder, with keys written before the scene.
    void start(const Presets& presets = {}) {
        if (game) game->Quit();
        finger.reset();
        game.reset();
        app::Options options;
        options.headless = true;
        options.dataDir = dir;
        options.seed = seed;
        options.clock = clock;
        game = std::make_unique<app::Game>(options);
        game->Start(presets);
        finger = std::make_unique<app::PointerDriver>(*game);
        frames(2);
    }

    // The process ends at once, no handler running (a crash): the next start() finds the store
    // as the last completed write left it.
    void kill() {
        finger.reset();
        game.reset();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) game->Frame(1.0 / 60.0);
    }
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }

    engine::World& world() { return game->world(); }
    content::Controls& controls() { return *content::Controls::Of(world()); }
    engine::EventSystem& events() { return *engine::EventSystem::Of(world()); }
    glm::vec2 pointOf(const engine::GameObject& object) {
        return events().ScreenPointOf(*engine::RectTransform::Find(object));
    }
    glm::vec2 freePoint() { return controls().FreePoint(); }
    // Presses a named control where a player would; false when there is none to press.
    bool click(const std::string& control) {
        engine::GameObject* object = controls().Find(control);
        if (!object) return false;
        finger->Click(pointOf(*object));
        return true;
    }
    static int stored(const std::string& key) { return engine::PlayerPrefs::GetInt(key, -1); }
};
