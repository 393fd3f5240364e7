#pragma once
// TilesParent: the board. It keeps the model, one TileState per tile beside the tile panels, and
// is the only writer of the per-tile keys of the saved progress. Every player action on the board
// is decided at once and written here in one transaction (a move, a swap, a merge with all it is
// worth, a gift box's payout), so whenever the game stops the store holds the board before or
// after the action, never half of it; the animations that follow only show what is saved. A drag
// is the one change kept in memory alone: the store keeps a lifted piece on its tile until the
// drop lands. The board also seeds a new game, places pieces and gift boxes on free tiles,
// unlocks tiles, turns the pieces' hit-testing off while one is held, and at start brings back
// the popups whose rewards are still owed.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/progress/GameTypes.h"
#include "game/progress/Progress.h"

namespace game {

class TilePanel;
class MainCanvasController;
class LevelBar;
class SceneChangeBar;
class Camera_Controller;

class TilesParent : public engine::Behaviour {
public:
    std::vector<TileState> tileStates;               // index = tile ID - 1
    std::vector<engine::Ref<TilePanel>> tilePanels;  // index = tile ID - 1
    engine::Ref<MainCanvasController> mainCanvasController;
    engine::Ref<LevelBar> levelBar;
    engine::Ref<SceneChangeBar> sceneChangeBar;
    engine::Ref<engine::GameObject> NewAnimalPopUp;
    engine::Ref<Camera_Controller> camera_Controller;
    engine::Ref<engine::GameObject> GameEndScreen;
    float timer = 0.0f;
    float timeForGiftSpawn = 0.0f;
    // A piece is held, or a merge sequence is still showing its outcome: no gift box is placed.
    bool dragging = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    void unlockTile(int TileID);
    void occupyTileByImage(int TileID, int imageLvl);
    void occupyTileByGift(int TileID, GiftType giftType);
    void freeTile(int TileID);

    // A piece lifted by a drag leaves its tile in the model only; the store keeps it there.
    void liftPiece(int TileID);
    // The lifted piece lands on an empty tile (its own included): one transaction.
    void movePiece(int fromTile, int toTile, int level);
    // Two pieces change tiles: one transaction.
    void swapPieces(int tileA, int levelA, int tileB, int levelB);
    // The piece from `fromTile` merges into the one on `toTile`, making a piece of `levelMade`
    // there: the tiles and everything the merge is worth, in one transaction.
    MergeOutcome mergePieces(int fromTile, int toTile, int levelMade);
    // A gift box that has paid: the store has its tile empty at once, the model once the box has
    // gone from the screen (until then nothing else is placed there).
    void saveTileEmpty(int TileID);
    void releaseTile(int TileID);

    // tile -1: the first empty tile. Returns whether something was placed.
    bool spawnImage(int level, int tile);
    bool spawnGift(int tile, GiftType giftType);
    bool UnlockAnyTile(int tile);

    // The player picks a piece up / lets it go (wherever it lands).
    void isDraggingStart();
    void isDraggingEnd();
    // A merge sequence starts / has shown all of its outcome.
    void sequenceStart();
    void sequenceEnd();
    bool holding() const { return holding_; }

    int tileCount() const { return static_cast<int>(tilePanels.size()); }
    TileState state(int TileID) const;
    // The index of the first empty tile, or the number of tiles when none is empty.
    int firstEmptyIndex() const;

private:
    // A new game is one whose store holds no stamp and no unlocked tile: a first run killed before
    // it ever left the app must not be seeded again over what the player has.
    bool isNewGame() const;
    void seed();
    void setPiecesHitTestable(bool value);
    void updateDragging();
    // The popups of rewards still owed from the last run, one after the other.
    engine::Routine presentOwed();

    bool holding_ = false;
    int sequences_ = 0;
};

}  // namespace game
