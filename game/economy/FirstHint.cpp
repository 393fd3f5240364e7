/*
 * Guides a new player with three hints, one at a time: a hand carrying a piece to its twin, a
 * bubble on a gift and one for the shop. Update asks blocked once a frame and passes the answer to
 * three methods in order of priority. showing_ is the shared lock: each method returns at once
 * while another hint holds it. A blocked hint is hidden but keeps the lock, and the clock left_,
 * shared by gift and shop, stands still. GameManager::HintShown records what is done, so those
 * hints do not start again.
 */
#include "game/economy/FirstHint.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/board/DraggableImage.h"
#include "game/board/Gift.h"
#include "game/board/TilePanel.h"
#include "game/board/TilesParent.h"
#include "game/economy/PurchaseImageCardParent.h"
#include "game/economy/PurchaseItemCard.h"
#include "game/progress/GameManager.h"
#include "game/progress/MainCanvasController.h"
#include "game/progress/PrefabReference.h"

namespace game {
namespace {

void setShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    engine::GameObject* o = object.get();
    if (o && o->activeSelf() != shown) o->SetActive(shown);
}

float smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Eases in and out: 0.25 gives about 0.16, 0.5 stays 0.5.
    return t * t * (3.0f - 2.0f * t);
}

// 0 to 1 over [a, b].
float span(float t, float a, float b) {
    return std::clamp((t - a) / (b - a), 0.0f, 1.0f);
}

}  // namespace

// Gives an empty string also while a hint holds showing_ but is hidden because the view is
// blocked.
const char* FirstHint::current() const {
    auto shown = [](const engine::GameObject* o) { return o && o->activeInHierarchy(); };
    if (showing_ == Showing::Merge && hand && shown(&hand->gameObject())) return "merge";
    if (showing_ == Showing::Gift && shown(giftHint.get())) return "gift";
    if (showing_ == Showing::Shop && shown(shopHint.get())) return "shop";
    return "";
}

bool FirstHint::blocked() const {
    if (const TilesParent* board = tilesParent.get(); board && board->dragging) return true;
    if (const MainCanvasController* canvas = mainCanvas.get()) {
        const engine::Animator* anim = canvas->anim.get();
        if (anim && (anim->IsCurrentState("Appear") || anim->IsCurrentState("Disappear")))
            return true;
    }
    if (const engine::GameObject* layer = screens.get()) {
        const engine::Transform& t = layer->transform();
        for (std::size_t i = 0; i < t.childCount(); ++i)
            if (t.child(i)->gameObject().activeSelf()) return true;
    }
    return false;
}

bool FirstHint::findTwins(int& from, int& to) const {
    const TilesParent* board = tilesParent.get();
    if (!board) return false;
    const int n = board->tileCount();
    for (int a = 0; a < n; ++a) {
        const TilePanel* first = board->tilePanels[a].get();
        const DraggableImage* p = first ? first->draggableImage.get() : nullptr;
        if (!p) continue;
        for (int b = a + 1; b < n; ++b) {
            const TilePanel* second = board->tilePanels[b].get();
            const DraggableImage* q = second ? second->draggableImage.get() : nullptr;
            if (q && q->level == p->level) {
                // The lowest tile with a twin wins. Ids count from 1, so a match at indexes 0 and
                // 2 gives 1 and 3.
                from = a + 1;
                to = b + 1;
                return true;
            }
        }
    }
    return false;
}

Gift* FirstHint::firstGift() const {
    const TilesParent* board = tilesParent.get();
    if (!board) return nullptr;
    for (const auto& panel : board->tilePanels)
        if (Gift* gift = panel ? panel->gift.get() : nullptr) return gift;
    return nullptr;
}

bool FirstHint::shopCanSell() const {
    const TilesParent* board = tilesParent.get();
    const PurchaseImageCardParent* list = shop.get();
    if (!board || !list) return false;
    bool room = false;
    // Tile ids start at 1, and the search stops at the first unlocked, empty tile; without one no
    // card is looked at.
    for (int id = 1; id <= board->tileCount() && !room; ++id)
        room = GameManager::isTileUnlocked(id) &&
               GameManager::checkTileObject(id) == TileObjects::NULL_;
    if (!room) return false;
    const int highest = GameManager::HighestImageLevel();
    for (const auto& ref : list->PurchaseImageCards) {
        const PurchaseItemCard* card = ref.get();
        if (!card || !PurchaseItemCard::IsVisible(card->imgLvl, highest) ||
            !PurchaseItemCard::IsUnlocked(card->imgLvl, highest))
            continue;
        const bool gem = PurchaseItemCard::IsGemCard(card->imgLvl, highest);
        if ((gem ? GameManager::Gems() : GameManager::Coins()) >= card->getValue(!gem)) return true;
    }
    return false;
}

void FirstHint::Update() {
    const bool wait = blocked();
    updateMerge(wait);
    updateGift(wait);
    updateShop(wait);
}

