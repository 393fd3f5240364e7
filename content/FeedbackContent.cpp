#include "content/FeedbackContent.h"

#include <memory>
#include <string>

#include "content/Controls.h"
#include "content/Look.h"
#include "content/UiBuild.h"
#include "content/UiStyle.h"
#include "engine/anim/Animator.h"
#include "game/board/MergeHighlight.h"
#include "game/board/TilePanel.h"
#include "game/board/TilesParent.h"
#include "game/economy/AffordableLook.h"
#include "game/economy/AutoClicker.h"
#include "game/progress/Constants.h"

namespace content {
namespace {

using engine::AnimationClip;
using engine::AnimatorController;
using engine::GameObject;

constexpr glm::vec4 kMatch{1.0f, 0.86f, 0.30f, 1.0f};

// The whole locked tile is the unlock control, and its price pill greys while it is too dear.
void LockedTileFeedback(SceneParts& parts, game::TilePanel& panel) {
    GameObject* locked = panel.LockedObject.get();
    GameObject* pill = parts.controls->Find("tile." + std::to_string(panel.TileID) + ".unlock");
    if (!locked || !pill) return;
    if (auto* image = locked->GetComponent<engine::Image>()) image->raycastTarget = true;
    locked->AddComponent<engine::Button>().onClick.AddBinding(panel, "UnlockTile");
    auto& look = pill->AddComponent<game::AffordableLook>();
    look.price = game::Constants::TilePrice[static_cast<std::size_t>(panel.TileID)];
    look.lip = *pill->GetComponent<engine::Image>();
    look.face = *FaceOf(*look.lip).GetComponent<engine::Image>();
    look.faceColor = look.face->color;
    look.lipColor = look.lip->color;
    look.poorFaceColor = UiStyle::kGrey;
    look.poorLipColor = UiStyle::Lip(UiStyle::kGrey);
}

// A pulsing gold ring round a piece the held one would merge with.
std::shared_ptr<const AnimatorController> PulseController() {
    auto pulse = std::make_shared<AnimationClip>("Pulse", true, 0.8f);
    pulse->curve("", "color.a", {{0.0f, 1.0f}, {0.4f, 0.45f}, {0.8f, 1.0f}});
    for (const char* axis : {"localScale.x", "localScale.y"})
        pulse->curve("", axis, {{0.0f, 1.0f}, {0.4f, 0.95f}, {0.8f, 1.0f}});
    auto controller = std::make_shared<AnimatorController>();
    controller->state("Pulse", pulse).loop = true;
    return controller;
}

void MergeMarks(SceneParts& parts, game::TilesParent& board) {
    engine::World& w = parts.world;
    auto& highlight = board.gameObject().AddComponent<game::MergeHighlight>();
    highlight.tilesParent = board;
    const auto pulse = PulseController();
    for (const auto& ref : board.tilePanels) {
        game::TilePanel* panel = ref.get();
        if (!panel) {
            highlight.marks.emplace_back();
            continue;
        }
        const glm::vec2 size = engine::RectTransform::Of(panel->gameObject()).rect().size;
        // Under the piece: the ring shows round it.
        auto& ring = Picture(w, "Match", panel->gameObject(), {0, 0}, size - glm::vec2(6, 6),
                             kMatch, UiStyle::kOutline);
        ring.transform().SetAsFirstSibling();
        ring.gameObject().AddComponent<engine::Animator>(pulse);
        ring.gameObject().SetActive(false);
        highlight.marks.emplace_back(ring.gameObject());
    }
}

}  // namespace

void BuildFeedback(SceneParts& parts) {
    engine::World& w = parts.world;
    game::TilesParent& board = *parts.board;
    for (const auto& ref : board.tilePanels)
        if (game::TilePanel* panel = ref.get()) LockedTileFeedback(parts, *panel);
    MergeMarks(parts, board);
    // Floating tap coins: over the board and the bars, under every screen and popup.
    GameObject& coins = FullNode(w, "TapCoins", *parts.canvas).gameObject();
    coins.transform().SetSiblingIndex(parts.screens->transform().siblingIndex());
    if (auto* clicker = w.FindObjectOfType<game::AutoClicker>(true)) clicker->coinLayer = coins;
}

}  // namespace content
