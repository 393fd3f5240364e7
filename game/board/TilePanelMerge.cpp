// The merge sequence of TilePanel: two equal pieces become one of the next level on this tile.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "game/board/DraggableImage.h"
#include "game/board/TilePanel.h"
#include "game/board/TilesParent.h"
#include "game/progress/GameManager.h"

namespace game {
using engine::Ref;

engine::Routine TilePanel::merge(Ref<DraggableImage> curImage, Ref<DraggableImage> newImage) {
    Ref<TilePanel> self = *this;
    merged = false;
    newImage->transform().SetParent(&tempImagePar->transform());
    newImage->resetLocal(false);
    if (auto* animator = anim.get()) {
        animator->enabled(true);
        animator->Play("Merge");
    }
    // The frame's "Merge" clip reports its end; 1.5 s is the limit when it never does.
    for (float t = 0.0f;;) {
        co_await engine::NextFrame();
        t += static_cast<float>(self->time().deltaTime);
        if (self->merged || t >= 1.5f) break;
    }

    if (!curImage || !newImage) {
        self->tilesParent->isDraggingEnd();
        co_return;
    }
    for (engine::Transform* child : std::vector(self->tempImagePar->transform().children()))
        self->world().Destroy(child->gameObject());
    if (auto* animator = self->anim.get()) animator->enabled(false);
    const int levelMerged = curImage->level + 1;
    self->spawnImage(levelMerged);
    const int sourceTile = newImage->parTile->TileID;
    self->world().Destroy(curImage->gameObject());
    self->world().Destroy(newImage->gameObject());
    if (levelMerged > GameManager::HighestImageLevel()) GameManager::HighestImageLevel(levelMerged);

    TilesParent& board = *self->tilesParent;
    // The player may have dropped another piece on the source tile meanwhile: keep it.
    if (board.state(sourceTile) == TileState::Empty) board.freeTile(sourceTile);
    board.isDraggingEnd();
}

}  // namespace game