void FirstHint::updateMerge(bool wait) {
    if (showing_ != Showing::None && showing_ != Showing::Merge) return;
    bool show = false;
    int from = 0, to = 0;
    if (!GameManager::HintShown("merge")) {
        if (GameManager::HighestImageLevel() >= 2)
            GameManager::HintShown("merge", true);  // the first merge is made
        else
            show = findTwins(from, to);
    }
    // Worked out anew each frame, so the hint goes when the pair is gone. It is set even while
    // waiting, which keeps the gift and shop hints back.
    showing_ = show ? Showing::Merge : Showing::None;
    engine::CanvasGroup* group = hand.get();
    if (!group) return;
    const bool visible = show && !wait;
    if (group->gameObject().activeSelf() != visible) {
        group->gameObject().SetActive(visible);
        // Restarts the gesture, so the hand reappears on the first piece and not halfway across.
        cycle_ = 0.0;
    }
    if (!visible) return;
    // Neither the panels nor the first piece can be null here: show is true only when findTwins
    // found them in this same call.
    const TilePanel* a = tilesParent->tilePanels[from - 1].get();
    const TilePanel* b = tilesParent->tilePanels[to - 1].get();
    animateHand(a->transform().position(), b->transform().position(), a->draggableImage->level);
}

// Appears on the first piece, presses, carries it over to its twin, lets go and fades.
void FirstHint::animateHand(glm::vec3 from, glm::vec3 to, int level) {
    // Wraps the clock into one gesture; dragSeconds has to be above zero because it divides.
    cycle_ = std::fmod(cycle_ + time().deltaTime, static_cast<double>(dragSeconds));
    const float t = static_cast<float>(cycle_) / dragSeconds;
    const float carry = smooth(span(t, 0.25f, 0.7f));
    glm::vec3 at = from + (to - from) * carry;
    at.z = from.z;
    hand->transform().position(at);
    // Fades in over the first tenth and out over the last 15 percent: at 0.925 alpha is 0.5.
    hand->alpha = std::min(span(t, 0.0f, 0.1f), 1.0f - span(t, 0.85f, 1.0f));
    // 1 while the piece is held, 0 before and after. At 0.15 it is 0.5, so the hand is scaled to
    // 0.925 and the carried piece has alpha 0.375.
    const float press = span(t, 0.1f, 0.2f) - span(t, 0.72f, 0.8f);
    if (engine::Image* picture = handPicture.get())
        picture->transform().localScale = glm::vec3(1.0f - 0.15f * press);
    if (engine::Image* piece = carried.get()) {
        const PrefabReference* registry = PrefabReference::Instance();
        if (registry && level >= 1 && level <= static_cast<int>(registry->HumanSprites.size()))
            piece->sprite = registry->HumanSprites[static_cast<std::size_t>(level - 1)];
        piece->color.a = 0.75f * press;
    }
}

void FirstHint::updateGift(bool wait) {
    if (showing_ == Showing::Merge || showing_ == Showing::Shop) return;
    if (showing_ == Showing::None && !wait && !GameManager::HintShown("gift")) {
        if (Gift* gift = firstGift()) {
            // Recorded as soon as the hint starts, so leaving the game midway does not bring it
            // back.
            GameManager::HintShown("gift", true);
            showing_ = Showing::Gift;
            gift_ = *gift;
            left_ = shortHintSeconds;
        }
    }
    if (showing_ != Showing::Gift) return;
    if (!wait) left_ -= static_cast<float>(time().deltaTime);
    // gift_ goes empty when its gift is destroyed, which ends the hint before its time.
    if (!gift_ || left_ <= 0.0f) {
        showing_ = Showing::None;
        setShown(giftHint, false);
        return;
    }
    setShown(giftHint, !wait);
    if (engine::GameObject* bubble = giftHint.get()) {
        glm::vec3 at = gift_->transform().position();
        at.z = bubble->transform().position().z;
        bubble->transform().position(at);
    }
}

void FirstHint::updateShop(bool wait) {
    if (showing_ == Showing::Merge || showing_ == Showing::Gift) return;
    // shopCanSell walks tiles and cards, so it is tested last and skipped once the hint has been
    // shown.
    if (showing_ == Showing::None && !wait && !GameManager::HintShown("shop") && shopCanSell()) {
        GameManager::HintShown("shop", true);
        showing_ = Showing::Shop;
        left_ = shortHintSeconds;
    }
    if (showing_ != Showing::Shop) return;
    if (!wait) left_ -= static_cast<float>(time().deltaTime);
    // Opening the shop is what the hint asked for.
    const bool opened = shop && shop->gameObject().activeInHierarchy();
    // Tested while waiting too, so a shop that blocks the view still ends the hint.
    if (left_ <= 0.0f || opened) {
        showing_ = Showing::None;
        setShown(shopHint, false);
        return;
    }
    setShown(shopHint, !wait);
}

}  // namespace game
