/*
 * Turns a tile's saved data into a visible piece or gift box, and decides what a drop on the cell
 * means. Content comes into view through showPiece and showGift, which change the scene and the
 * board's in-memory state; spawnImage and placeGift add the save on top, through TilesParent.
 * OnDrop chooses between move, swap, merge and game end from the tile's state and the two levels.
 * The board must have sized tileStates before Start runs here, because the cell indexes it with
 * TileID - 1 and no range check.
 */
#include "game/board/TilePanel.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "game/board/DraggableImage.h"
#include "game/board/Gift.h"
#include "game/board/TilesParent.h"
#include "game/economy/Alert.h"
#include "game/economy/GameAudio.h"
#include "game/economy/Ledger.h"
#include "game/progress/Constants.h"
#include "game/progress/GameManager.h"
#include "game/progress/PrefabReference.h"

namespace game {
using engine::Ref;

void TilePanel::Start() {
    findParts();
    restore();
}

void TilePanel::findParts() {
    // The animator belongs to the parent frame, not to the cell. Without a frame, anim stays as it
    // was, and spawnAnimation does nothing while it is empty.
    if (auto* frame = transform().parent())
        anim = frame->gameObject().GetComponent<engine::Animator>();
    tilesParent = gameObject().GetComponentInParent<TilesParent>();
    if (auto* par = TileLevelPar.get())
        TileLevelText = par->GetComponentInChildren<engine::Text>(true);
    if (auto* par = imagePar.get()) shadow = par->GetComponent<engine::Image>();
}

void TilePanel::restore() {
    TilesParent& board = *tilesParent;
    auto& state = board.tileStates[TileID - 1];
    if (!GameManager::isTileUnlocked(TileID)) {
        state = TileState::Locked;
        if (auto* locked = LockedObject.get()) locked->SetActive(true);
        return;
    }
    if (auto* locked = LockedObject.get()) locked->SetActive(false);
    draggableImage = nullptr;
    gift = nullptr;
    // The tile counts as empty until a show call below succeeds, so an unusable saved value leaves
    // a free tile instead of a blocked one.
    state = TileState::Empty;
    const TileObjects object = GameManager::checkTileObject(TileID);
    const std::string id = std::to_string(TileID);
    if (object == TileObjects::DraggableImage) {
        const int level = GameManager::getTileImageLevel(TileID);
        // A damaged store must not take the board down: the tile comes back empty, the key stays.
        if (!showPiece(level))
            engine::Log::error("saved \"TileImage" + id + "\" holds " + std::to_string(level) +
                               ", which is no animal level; tile " + id + " comes back empty");
    } else if (object == TileObjects::Gift) {
        const int type = GameManager::getTileGiftType(TileID);
        // The saved number is range-checked as an int before it becomes a GiftType. showGift does
        // not animate, so the appear animation is started here, while showPiece above starts its
        // own.
        if (type >= 0 && type <= static_cast<int>(GiftType::animals) &&
            showGift(static_cast<GiftType>(type)))
            spawnAnimation();
        else
            engine::Log::error("saved \"TileGift" + id + "\" holds " + std::to_string(type) +
                               ", which is no gift box; tile " + id + " comes back empty");
    }
}

// Shows first and saves second: a level that has no prefab returns false before anything reaches
// the store.
bool TilePanel::spawnImage(int level) {
    if (!showPiece(level)) return false;
    tilesParent->occupyTileByImage(TileID, level);
    return true;
}

// Levels count from 1 and the prefab list from 0, so level 3 takes HumanImages[2], and level 0 or
// one past the list is refused. Nothing is saved here, which lets restore and merge call it for a
// piece the store already has.
bool TilePanel::showPiece(int level) {
    auto* registry = PrefabReference::Instance();
    if (!registry || level < 1 || level > static_cast<int>(registry->HumanImages.size()))
        return false;
    auto& piece = world().Instantiate(registry->HumanImages[level - 1], &imagePar->transform());
    auto* d = piece.GetComponent<DraggableImage>();
    d->parTile = *this;
    // Another piece is held: this one waits, untouchable, like the rest of the board.
    if (tilesParent->holding()) d->setHitTestable(false);
    draggableImage = *d;
    gift = nullptr;
    tilesParent->tileStates[TileID - 1] = TileState::Occupied;
    spawnAnimation();
    return true;
}

void TilePanel::spawnGift(GiftType giftType) {
    if (placeGift(giftType)) spawnAnimation();
}

bool TilePanel::placeGift(GiftType giftType) {
    if (!showGift(giftType)) return false;
    tilesParent->occupyTileByGift(TileID, giftType);
    return true;
}

bool TilePanel::showGift(GiftType giftType) {
    auto* registry = PrefabReference::Instance();
    // As an unsigned index, a negative value would turn into a huge one, so the single upper bound
    // below rejects both ends.
    const auto index = static_cast<std::size_t>(giftType);
    if (!registry || index >= registry->Gifts.size()) return false;
    auto& box = world().Instantiate(registry->Gifts[index], &imagePar->transform());
    auto* b = box.GetComponent<Gift>();
    b->ParTile = *this;
    gift = *b;
    tilesParent->tileStates[TileID - 1] = TileState::Occupied;
    return true;
}

void TilePanel::spawnAnimation() {
    engine::Animator* animator = anim.get();
    if (!animator) return;
    // A new run number makes the timer of any earlier run give up, so only the latest one may
    // switch the animator off.
    ++animRun_;
    animator->enabled(true);
    animator->SetTrigger("spawn");
    StartCoroutine(wait(1.0f));
}

// Switches the animator off after `sec` seconds, but only if no newer run has begun. For example,
// a spawn takes run 3 and a merge half a second later makes it 4; when the timer of run 3 wakes, 3
// no longer matches and the merge clip plays on. The panel may be destroyed during the wait, hence
// the Ref.
engine::Routine TilePanel::wait(float sec) {
    Ref<TilePanel> self = *this;
    const int run = animRun_;
    co_await engine::WaitForSeconds(sec);
    if (self && self->anim && self->animRun_ == run) self->anim->enabled(false);
}

void TilePanel::Update() {
    DraggableImage* piece = draggableImage.get();
    const bool has = piece != nullptr;
    engine::Image* shade = shadow.get();
    // The shadow's enabled flag doubles as the record of what was last shown, so the shadow and
    // label parent are switched only when a piece arrives or leaves. The label text is refreshed
    // on each frame that has a piece.
    if (shade && has != shade->enabled()) {
        shade->enabled(has);
        if (auto* par = TileLevelPar.get()) par->SetActive(has);
    }
    if (has)
        if (auto* label = TileLevelText.get()) label->text = std::to_string(piece->level);
}

void TilePanel::OnDrop(const engine::PointerEventData& data) {
    engine::GameObject* dragged = data.pointerDrag.get();
    DraggableImage* newImage = dragged ? dragged->GetComponent<DraggableImage>() : nullptr;
    if (!newImage || istrigerred || !newImage->isBeingDragged()) return;
    // Blocks a second drop on this tile while the first is still being handled; each path below
    // falls through to the reset.
    istrigerred = true;
    const TileState state = tilesParent->state(TileID);
    // Stays null on a tile that holds a gift box. Such a tile is Occupied but has no piece, so
    // neither branch below runs, and a locked tile ends the same way.
    const DraggableImage* here = draggableImage.get();
    // A piece that is merging away is no partner: the dropped one goes home.
    if (state == TileState::Empty)
        moveHere(*newImage);
    else if (state == TileState::Occupied && here && !here->merging)
        MergeOrSwapImages(draggableImage, *newImage);
    istrigerred = false;
}

void TilePanel::moveHere(DraggableImage& newImage) {
    TilesParent& board = *tilesParent;
    // Must run before parTile is changed below, since it needs the ID of the tile the piece came
    // from.
    board.movePiece(newImage.parTile->TileID, TileID, newImage.level);
    newImage.transform().SetParent(&imagePar->transform());
    newImage.resetLocal(false);
    newImage.parTile = *this;
    if (auto* par = TileLevelPar.get()) par->SetActive(true);
    // Set before isDraggingEnd, which turns hit-testing back on through each panel's
    // draggableImage and would otherwise miss the piece that just landed.
    draggableImage = newImage;
    board.isDraggingEnd();
}

void TilePanel::MergeOrSwapImages(Ref<DraggableImage> curImage, Ref<DraggableImage> newImage) {
    DraggableImage* cur = curImage.get();
    DraggableImage* dropped = newImage.get();
    if (!cur || !dropped) return;
    // Equal levels merge only below the top one. Two pieces of the level AnimalLevels have nothing
    // to become, so they open the end screen instead, and different levels trade places.
    if (cur->level == dropped->level && cur->level < Constants::AnimalLevels)
        StartCoroutine(merge(curImage, newImage));
    else if (cur->level == dropped->level) {
        if (auto* screen = tilesParent->GameEndScreen.get()) screen->SetActive(true);
    } else
        swap(*cur, *dropped);
}

void TilePanel::swap(DraggableImage& curImage, DraggableImage& newImage) {
    // Taken before the parTile fields are exchanged, as the dropped piece is the only link to the
    // tile it came from.
    TilePanel& other = *newImage.parTile;
    curImage.transform().SetParent(&other.imagePar->transform());
    newImage.transform().SetParent(&imagePar->transform());
    draggableImage = newImage;
    other.draggableImage = curImage;
    curImage.parTile = other;
    newImage.parTile = *this;
    curImage.resetLocal(false);
    newImage.resetLocal(false);
    curImage.setHitTestable(true);
    newImage.setHitTestable(true);
    // If a level 2 piece from tile 5 lands on a level 3 piece on tile 1, this saves level 3 for
    // tile 5 and level 2 for tile 1. It also marks both tiles Occupied, which isDraggingEnd relies
    // on because it skips the others.
    tilesParent->swapPieces(other.TileID, curImage.level, TileID, newImage.level);
    tilesParent->isDraggingEnd();
}

void TilePanel::UnlockTile() {
    if (TileID < 0 || TileID >= static_cast<int>(Constants::TilePrice.size())) return;
    const std::int64_t price = Constants::TilePrice[TileID];
    // Having exactly the price is enough: with 100 coins and a price of 100 the purchase goes
    // through and leaves 0.
    if (GameManager::Coins() < price) {
        Alert::TellNotEnough(world(), true, alert);
        return;
    }
    {
        // Payment and unlock share one transaction, so the store does not end up with one and not
        // the other. The block closes it before the ledger and the sound.
        engine::PlayerPrefs::Transaction purchase;
        GameManager::Coins(GameManager::Coins() - price);
        tilesParent->unlockTile(TileID);
    }
    Ledger::Of(world()).Spent(Account::tiles, Currency::coin, price);
    GameAudio::Play(world(), GameSound::Purchase);
}

const engine::Operations& TilePanel::operations() const {
    // Built once, on the first call, and shared by all panels. The string is the name the method
    // is looked up by, so it must stay in step with whatever is bound to it.
    static const engine::Operations table =
        engine::Operations::of<TilePanel>({{"UnlockTile", &TilePanel::UnlockTile}});
    return table;
}

}  // namespace game
