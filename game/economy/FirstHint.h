#pragma once
// FirstHint: teaches a new player by showing, once each. On a fresh game a hand drags one piece
// onto its twin, again and again, until the first merge. Later the first gift box on the board
// gets a short bubble ("tap to open"), and so does the shop button the first time the shop can
// sell something. Each hint is remembered in the store as soon as it has been shown (the merge
// hint once the first merge is made), and every hint waits while a screen or popup is up, the
// interface is away or a piece is being dragged.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
class Image;
}  // namespace engine

namespace game {

class Gift;
class MainCanvasController;
class PurchaseImageCardParent;
class TilesParent;

class FirstHint : public engine::Behaviour {
public:
    engine::Ref<TilesParent> tilesParent;
    engine::Ref<PurchaseImageCardParent> shop;
    engine::Ref<MainCanvasController> mainCanvas;
    engine::Ref<engine::GameObject> screens;  // the layer of screens and popups
    engine::Ref<engine::CanvasGroup> hand;    // the merge hint: a hand carrying a piece
    engine::Ref<engine::Image> handPicture;
    engine::Ref<engine::Image> carried;  // the piece the hand carries, its sprite set here
    engine::Ref<engine::GameObject> giftHint;
    engine::Ref<engine::GameObject> shopHint;
    float shortHintSeconds = 5.0f;
    float dragSeconds = 2.4f;  // one drag of the hand, from press to fade

    // The hint on screen: "merge", "gift", "shop", or "" (none, or one waiting).
    const char* current() const;

    void Update() override;

private:
    bool blocked() const;
    // Two pieces of one level on the board, by tile ID; false when there are none.
    bool findTwins(int& from, int& to) const;
    Gift* firstGift() const;
    bool shopCanSell() const;
    void updateMerge(bool wait);
    void updateGift(bool wait);
    void updateShop(bool wait);
    void animateHand(glm::vec3 from, glm::vec3 to, int level);

    enum class Showing { None, Merge, Gift, Shop };
    Showing showing_ = Showing::None;
    float left_ = 0.0f;   // time left of a short hint
    double cycle_ = 0.0;  // where the hand is in its drag
    engine::Ref<Gift> gift_;
};

}  // namespace game
