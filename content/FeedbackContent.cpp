/*
 * Adds press and drag feedback to a board that is already built. BuildFeedback first makes the
 * locked tiles pressable, then gives the board its merge marks, and last slips in a layer for the
 * tap coins. Price pills are found by name among the controls and the auto clicker by a search of
 * the world, so both must exist by then or their part is skipped.
 */
#include "content/FeedbackContent.h"

#include <memory>
#include <string>

#include "content/Controls.h"
#include "content/Look.h"
#include "content/UiBuild.h"
#include "content/UiStyle.h"
#include "engine/anim/Animator.h"
#include "engine/ui/CanvasGroup.h"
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

constexpr glm::vec4 kMatchRing{1.0f, 0.62f, 0.10f, 1.0f};
constexpr glm::vec4 kMatchGlow{1.0f, 0.85f, 0.35f, 0.75f};

// The whole locked tile is the unlock control, and its price pill greys while it is too dear.
void LockedTileFeedback(SceneParts& parts, game::TilePanel& panel) {
    GameObject* locked = panel.LockedObject.get();
    GameObject* pill = parts.controls->Find("tile." + std::to_string(panel.TileID) + ".unlock");
    if (!locked || !pill) return;
    // Presses reach the button through this image, so it has to accept raycasts.
    if (auto* image = locked->GetComponent<engine::Image>()) image->raycastTarget = true;
    locked->AddComponent<engine::Button>().onClick.AddBinding(panel, "UnlockTile");
    auto& look = pill->AddComponent<game::AffordableLook>();
    // TileID indexes the price table directly and must lie within it.
    look.price = game::Constants::TilePrice[static_cast<std::size_t>(panel.TileID)];
    look.lip = *pill->GetComponent<engine::Image>();
    look.face = *FaceOf(*look.lip).GetComponent<engine::Image>();
    // The pill's current colours become its affordable look, so it must be fully coloured before
    // this runs.
    look.faceColor = look.face->color;
    look.lipColor = look.lip->color;
    look.poorFaceColor = UiStyle::kGrey;
    look.poorLipColor = UiStyle::Lip(UiStyle::kGrey);
}

// A pulsing gold ring round a piece the held one would merge with.
std::shared_ptr<const AnimatorController> PulseController() {
    auto pulse = std::make_shared<AnimationClip>("Pulse", true, 0.8f);
    // First and last keys match, so the loop restarts without a jump.
    pulse->curve("", "alpha", {{0.0f, 1.0f}, {0.4f, 0.55f}, {0.8f, 1.0f}});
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
            // An empty entry keeps marks in step with tilePanels: if panel 3 is null, marks[4]
            // still belongs to panel 4.
            highlight.marks.emplace_back();
            continue;
        }
        const glm::vec2 size = engine::RectTransform::Of(panel->gameObject()).rect().size;
        // Under the piece: a glow behind it and a ring round the tile.
        auto& mark = Node(w, "Match", panel->gameObject(), {0, 0}, size);
        GameObject& m = mark.gameObject();
        m.AddComponent<engine::CanvasGroup>().blocksRaycasts = false;
        Picture(w, "Glow", m, {0, 0}, size * 1.1f, kMatchGlow, Look::kSoftCircle);
        // The inset is taken off the whole width, so a 200 wide tile gets rings 196 and 190 wide,
        // 2 and 5 in from each side.
        for (float inset : {4.0f, 10.0f})
            Picture(w, "Ring", m, {0, 0}, size - glm::vec2(inset, inset), kMatchRing,
                    UiStyle::kOutline);
        // Siblings draw in order, so the mark, added last, must move to the front to lie beneath
        // the panel's other children.
        mark.transform().SetAsFirstSibling();
        m.AddComponent<engine::Animator>(pulse);
        m.SetActive(false);
        highlight.marks.emplace_back(m);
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
    // Taking the screens' index puts the coins just before them: with screens at 4, coins become 4
    // and screens 5.
    coins.transform().SetSiblingIndex(parts.screens->transform().siblingIndex());
    if (auto* clicker = w.FindObjectOfType<game::AutoClicker>(true)) clicker->coinLayer = coins;
}

}  // namespace content
