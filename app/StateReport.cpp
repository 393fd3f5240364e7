/*
 * Gathers the game's state into one JSON object by handing the same few objects to a row of Add
 * functions, which set their own keys on them. Several of these functions fill the popup and world
 * objects, so both are built on the side and attached to the state last.
 */
#include "app/StateReport.h"

#include "app/Game.h"
#include "engine/haptics/Haptics.h"
#include "engine/haptics/HapticsService.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/progress/GameManager.h"

namespace app {

Json BuildStateReport(Game& game) {
    engine::World& world = game.world();
    Json state = Json::object();
    Json popup = Json::object();
    AddProgressState(state, world);
    state.set("time", world.time().time).set("paused", game.paused());
    AddBoardState(state, popup, world);
    AddEconomyState(state, popup, world);
    Json worldState = Json::object();
    AddLevelAndWorldState(state, popup, worldState, world);
    AddCharacterState(worldState, world);
    AddSettingsState(state, popup, world);
    // Moved in only after the last Add call that fills it; anything set on it later would be lost
    // to the report.
    state.set("world", std::move(worldState));
    state.set("popup", std::move(popup));
    return state;
}

void AddProgressState(Json& state, engine::World& world) {
    using game::GameManager;
    state.set("coins", GameManager::Coins())
        .set("gems", GameManager::Gems())
        .set("highest", GameManager::HighestImageLevel())
        .set("playerLevel", GameManager::PlayerLevel())
        .set("playerValue", GameManager::PlayerCurrentLevelValue())
        .set("sceneLevel", GameManager::SceneLevel())
        .set("saveError", engine::PlayerPrefs::SaveError());
    const auto* haptics = engine::HapticsService::find(world);
    // Reads 0 when the world has no haptics service, so the key is there either way.
    state.set("haptics", haptics ? static_cast<std::int64_t>(haptics->haptics().playedCount()) : 0);
}

}  // namespace app
