/*
 * Frees the tile of a piece dropped here and destroys the piece, and swells on first contact until
 * the contact ends.
 */
#include "game/board/TrashController.h"

#include "engine/core/World.h"
#include "engine/ui/PointerEventData.h"
#include "game/board/DraggableImage.h"
#include "game/board/TilePanel.h"
#include "game/board/TilesParent.h"

namespace game {

void TrashController::OnDrop(const engine::PointerEventData& data) {
    engine::GameObject* dragged = data.pointerDrag.get();
    DraggableImage* piece = dragged ? dragged->GetComponent<DraggableImage>() : nullptr;
    if (piece && piece->isBeingDragged()) {
        // The tile id is read through the piece, so this comes before the piece is destroyed.
        tilesParent->freeTile(piece->parTile->TileID);
        world().Destroy(piece->gameObject());
    }
    tilesParent->isDraggingEnd();
}

void TrashController::OnTriggerStay2D(engine::Collider2D&) {
    // Stay is reported repeatedly during one contact; without the flag a scale of 1.5 would grow
    // to 2.25.
    if (isTriggered) return;
    isTriggered = true;
    transform().localScale *= 1.5f;
}

void TrashController::OnTriggerExit2D(engine::Collider2D&) {
    if (!isTriggered) return;
    isTriggered = false;
    transform().localScale /= 1.5f;
}

}  // namespace game
