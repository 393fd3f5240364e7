#include "content/HintContent.h"

#include <memory>

#include "content/Look.h"
#include "content/UiBuild.h"
#include "content/UiStyle.h"
#include "engine/anim/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "game/board/TilesParent.h"
#include "game/economy/FirstHint.h"
#include "game/economy/PurchaseImageCardParent.h"
#include "game/progress/MainCanvasController.h"

namespace content {
namespace {

using engine::AnimationClip;
using engine::AnimatorController;
using engine::GameObject;

// A bubble bobs gently over what it points at.
std::shared_ptr<const AnimatorController> BobController() {
    auto bob = std::make_shared<AnimationClip>("Bob", true, 1.2f);
    bob->curve("Lift/Bubble", "anchoredPosition.y", {{0.0f, 0.0f}, {0.6f, 16.0f}, {1.2f, 0.0f}});
    auto controller = std::make_shared<AnimatorController>();
    controller->state("Bob", bob).loop = true;
    return controller;
}

// A dark bubble with a white line of text, `lift` above its point, its tip pointing down at it.
GameObject& Bubble(engine::World& w, const char* name, GameObject& layer, glm::vec2 at, float lift,
                   glm::vec2 size, const char* text,
                   std::shared_ptr<const AnimatorController> bob) {
    auto& root = Node(w, name, layer, at, size);
    GameObject& r = root.gameObject();
    r.AddComponent<engine::CanvasGroup>().blocksRaycasts = false;
    r.AddComponent<engine::Animator>(std::move(bob));
    auto& raised = Node(w, "Lift", r, {0, lift}, size);
    auto& bubble = Node(w, "Bubble", raised.gameObject(), {0, 0}, size);
    auto& tip = Picture(w, "Tip", bubble.gameObject(), {0, -size.y / 2 - 8}, {44, 30},
                        UiStyle::kAlert, Look::kTriangle);
    tip.transform().localEulerAngles({0.0f, 0.0f, 180.0f});
    Picture(w, "Back", bubble.gameObject(), {0, 0}, size, UiStyle::kAlert, Look::kPill);
    auto& label = Label(w, "Text", bubble.gameObject(), {0, 0}, size - glm::vec2(40, 10), text,
                        40.0f, Look::kWhite);
    label.wrap = false;
    r.SetActive(false);
    return r;
}

// The hand, its fingertip on the point it stands on, carrying a faded copy of the piece.
void MergeHand(engine::World& w, GameObject& layer, game::FirstHint& hint) {
    auto& root = Node(w, "MergeHint", layer, {0, 0}, {180, 180});
    GameObject& r = root.gameObject();
    auto& group = r.AddComponent<engine::CanvasGroup>();
    group.blocksRaycasts = false;
    auto& piece = Picture(w, "Carried", r, {0, 10}, {200, 200}, Look::kClear, "");
    piece.preserveAspect = true;
    auto& picture = Picture(w, "Hand", r, {28, -62}, {250, 250}, Look::kWhite, Look::kAutoClickOn);
    picture.preserveAspect = true;
    hint.hand = group;
    hint.handPicture = picture;
    hint.carried = piece;
    r.SetActive(false);
}

}  // namespace

void BuildHints(SceneParts& parts) {
    engine::World& w = parts.world;
    // Over the board and the bars, under every screen and popup.
    GameObject& layer = FullNode(w, "Hints", *parts.canvas).gameObject();
    layer.transform().SetSiblingIndex(static_cast<int>(parts.screens->transform().siblingIndex()));
    auto& hint = layer.AddComponent<game::FirstHint>();
    hint.tilesParent = *parts.board;
    hint.mainCanvas = *parts.mainCanvas;
    hint.screens = *parts.screens;
    if (auto* shop = w.FindObjectOfType<game::PurchaseImageCardParent>(true)) hint.shop = *shop;
    MergeHand(w, layer, hint);
    const auto bob = BobController();
    // The gift's bubble is placed over the box by the hint; the shop's stands over its button.
    hint.giftHint =
        Bubble(w, "GiftHint", layer, {0, 0}, 140.0f, {520, 96}, "Tap the gift to open it!", bob);
    const float barTop = parts.bottomBar->transform().localPosition.y + 100.0f;
    hint.shopHint = Bubble(w, "ShopHint", layer, {BottomBarLayout::kShopX + 90.0f, barTop}, 70.0f,
                           {560, 96}, "Buy animals in the shop!", bob);
}

}  // namespace content
