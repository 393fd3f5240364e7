#pragma once
// A whole game on a store of its own in a temporary folder, driven through the player's pointer,
// with the economy's parts at hand: the tap area, the auto-clicker, the shop and upgrade cards.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/Game.h"
#include "app/PointerDriver.h"
#include "content/Controls.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/haptics/Haptics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/Alert.h"
#include "game/economy/AutoClicker.h"
#include "game/economy/Coin.h"
#include "game/economy/PurchaseImageCardParent.h"
#include "game/economy/PurchaseItemCard.h"
#include "game/economy/UpgradeController.h"
#include "game/economy/UpgradeTile.h"
#include "game/progress/GameManager.h"
#include "game/progress/MainCanvasController.h"

struct EconomyFixture : ::testing::Test {
    using Presets = std::vector<std::pair<std::string, std::string>>;

    std::filesystem::path dir;
    std::unique_ptr<app::Game> game;
    std::unique_ptr<app::PointerDriver> finger;

    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("tilewild-economy-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
    }
    void TearDown() override {
        if (game) game->Quit();
        game.reset();
        std::filesystem::remove_all(dir);
    }

    void start(const Presets& presets = {}) {
        if (game) game->Quit();
        finger.reset();
        game.reset();
        app::Options options;
        options.headless = true;
        options.dataDir = dir;
        options.seed = 5;
        game = std::make_unique<app::Game>(options);
        game->Start(presets);
        finger = std::make_unique<app::PointerDriver>(*game);
        frames(2);
    }
    // A game that is not new, with four empty tiles: no piece earns, so coins move only by the
    // economy. More keys can be added.
    static Presets emptyBoard(Presets more = {}) {
        Presets p{{"LastOnlineDate", "21/12/2026"}};
        for (int id = 1; id <= 4; ++id) p.push_back({"Tile" + std::to_string(id), "1"});
        p.insert(p.end(), more.begin(), more.end());
        return p;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) game->Frame(1.0 / 60.0);
    }
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }

    engine::World& world() { return game->world(); }
    content::Controls& controls() { return *content::Controls::Of(world()); }
    engine::EventSystem& events() { return *engine::EventSystem::Of(world()); }
    game::AutoClicker& clicker() { return *world().FindObjectOfType<game::AutoClicker>(true); }
    game::PurchaseItemCard& card(int level) {
        return *world()
                    .FindObjectOfType<game::PurchaseImageCardParent>(true)
                    ->PurchaseImageCards[level - 1];
    }
    game::UpgradeTile& upgradeCard(int type) {
        return *world().FindObjectOfType<game::UpgradeController>(true)->upgradeTiles[type];
    }
    engine::Animator& interface() {
        return *world().FindObjectOfType<game::MainCanvasController>()->anim;
    }

    glm::vec2 pointOf(const engine::GameObject& object) {
        return events().ScreenPointOf(*engine::RectTransform::Find(object));
    }
    glm::vec2 freePoint() { return controls().freePoint; }
    void tap() { finger->Click(freePoint()); }
    void taps(int n) {
        for (int i = 0; i < n; ++i) tap();
    }
    // Presses a named control where a player would; false when there is none to press.
    bool click(const std::string& control) {
        engine::GameObject* object = controls().Find(control);
        if (!object) return false;
        finger->Click(pointOf(*object));
        return true;
    }
    // Whether a press on the named control would reach it now.
    bool reachable(const std::string& control) {
        engine::GameObject* object = controls().Find(control);
        return object && events().Reaches(pointOf(*object), *object);
    }

    static bool shown(const engine::Ref<engine::GameObject>& object) {
        return object && object->activeInHierarchy();
    }
    std::vector<std::string> alerts() {
        std::vector<std::string> texts;
        for (const game::Alert* alert : world().FindObjectsOfType<game::Alert>())
            texts.push_back(alert->alertText ? alert->alertText->text : "");
        return texts;
    }
    int tapCoins(game::TapCoinType type) {
        int n = 0;
        for (const game::Coin* coin : world().FindObjectsOfType<game::Coin>())
            n += coin->tapCoinType == type;
        return n;
    }
    std::uint64_t haptics() {
        return engine::HapticsService::find(world())->haptics().playedCount();
    }
    static std::int64_t coins() { return game::GameManager::Coins(); }
    static std::int64_t gems() { return game::GameManager::Gems(); }
    static int stored(const std::string& key) { return engine::PlayerPrefs::GetInt(key, -1); }
};
