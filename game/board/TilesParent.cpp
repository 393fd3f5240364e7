#include "game/board/TilesParent.h"

#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "game/board/DraggableImage.h"
#include "game/board/TilePanel.h"
#include "game/progress/GameManager.h"
#include "game/progress/MainCanvasController.h"
#include "game/scene/Camera_Controller.h"

namespace game {

void TilesParent::Awake() {
    tileStates.resize(tilePanels.size(), TileState::Locked);
    if (isNewGame()) seed();
    timeForGiftSpawn = random().Range(40.0f, 50.0f);
}

bool TilesParent::isNewGame() const {
    if (GameManager::LastOnlineDate() != GameManager::kNoStampDate) return false;
    for (int id = 1; id <= tileCount(); ++id)
        if (GameManager::isTileUnlocked(id)) return false;
    return true;
}

void TilesParent::seed() {
    for (int id = 1; id <= 4; ++id) unlockTile(id);
    occupyTileByImage(1, 1);
    occupyTileByImage(2, 1);
}

void TilesParent::Start() {
    mainCanvasController = gameObject().GetComponentInParent<MainCanvasController>();
    camera_Controller = world().FindObjectOfType<Camera_Controller>(true);
}

void TilesParent::Update() {
    timer += static_cast<float>(time().deltaTime);
    if (timer < timeForGiftSpawn || dragging) return;
    spawnGift(-1, static_cast<GiftType>(random().Range(0, 3)));
    timer = 0.0f;
    timeForGiftSpawn = random().Range(30.0f, 40.0f);
}

TileState TilesParent::state(int TileID) const {
    return TileID >= 1 && TileID <= static_cast<int>(tileStates.size()) ? tileStates[TileID - 1]
                                                                        : TileState::Locked;
}

void TilesParent::unlockTile(int TileID) {
    tileStates[TileID - 1] = TileState::Empty;
    engine::PlayerPrefs::SetInt("Tile", TileID, 1);
    GameManager::setTileObject(TileID, TileObjects::NULL_);
    if (TilePanel* panel = tilePanels[TileID - 1].get())
        if (auto* locked = panel->LockedObject.get()) locked->SetActive(false);
}

void TilesParent::occupyTileByImage(int TileID, int imageLvl) {
    tileStates[TileID - 1] = TileState::Occupied;
    GameManager::setTileObject(TileID, TileObjects::DraggableImage);
    GameManager::setTileImageLevel(TileID, imageLvl);
}

void TilesParent::occupyTileByGift(int TileID, GiftType giftType) {
    tileStates[TileID - 1] = TileState::Occupied;
    GameManager::setTileObject(TileID, TileObjects::Gift);
    GameManager::setTileGiftType(TileID, giftType);
}

void TilesParent::freeTile(int TileID) {
    tileStates[TileID - 1] = TileState::Empty;
    GameManager::setTileObject(TileID, TileObjects::NULL_);
}

int TilesParent::firstEmptyIndex() const {
    for (int i = 0; i < static_cast<int>(tileStates.size()); ++i)
        if (tileStates[i] == TileState::Empty) return i;
    return static_cast<int>(tileStates.size());
}

bool TilesParent::spawnImage(int level, int tile) {
    const int i = tile == -1 ? firstEmptyIndex() : tile - 1;
    if (i < 0 || i >= tileCount()) return false;
    TilePanel* p = tilePanels[i].get();
    return p && p->spawnImage(level);
}

bool TilesParent::spawnGift(int tile, GiftType giftType) {
    const int i = tile == -1 ? firstEmptyIndex() : tile - 1;
    if (i < 0 || i >= tileCount()) return false;
    TilePanel* p = tilePanels[i].get();
    if (!p) return false;
    return p->placeGift(giftType);
}

bool TilesParent::UnlockAnyTile(int /*tile*/) {
    for (int i = 0; i < static_cast<int>(tileStates.size()); ++i) {
        if (tileStates[i] != TileState::Locked) continue;
        unlockTile(i + 1);
        return true;
    }
    return false;
}

void TilesParent::isDraggingStart() {
    dragging = true;
    setPiecesHitTestable(false);
}

void TilesParent::isDraggingEnd() {
    dragging = false;
    setPiecesHitTestable(true);
}

void TilesParent::setPiecesHitTestable(bool value) {
    for (int i = 0; i < tileCount(); ++i) {
        if (tileStates[i] != TileState::Occupied) continue;
        TilePanel* panel = tilePanels[i].get();
        if (!panel) continue;
        if (DraggableImage* piece = panel->draggableImage.get())
            if (auto* image = piece->gameObject().GetComponent<engine::Image>())
                image->raycastTarget = value;
    }
}

}  // namespace game
