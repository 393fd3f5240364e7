#pragma once
// The board's part of the scene: the twelve tiles, the trash, the coin and gem counters, the
// game-end screen, and the templates of the pieces, gift boxes and alerts.
#include "content/SceneParts.h"

namespace content {

// Fills the registry with the pieces', boxes' and alert's templates.
void AddBoardTemplates(SceneParts& parts);
// The board with its tiles and the trash beside it, under the main canvas.
void BuildBoard(SceneParts& parts);
// The coin and gem counters in the top bar.
void BuildCounters(SceneParts& parts);
// The screen shown when two top-level pieces meet, under the screens layer.
void BuildGameEndScreen(SceneParts& parts);

// Board geometry in reference units, shared with whoever lays out around the board.
struct BoardLayout {
    static constexpr int kColumns = 3;
    static constexpr int kRows = 4;
    static constexpr float kTile = 204.0f;
    static constexpr float kGap = 18.0f;
    static constexpr float kCenterY = -170.0f;
    static glm::vec2 TileCenter(int tileId);  // tile IDs 1 to 12, left to right, top to bottom
    static glm::vec2 Size();
};

}  // namespace content
