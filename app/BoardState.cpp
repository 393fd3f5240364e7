// The board's share of the state report: the tiles as the board and the screen show them, and as
// the store holds them.
#include "app/StateReport.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/board/DraggableImage.h"
#include "game/board/Gift.h"
#include "game/board/TilePanel.h"
#include "game/board/TilesParent.h"
#include "game/economy/Alert.h"
#include "game/progress/GameManager.h"

namespace app {
namespace {

Json TileState(const game::TilesParent& board, int id) {
    const game::TilePanel* panel = board.tilePanels[id - 1].get();
    const game::DraggableImage* piece = panel ? panel->draggableImage.get() : nullptr;
    const game::Gift* gift = panel ? panel->gift.get() : nullptr;
    const char* object = piece ? "DraggableImage" : gift ? "Gift" : "NULL";
    Json tile = Json::object();
    tile.set("id", id)
        .set("state", game::ToString(board.state(id)))
        .set("object", object)
        .set("level", piece ? piece->level : 0)
        .set("gift", gift ? static_cast<int>(gift->giftType) : -1);
    return tile;
}

// The tile as the store holds it, which is what the next start restores: a merge or a gift box
// is saved whole the moment it is decided, while the screen still animates it.
Json SavedTile(int id) {
    using game::GameManager;
    Json tile = Json::object();
    tile.set("id", id)
        .set("unlocked", GameManager::isTileUnlocked(id))
        .set("object", static_cast<int>(GameManager::checkTileObject(id)))
        .set("level", GameManager::getTileImageLevel(id))
        .set("gift", GameManager::getTileGiftType(id));
    return tile;
}

}  // namespace

void AddBoardState(Json& state, Json& popup, engine::World& world) {
    const auto* board = world.FindObjectOfType<game::TilesParent>();
    Json tiles = Json::array();
    if (board)
        for (int id = 1; id <= board->tileCount(); ++id) tiles.push(TileState(*board, id));
    state.set("tiles", std::move(tiles));
    Json saved = Json::array();
    if (board)
        for (int id = 1; id <= board->tileCount(); ++id) saved.push(SavedTile(id));
    state.set("savedTiles", std::move(saved));
    const auto* events = engine::EventSystem::Of(world);
    state.set("dragging", board ? board->dragging : false)
        .set("pointerDragging", events ? events->dragging() : false);
    Json alerts = Json::array();
    for (const game::Alert* alert : world.FindObjectsOfType<game::Alert>())
        if (const engine::Text* text = alert->alertText.get()) alerts.push(text->text);
    state.set("alerts", std::move(alerts));
    const engine::GameObject* end = board ? board->GameEndScreen.get() : nullptr;
    popup.set("gameend", end ? end->activeInHierarchy() : false);
}

}  // namespace app
