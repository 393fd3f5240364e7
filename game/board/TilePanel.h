#pragma once
// TilePanel: one cell of the board. At start it restores its content from the saved progress;
// it places pieces and gift boxes on itself with the frame's appear animation, shows the shadow
// and level label of its piece, takes drops (move, swap, merge, game end) and sells itself.
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/PointerHandlers.h"
#include "game/progress/GameTypes.h"
#include "game/progress/Progress.h"

namespace engine {
class Animator;
class Image;
class Text;
}  // namespace engine

namespace game {

class DraggableImage;
class Gift;
class TilesParent;

class TilePanel : public engine::Behaviour, public engine::IDropHandler {
public:
    int TileID = 0;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::GameObject> TileLevelPar;
    engine::Ref<engine::Text> TileLevelText;
    engine::Ref<DraggableImage> draggableImage;
    engine::Ref<Gift> gift;
    engine::Ref<engine::GameObject> imagePar;
    engine::Ref<engine::GameObject> tempImagePar;
    engine::Ref<engine::Image> shadow;
    engine::Ref<TilesParent> tilesParent;
    engine::Ref<engine::GameObject> LockedObject;
    engine::Ref<engine::GameObject> alert;  // the tile's "Not enough coins!" while it shows
    bool istrigerred = false;
    bool merged = true;

    void Start() override;
    void Update() override;
    void OnDrop(const engine::PointerEventData& data) override;

    // A new piece of `level` on this tile, saved, with the appear animation; false for a level
    // that has no piece.
    bool spawnImage(int level);
    // The piece of `level` that the model and the store already have on this tile comes into
    // view with the appear animation (the restore, the end of a merge, an opened gift box).
    bool showPiece(int level);
    // A gift box on this tile with the appear animation (the restore), or without it (placeGift,
    // which also saves it).
    void spawnGift(GiftType giftType);
    bool placeGift(GiftType giftType);
    void spawnAnimation();
    engine::Routine wait(float sec);

    void MergeOrSwapImages(engine::Ref<DraggableImage> curImage,
                           engine::Ref<DraggableImage> newImage);
    // Bound to the unlock button and the locked tile: buys the tile with coins when there are
    // enough, and says so when there are not.
    void UnlockTile();

    engine::Routine merge(engine::Ref<DraggableImage> curImage,
                          engine::Ref<DraggableImage> newImage);
    // The spark of a merge: two bursts at this tile, then a trail that flies from start to end
    // (UI world points).
    engine::Routine InstantiateSparkTrail(glm::vec2 start, glm::vec2 end);
    // Flies the image along a bend from startPos to endPos, then removes it; a duration of -1
    // takes the time from the distance and speed.
    engine::Routine MoveImageInCurve(engine::Ref<engine::Image> image, glm::vec3 startPos,
                                     glm::vec3 endPos, float duration, float height, float maxScale,
                                     float speed);
    // `iter` ever stronger pulses, over at most `time` seconds.
    engine::Routine hapticRamp(int time, int iter);

    const engine::Operations& operations() const override;

private:
    void findParts();
    void restore();
    void moveHere(DraggableImage& newImage);
    void swap(DraggableImage& curImage, DraggableImage& newImage);
    // The parts of the merge for a level never reached before, and for a new scene.
    engine::Routine newAnimal(MergeOutcome outcome);
    engine::Routine changeScene(MergeOutcome outcome);
    static void showScene(const TilesParent& board, int sceneLevel);
    bool showGift(GiftType giftType);
    // Counts the runs of the frame's animator, so the timer of an earlier appear animation does
    // not switch off a merge animation that started since.
    int animRun_ = 0;
};

}  // namespace game
