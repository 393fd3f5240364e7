/*
 * Holds the state of the tiles in memory and writes each change to the saved progress along with
 * it. Awake sizes the state list and seeds a new game, and the panels' own restore later reads
 * those keys. Drags and merges feed two separate records, holding_ and sequences_, which
 * updateDragging folds into the one flag that Update checks before placing a gift box. The methods
 * that change a tile index by TileID - 1 without a check, so callers must pass a valid ID; state
 * is the tolerant way to ask.
 */
#include "game/board/TilesParent.h"

#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "game/board/DraggableImage.h"
#include "game/board/TilePanel.h"
#include "game/economy/LevelBar.h"
#include "game/progress/Constants.h"
#include "game/progress/GameManager.h"
#include "game/progress/MainCanvasController.h"
#include "game/progress/OwedRewards.h"
#include "game/scene/Camera_Controller.h"

namespace game {

void TilesParent::Awake() {
    // Must come before seed, which writes into this list. Everything starts Locked until a panel
    // restores its tile or an unlock changes it.
    tileStates.resize(tilePanels.size(), TileState::Locked);
    if (isNewGame()) seed();
    timeForGiftSpawn = random().Range(Constants::FirstGiftDelayMin, Constants::FirstGiftDelayMax);
}

bool TilesParent::isNewGame() const {
    if (GameManager::LastOnlineDate() != GameManager::kNoStampDate) return false;
    for (int id = 1; id <= tileCount(); ++id)
        if (GameManager::isTileUnlocked(id)) return false;
    return true;
}

void TilesParent::seed() {
    engine::PlayerPrefs::Transaction board;
    // Unlocking comes first because unlockTile also empties the tile and would wipe a piece placed
    // earlier. Tiles 1 and 2 then get equal pieces, so a merge is possible from the first move.
    // Only data is written here; TilePanel::restore brings the pieces into view.
    for (int id = 1; id <= 4; ++id) unlockTile(id);
    occupyTileByImage(1, 1);
    occupyTileByImage(2, 1);
}

void TilesParent::Start() {
    mainCanvasController = gameObject().GetComponentInParent<MainCanvasController>();
    camera_Controller = world().FindObjectOfType<Camera_Controller>(true);
    StartCoroutine(presentOwed());
}

engine::Routine TilesParent::presentOwed() {
    engine::Ref<TilesParent> self = *this;
    // After the tiles and the bars have drawn themselves.
    co_await engine::NextFrame();
    if (!self) co_return;
    // The two popups are awaited in turn so they do not overlap, and the board is tested after the
    // wait because it may be gone by then.
    co_await OwedRewards::ShowUntilSettled(self->NewAnimalPopUp, Progress::kNewAnimal);
    if (!self) co_return;
    if (LevelBar* bar = self->levelBar.get())
        co_await OwedRewards::ShowUntilSettled(bar->LevelUpPopup, Progress::kLevelUp);
}

void TilesParent::Update() {
    timer += static_cast<float>(time().deltaTime);
    // The timer keeps counting while `dragging` is set, so a box that falls due during a drag or
    // merge is placed on the first update after it.
    if (timer < timeForGiftSpawn || dragging) return;
    spawnGift(-1, static_cast<GiftType>(random().Range(0, 3)));
    // Reset whether or not a box was placed: on a full board this turn is skipped and a fresh
    // delay begins.
    timer = 0.0f;
    timeForGiftSpawn = random().Range(Constants::GiftDelayMin, Constants::GiftDelayMax);
}

// An ID outside the board reads as Locked, so a drop there is turned away like one on a locked
// tile.
TileState TilesParent::state(int TileID) const {
    return TileID >= 1 && TileID <= static_cast<int>(tileStates.size()) ? tileStates[TileID - 1]
                                                                        : TileState::Locked;
}

void TilesParent::unlockTile(int TileID) {
    engine::PlayerPrefs::Transaction unlock;
    tileStates[TileID - 1] = TileState::Empty;
    engine::PlayerPrefs::SetInt("Tile", TileID, 1);
    GameManager::setTileObject(TileID, TileObjects::NULL_);
    // The lock is hidden here because a panel reads the store only once, in its Start, and would
    // not notice a later unlock.
    if (TilePanel* panel = tilePanels[TileID - 1].get())
        if (auto* locked = panel->LockedObject.get()) locked->SetActive(false);
}

void TilesParent::occupyTileByImage(int TileID, int imageLvl) {
    // Kind and level are separate keys. Written together, they cannot leave a tile marked as a
    // piece with a level from earlier content.
    engine::PlayerPrefs::Transaction tile;
    tileStates[TileID - 1] = TileState::Occupied;
    GameManager::setTileObject(TileID, TileObjects::DraggableImage);
    GameManager::setTileImageLevel(TileID, imageLvl);
}

void TilesParent::occupyTileByGift(int TileID, GiftType giftType) {
    engine::PlayerPrefs::Transaction tile;
    tileStates[TileID - 1] = TileState::Occupied;
    GameManager::setTileObject(TileID, TileObjects::Gift);
    GameManager::setTileGiftType(TileID, giftType);
}

void TilesParent::freeTile(int TileID) {
    tileStates[TileID - 1] = TileState::Empty;
    GameManager::setTileObject(TileID, TileObjects::NULL_);
}

void TilesParent::liftPiece(int TileID) {
    // Being Empty, the piece's own tile accepts it back through the same move path as any free
    // tile.
    tileStates[TileID - 1] = TileState::Empty;
}

void TilesParent::movePiece(int fromTile, int toTile, int level) {
    engine::PlayerPrefs::Transaction move;
    // Free first, then occupy: when a piece returns to its own tile, say 3 to 3, the opposite
    // order would leave that tile empty.
    freeTile(fromTile);
    occupyTileByImage(toTile, level);
}

void TilesParent::swapPieces(int tileA, int levelA, int tileB, int levelB) {
    engine::PlayerPrefs::Transaction swap;
    occupyTileByImage(tileA, levelA);
    occupyTileByImage(tileB, levelB);
}

MergeOutcome TilesParent::mergePieces(int fromTile, int toTile, int levelMade) {
    engine::PlayerPrefs::Transaction merge;
    if (fromTile != toTile) freeTile(fromTile);
    occupyTileByImage(toTile, levelMade);
    // Counted inside the transaction, so the tiles and the progress from the merge are saved
    // together. The outcome returned is what the merge sequence then shows.
    return Progress::CountMerge(levelMade);
}

void TilesParent::saveTileEmpty(int TileID) {
    GameManager::setTileObject(TileID, TileObjects::NULL_);
}

void TilesParent::releaseTile(int TileID) {
    tileStates[TileID - 1] = TileState::Empty;
}

int TilesParent::firstEmptyIndex() const {
    for (int i = 0; i < static_cast<int>(tileStates.size()); ++i)
        if (tileStates[i] == TileState::Empty) return i;
    return static_cast<int>(tileStates.size());
}

bool TilesParent::spawnImage(int level, int tile) {
    // Turns a tile ID into an index: tile 3 gives 2. A full board gives the tile count and tile 0
    // gives -1, both refused below. Whether a tile named by the caller is free is not checked.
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
    // placeGift shows and saves the box but plays no appear animation.
    return p->placeGift(giftType);
}

// The argument is ignored: the locked tile with the lowest ID is opened, free of charge, and false
// means none was locked.
bool TilesParent::UnlockAnyTile(int /*tile*/) {
    for (int i = 0; i < static_cast<int>(tileStates.size()); ++i) {
        if (tileStates[i] != TileState::Locked) continue;
        unlockTile(i + 1);
        return true;
    }
    return false;
}

void TilesParent::isDraggingStart() {
    holding_ = true;
    updateDragging();
    setPiecesHitTestable(false);
}

void TilesParent::isDraggingEnd() {
    holding_ = false;
    updateDragging();
    setPiecesHitTestable(true);
}

void TilesParent::sequenceStart() {
    // A count rather than a flag, since the player may start another merge while one is still
    // showing. With two running, the end of the first leaves 1 and gift boxes stay held back.
    ++sequences_;
    updateDragging();
}

void TilesParent::sequenceEnd() {
    if (sequences_ > 0) --sequences_;
    updateDragging();
}

void TilesParent::updateDragging() {
    dragging = holding_ || sequences_ > 0;
}

void TilesParent::setPiecesHitTestable(bool value) {
    for (int i = 0; i < tileCount(); ++i) {
        // Tiles without a piece are passed over, and a gift box's tile, though Occupied, has no
        // draggableImage and is left alone too.
        if (tileStates[i] != TileState::Occupied) continue;
        TilePanel* panel = tilePanels[i].get();
        if (!panel) continue;
        // A piece that is merging away takes no drag.
        if (DraggableImage* piece = panel->draggableImage.get())
            piece->setHitTestable(value && !piece->merging);
    }
}

}  // namespace game
