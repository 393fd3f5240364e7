/*
 * Update finds the held piece by walking the dragging layer, then compares its level with the
 * piece on each tile and sets that tile's mark. With nothing held the marks go dark, so the end of
 * a drag needs no separate cleanup.
 */
#include "game/board/MergeHighlight.h"

#include "engine/core/GameObject.h"
#include "game/board/DraggableImage.h"
#include "game/board/TilePanel.h"
#include "game/board/TilesParent.h"
#include "game/progress/MainCanvasController.h"

namespace game {

const DraggableImage* MergeHighlight::held() const {
    const TilesParent* board = tilesParent.get();
    const MainCanvasController* canvas = board ? board->mainCanvasController.get() : nullptr;
    const engine::GameObject* layer = canvas ? canvas->draggingLayer.get() : nullptr;
    if (!layer || !board->dragging) return nullptr;
    const engine::Transform& t = layer->transform();
    for (std::size_t i = 0; i < t.childCount(); ++i)
        if (const auto* piece = t.child(i)->gameObject().GetComponent<DraggableImage>();
            piece && piece->isBeingDragged())
            return piece;
    return nullptr;
}

void MergeHighlight::Update() {
    const TilesParent* board = tilesParent.get();
    if (!board) return;
    const DraggableImage* piece = held();
    // Marks and panels pair up by index, and the shorter list sets the limit.
    for (std::size_t i = 0; i < marks.size() && i < board->tilePanels.size(); ++i) {
        engine::GameObject* mark = marks[i].get();
        if (!mark) continue;
        const TilePanel* panel = board->tilePanels[i].get();
        const DraggableImage* other = panel ? panel->draggableImage.get() : nullptr;
        // A lift clears the tile's link to its piece, so the tile it came from stays dark.
        const bool lit = piece && other && other != piece && other->level == piece->level;
        if (mark->activeSelf() != lit) mark->SetActive(lit);
    }
}

}  // namespace game
