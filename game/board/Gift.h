#pragma once
// Gift: a gift box on a tile. Pressed, it pays at once: coins or gems with its tile emptied, or a
// piece that takes its place on the tile, in one transaction, so a stop at any moment of its
// opening neither brings the box back to pay again nor loses what it gave. The opening animation,
// the alert and the new piece then show what is saved, and the box removes itself. Once its
// opening has begun it takes no more presses.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/progress/GameTypes.h"

namespace engine {
class Animator;
class Button;
}  // namespace engine

namespace game {

class TilePanel;

class Gift : public engine::Behaviour {
public:
    GiftType giftType = GiftType::coins;
    engine::Ref<engine::Animator> anim;
    engine::Ref<TilePanel> ParTile;
    bool isAnimEnd = false;

    void Start() override;
    // Bound to the box's button.
    void OnClick();
    engine::Routine GiveGift();
    // Called by the end of the opening animation.
    void animEnd();
    bool opening() const { return opening_; }

    // What a box of this kind pays with the given highest level reached.
    static std::int64_t CoinAmount(int highestLevel);
    static std::int64_t GemAmount(int highestLevel);

    const engine::Operations& operations() const override;

private:
    // Decides and saves the payout; the show follows in GiveGift.
    void pay();
    void show();
    bool opening_ = false;
    std::int64_t amount_ = 0;
    int pieceLevel_ = 0;
};

}  // namespace game
