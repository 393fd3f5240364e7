/*
 * Runs one board piece: its income label and payout, and a drag from lift to landing. Awake caches
 * the components and the resting pose that resetLocal later restores. OnBeginDrag remembers the
 * parent, clears the tile's link to the piece and moves it under the dragging layer; OnDrag shifts
 * it, and endDrag reads the current parent to tell whether the piece has been taken elsewhere.
 * beingDragged_ gates the later steps, so after a refused lift the drag and release do nothing.
 */
#include "game/board/DraggableImage.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/TilePanel.h"
#include "game/board/TilesParent.h"
#include "game/economy/GameAudio.h"
#include "game/economy/Ledger.h"
#include "game/economy/MoneyMath.h"
#include "game/progress/Constants.h"
#include "game/progress/GameManager.h"
#include "game/progress/MainCanvasController.h"

namespace game {

// Levels count from 1, so level 1 reads IdleIncome[0]. The product has a floor of 1 and is then
// truncated: a factor of 1.5 on an income of 3 gives 4.5 and pays 4, while a product of 0.4 pays
// 1.
std::int64_t DraggableImage::IncomeOf(int level) {
    const float factor =
        Constants::UpgradeValue(static_cast<int>(UpgradeType::Increase_Coin_Earning),
                                GameManager::Increase_Coin_Earning_CurrentLevel()) *
        0.01f;
    float income = factor * static_cast<float>(Constants::IdleIncome[level - 1]);
    income = std::max(income, 1.0f);
    return static_cast<std::int64_t>(income);
}

void DraggableImage::Awake() {
    anim = gameObject().GetComponent<engine::Animator>();
    coinValueText = gameObject().GetComponentInChildren<engine::Text>(true);
    tilesParent = gameObject().GetComponentInParent<TilesParent>();
    mainCanvasController = world().FindObjectOfType<MainCanvasController>();
    rectTransform = engine::RectTransform::Find(gameObject());
    canvas = gameObject().GetComponentInParent<engine::Canvas>();
    canvasGroup = gameObject().GetComponent<engine::CanvasGroup>();
    const glm::vec2 anchored = rectTransform ? rectTransform->anchoredPosition() : glm::vec2(0.0f);
    localAnchoredPos = {anchored.x, anchored.y, 0.0f};
    localRot = transform().localEulerAngles();
    localScale = transform().localScale;
    value = IncomeOf(level);
    writeLabel();
}

void DraggableImage::writeLabel() {
    if (auto* label = coinValueText.get()) label->text = "+" + Constants::GetDenomination(value);
}

void DraggableImage::Update() {
    // Polled each frame because the upgrade level can change while the piece stands; the label is
    // rewritten only when the amount differs.
    const std::int64_t income = IncomeOf(level);
    if (income == value) return;
    value = income;
    writeLabel();
}

void DraggableImage::OnBeginDrag(const engine::PointerEventData&) {
    if (merging || !parTile) return;
    if (engine::Animator* animator = anim.get()) {
        // Switched off for the drag so the looping clip neither poses the piece nor pays coins
        // while it is held; endDrag switches it on again.
        animator->enabled(false);
        animator->Rebind();
        animator->Update(0.0f);
    }
    tilesParent->isDraggingStart();
    if (auto* group = canvasGroup.get()) {
        group->alpha = 0.8f;
        // The raycaster now skips this subtree, so the pointer can find what lies underneath the
        // piece.
        group->blocksRaycasts = false;
    }
    engine::Transform* parent = transform().parent();
    // Read before the reparenting below, or it would name the dragging layer and the piece could
    // not return.
    originalParent = parent ? &parent->gameObject() : nullptr;
    parTile->draggableImage = nullptr;
    // In the model only: until the drop lands the store keeps the piece on its tile, so a stop
    // in the middle of a drag loses nothing.
    tilesParent->liftPiece(parTile->TileID);
    transform().SetParent(&mainCanvasController->draggingLayer->transform(), true);
    beingDragged_ = true;
}

void DraggableImage::OnDrag(const engine::PointerEventData& data) {
    if (!beingDragged_ || !rectTransform) return;
    // Reaches 1 for a frame of 0.5 ms or longer, so a 16 ms frame applies the pointer's whole
    // movement.
    const float t = std::clamp(static_cast<float>(time().deltaTime) * 2000.0f, 0.0f, 1.0f);
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    // The delta is divided into canvas units: 10 pixels at scale factor 2 move the piece by 5.
    rectTransform->anchoredPosition(rectTransform->anchoredPosition() + t * (data.delta / scale));
}

void DraggableImage::OnEndDrag(const engine::PointerEventData&) {
    if (beingDragged_) endDrag();
}

void DraggableImage::endDrag() {
    beingDragged_ = false;
    if (engine::Animator* animator = anim.get()) animator->enabled(true);
    setHitTestable(true);
    if (auto* group = canvasGroup.get()) {
        group->alpha = 1.0f;
        group->blocksRaycasts = true;
    }
    // A piece the trash discarded is on its way out and stays off the board.
    if (gameObject().destroyPending()) return;
    engine::Transform* parent = transform().parent();
    // Still on the dragging layer means nothing took the piece, so its old tile is occupied again;
    // under another parent it is left where it is.
    if (!parent || &parent->gameObject() != mainCanvasController->draggingLayer.get()) return;
    tilesParent->isDraggingEnd();
    parTile->draggableImage = *this;
    tilesParent->occupyTileByImage(parTile->TileID, level);
    resetLocal(true);
}

// With samePar the piece first returns to originalParent; without it, it keeps its present parent
// and takes the resting pose there.
void DraggableImage::resetLocal(bool samePar) {
    if (samePar)
        if (auto* parent = originalParent.get()) transform().SetParent(&parent->transform(), true);
    if (auto* rect = rectTransform.get())
        rect->anchoredPosition({localAnchoredPos.x, localAnchoredPos.y});
    transform().localEulerAngles(localRot);
    transform().localScale = localScale;
}

void DraggableImage::GiveCoins() {
    GameManager::Coins(MoneyMath::Add(GameManager::Coins(), value));
    Ledger::Of(world()).Earned(Account::pieces, Currency::coin, value);
    GameAudio::Play(world(), GameSound::CoinIncome);
}

void DraggableImage::setHitTestable(bool hitTestable) {
    if (auto* image = gameObject().GetComponent<engine::Image>())
        image->raycastTarget = hitTestable;
}

const engine::Operations& DraggableImage::operations() const {
    static const engine::Operations table =
        engine::Operations::of<DraggableImage>({{"GiveCoins", &DraggableImage::GiveCoins}});
    return table;
}

}  // namespace game
