#pragma once
// TilesParent: the board. It keeps the model, one TileState per tile beside the tile panels, and
// is the only writer of the per-tile keys of the saved progress: each of its four tile operations
// changes the model and the store together. It seeds a new board, places pieces and gift boxes on
// free tiles, unlocks tiles, and turns the pieces' hit-testing off while one is dragged.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/progress/GameTypes.h"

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
    bool dragging = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    void unlockTile(int TileID);
    void occupyTileByImage(int TileID, int imageLvl);
    void occupyTileByGift(int TileID, GiftType giftType);
    void freeTile(int TileID);

    // tile -1: the first empty tile. Returns whether something was placed.
    bool spawnImage(int level, int tile);
    bool spawnGift(int tile, GiftType giftType);
    bool UnlockAnyTile(int tile);

    void isDraggingStart();
    void isDraggingEnd();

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
};

}  // namespace game
