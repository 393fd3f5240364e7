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

#include "GameFixture.h"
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

struct EconomyFixture : GameFixture {
    EconomyFixture() { seed = 5; }

    // A game that is not new, with four empty tiles: no piece earns, so coins move only by the
    // economy. More keys can be added.
    static Presets emptyBoard(Presets more = {}) {
        Presets p{{"LastOnlineDate", "21/12/2026"}};
        for (int id = 1; id <= 4; ++id) p.push_back({"Tile" + std::to_string(id), "1"});
        p.insert(p.end(), more.begin(), more.end());
        return p;
    }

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

    void tap() { finger->Click(freePoint()); }
    void taps(int n) {
        for (int i = 0; i < n; ++i) tap();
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
};
