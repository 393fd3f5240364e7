#pragma once
// A whole game on a store of its own in a temporary folder, driven through the player's pointer.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>

#include "app/Game.h"
#include "app/PointerDriver.h"
#include "content/Controls.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/board/DraggableImage.h"
#include "game/board/TilePanel.h"
#include "game/board/TilesParent.h"

struct BoardFixture : ::testing::Test {
    std::filesystem::path dir;
    std::unique_ptr<app::Game> game;
    std::unique_ptr<app::PointerDriver> finger;

    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("tilewild-board-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
    }
    void TearDown() override {
        if (game) game->Quit();
        game.reset();
        std::filesystem::remove_all(dir);
    }

    // Starts (or restarts) the game on the fixture's folder, with keys written before the scene.
    void start(const std::vector<std::pair<std::string, std::string>>& presets = {}) {
        if (game) game->Quit();
        finger.reset();
        game.reset();
        app::Options options;
        options.headless = true;
        options.dataDir = dir;
        options.seed = 11;
        game = std::make_unique<app::Game>(options);
        game->Start(presets);
        finger = std::make_unique<app::PointerDriver>(*game);
        frames(2);
    }
    // Presets for a board that is not new: the given tiles unlocked with pieces of these levels.
    static std::vector<std::pair<std::string, std::string>> board(
        const std::vector<std::pair<int, int>>& pieces, int unlocked = 4) {
        std::vector<std::pair<std::string, std::string>> p{{"LastOnlineDate", "21/12/2026"}};
        for (int id = 1; id <= unlocked; ++id) p.push_back({"Tile" + std::to_string(id), "1"});
        for (auto [id, level] : pieces) {
            p.push_back({"TileObject" + std::to_string(id), "1"});
            p.push_back({"TileImage" + std::to_string(id), std::to_string(level)});
        }
        return p;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) game->Frame(1.0 / 60.0);
    }
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }

    engine::World& world() { return game->world(); }
    game::TilesParent& tiles() { return *world().FindObjectOfType<game::TilesParent>(); }
    game::TilePanel& panel(int id) { return *tiles().tilePanels[id - 1]; }
    game::DraggableImage* piece(int id) { return panel(id).draggableImage.get(); }
    engine::EventSystem& events() { return *engine::EventSystem::Of(world()); }
    glm::vec2 pointOf(engine::GameObject& object) {
        return events().ScreenPointOf(*engine::RectTransform::Find(object));
    }
    glm::vec2 tilePoint(int id) {
        return pointOf(piece(id) ? piece(id)->gameObject() : panel(id).gameObject());
    }
    glm::vec2 freePoint() { return content::Controls::Of(world())->freePoint; }
    void drag(int from, int to) { finger->Drag(tilePoint(from), tilePoint(to)); }
    void click(const std::string& control) {
        engine::GameObject* object = content::Controls::Of(world())->Find(control);
        ASSERT_NE(object, nullptr) << control;
        finger->Click(pointOf(*object));
    }
    static int stored(const std::string& key) { return engine::PlayerPrefs::GetInt(key, -1); }
};
