#include "app/StateReport.h"

#include "app/Game.h"
#include "game/progress/GameManager.h"

namespace app {

Json BuildStateReport(Game& game) {
    using game::GameManager;
    Json state = Json::object();
    state.set("coins", GameManager::Coins())
        .set("gems", GameManager::Gems())
        .set("highest", GameManager::HighestImageLevel())
        .set("playerLevel", GameManager::PlayerLevel())
        .set("playerValue", GameManager::PlayerCurrentLevelValue())
        .set("sceneLevel", GameManager::SceneLevel())
        .set("time", game.world().time().time)
        .set("paused", game.paused());
    return state;
}

}  // namespace app
