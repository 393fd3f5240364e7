// The board: twelve tiles in a 3 x 4 grid, the trash beside it, the counters and the game-end
// screen.
#include "content/BoardContent.h"

#include <cstdlib>
#include <memory>

#include "content/Controls.h"
#include "content/Look.h"
#include "content/Popups.h"
#include "content/UiBuild.h"
#include "content/UiStyle.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/board/Gift.h"
#include "game/board/Tile.h"
#include "game/board/TilePanel.h"
#include "game/board/TilesParent.h"
#include "game/board/TrashController.h"
#include "game/economy/CoinController.h"
#include "game/progress/Constants.h"

namespace content {
namespace {

using engine::AnimationClip;
using engine::AnimatorController;
using engine::ConditionMode;

// Turns a 1-based tile id into an offset from the board's centre, filling rows left to right from
// the top. With three columns, tile 1 is column 0, row 0 and lands at (-step, 1.5 step); tile 12
// is column 2, row 3 and lands at (step, -1.5 step). The constants 1 and 1.5 centre exactly three
// columns and four rows, so they must change with the grid.
glm::vec2 CellOffset(int tileId) {
    const int column = (tileId - 1) % BoardLayout::kColumns;
    const int row = (tileId - 1) / BoardLayout::kColumns;
    const float step = BoardLayout::kTile + BoardLayout::kGap;
    return {(column - 1) * step, (1.5f - row) * step};
}

// The tile frame pops in when something appears on it ("spawn") and pulses while two pieces
// merge; the end of "Merge" reports to the panel.
std::shared_ptr<const AnimatorController> TileController() {
    auto idle = std::make_shared<AnimationClip>("Idle", false, 0.1f);
    auto spawn = std::make_shared<AnimationClip>("Spawn", false, 0.45f);
    // Clip paths are made of object names below the animated tile frame, so "Panel/ImagePar" here
    // and "Panel/TempImagePar" below must match the names given in BuildTile. Both axes share the
    // same keys to keep the scaling uniform.
    for (const char* axis : {"localScale.x", "localScale.y"})
        spawn->curve("Panel/ImagePar", axis, {{0.0f, 0.3f}, {0.25f, 1.12f}, {0.45f, 1.0f}});
    auto merge = std::make_shared<AnimationClip>("Merge", false, 0.6f);
    for (const char* axis : {"localScale.x", "localScale.y"}) {
        merge->curve("", axis, {{0.0f, 1.0f}, {0.2f, 1.12f}, {0.45f, 0.95f}, {0.6f, 1.0f}});
        merge->curve("Panel/TempImagePar", axis, {{0.0f, 1.0f}, {0.3f, 1.2f}, {0.6f, 0.0f}});
    }
    // Fires at the clip's last instant, just as TempImagePar has shrunk to zero.
    merge->event(0.6f, "markAnimEnd");
    auto controller = std::make_shared<AnimatorController>();
    controller->parameter("spawn", engine::ParameterType::Trigger);
    controller->state("Idle", idle);
    controller->state("Spawn", spawn);
    controller->state("Merge", merge);
    // No transition leads into Merge, and "spawn" is the only parameter, so Merge has to be
    // entered by playing that state directly.
    controller->transition("", "Spawn").onTrigger("spawn").toSelf();
    controller->transition("Spawn", "Idle").exitAt(1.0f);
    controller->transition("Merge", "Idle").exitAt(1.0f);
    return controller;
}

// Builds one tile as a frame holding a panel, with the shadow, merge node, badge and lock overlay
// under the panel. The overlay is created last so that it draws over the others. The returned
// panel already holds the references to its parts.
game::TilePanel& BuildTile(SceneParts& parts, engine::GameObject& board, int tileId,
                           const std::shared_ptr<const AnimatorController>& controller) {
    engine::World& w = parts.world;
    const glm::vec2 size{BoardLayout::kTile, BoardLayout::kTile};
    auto& frame =
        Panel(w, "Tile" + std::to_string(tileId), board, CellOffset(tileId), size, Look::kTile);
    frame.raycastTarget = false;
    frame.gameObject().AddComponent<game::Tile>();
    auto& animator = frame.gameObject().AddComponent<engine::Animator>(controller);
    // With the animator off, neither clip runs until it is enabled.
    animator.enabled(false);

    // The panel takes the drops: its image is the hit area, clear but hit-testable.
    auto& panelImage =
        Panel(w, "Panel", frame.gameObject(), {0, 0}, size, Look::kClear, Look::kSquare);
    auto& panelObject = panelImage.gameObject();
    auto& panel = panelObject.AddComponent<game::TilePanel>();
    panel.TileID = tileId;

    auto& shadow =
        Panel(w, "ImagePar", panelObject, {0, -6}, {150, 150}, Look::kShadow, Look::kCircle);
    shadow.raycastTarget = false;
    // Only the shadow's image is off. The object stays active, so the Spawn clip still has a node
    // to scale, unlike the badge below, which is deactivated whole.
    shadow.enabled(false);
    panel.imagePar = shadow.gameObject();
    panel.tempImagePar = Node(w, "TempImagePar", panelObject, {0, 0}, size).gameObject();

    auto& badge =
        Panel(w, "LevelBadge", panelObject, {-70, 70}, {58, 58}, Look::kBadge, Look::kCircle);
    badge.raycastTarget = false;
    Label(w, "Level", badge.gameObject(), {0, 0}, {58, 58}, "", 32.0f, Look::kInk);
    badge.gameObject().SetActive(false);
    panel.TileLevelPar = badge.gameObject();

    // The overlay is left active, so a new tile looks locked until LockedObject is hidden. It
    // ignores the pointer, which leaves the panel underneath hit-testable around the unlock
    // button.
    auto& locked = Panel(w, "Locked", panelObject, {0, 0}, size, Look::kTileLocked);
    locked.raycastTarget = false;
    Panel(w, "Lock", locked.gameObject(), {0, 30}, {88, 88}, Look::kWhite, Look::kLockIcon)
        .raycastTarget = false;
    // The price table is indexed by the 1-based id itself, so it must reach index 12.
    const std::string price = game::Constants::GetDenomination(game::Constants::TilePrice[tileId]);
    auto& unlock = ButtonNode(w, "Unlock", locked.gameObject(), {0, -55}, {170, 66}, Look::kButton,
                              price, 34.0f);
    Panel(w, "Coin", unlock.gameObject(), {-62, 0}, {40, 40}, Look::kWhite, Look::kCoinIcon)
        .raycastTarget = false;
    // The handler is bound by name, so renaming the panel's method means changing this string too.
    unlock.onClick.AddBinding(panel, "UnlockTile");
    parts.controls->Add("tile." + std::to_string(tileId) + ".unlock", unlock.gameObject());
    panel.LockedObject = locked.gameObject();
    return panel;
}

void BuildTrash(SceneParts& parts, game::TilesParent& board) {
    engine::World& w = parts.world;
    // Half the trash's 150 width is 75, so an offset of 108 leaves 33 units between it and the
    // board's edge.
    const float x = BoardLayout::Size().x / 2 + 108.0f;
    auto& trash = Panel(w, "Trash", *parts.canvas, {x, BoardLayout::kCenterY - 300.0f}, {150, 150},
                        Look::kTrash, Look::kPanel);
    Panel(w, "Icon", trash.gameObject(), {0, 0}, {124, 124}, Look::kWhite, Look::kTrashIcon)
        .raycastTarget = false;
    auto& controller = trash.gameObject().AddComponent<game::TrashController>();
    controller.tilesParent = board;
    auto& volume = trash.gameObject().AddComponent<engine::BoxCollider2D>();
    volume.size = {150, 150};
    // A trigger reports overlaps without pushing other bodies.
    volume.isTrigger = true;
}

// The sign of position.x also picks the end of the bar to pin to: negative goes left, while zero
// or more goes right.
engine::Text& Counter(SceneParts& parts, const char* name, glm::vec2 position,
                      game::Currency currency, const char* icon) {
    engine::World& w = parts.world;
    auto& back = Panel(w, name, *parts.topBar, position, {300, 86}, Look::kBar);
    back.raycastTarget = false;
    // The balances keep to the bar's ends, the corners of a wider screen.
    PinTo(back.rectTransform(), {position.x < 0 ? 0.0f : 1.0f, 0.5f});
    // The icon's picture carries its own colours.
    Panel(w, "Icon", back.gameObject(), {-120, 0}, {100, 100}, Look::kWhite, icon).raycastTarget =
        false;
    auto& text = Label(w, "Value", back.gameObject(), {25, 0}, {220, 80}, "", 46.0f, Look::kWhite);
    auto& counter = back.gameObject().AddComponent<game::CoinController>();
    counter.currency = currency;
    counter.valueText = text;
    return text;
}

}  // namespace

// Adds the same centre height that BuildBoard gives the frame; the two must move together.
glm::vec2 BoardLayout::TileCenter(int tileId) {
    return CellOffset(tileId) + glm::vec2(0, kCenterY);
}

// The last term puts a margin of one gap on both sides: three columns give 3 tiles + 4 gaps
// across, four rows give 4 tiles + 5 gaps down.
glm::vec2 BoardLayout::Size() {
    return {kColumns * kTile + (kColumns - 1) * kGap + 2 * kGap,
            kRows * kTile + (kRows - 1) * kGap + 2 * kGap};
}

void BuildBoard(SceneParts& parts) {
    engine::World& w = parts.world;
    auto& frame = Panel(w, "Board", *parts.canvas, {0, BoardLayout::kCenterY}, BoardLayout::Size(),
                        Look::kBoardFrame);
    frame.raycastTarget = false;
    auto& board = frame.gameObject().AddComponent<game::TilesParent>();
    const auto controller = TileController();
    // Panels are added in id order, so tile id sits at index id - 1; the gift lookup below depends
    // on it.
    for (int id = 1; id <= BoardLayout::kColumns * BoardLayout::kRows; ++id)
        board.tilePanels.emplace_back(BuildTile(parts, frame.gameObject(), id, controller));
    parts.board = &board;
    BuildTrash(parts, board);
    engine::Ref<game::TilesParent> boardRef = board;
    // Gifts are looked up at the time of asking, since a panel may or may not hold one. The lambda
    // keeps a Ref and tests it, so a destroyed board yields null.
    parts.controls->AddResolver("gift.",
                                [boardRef](const std::string& name) -> engine::GameObject* {
                                    // Skips the five characters of "gift.", so "gift.7" gives 7
                                    // and reads tilePanels[6]. Text without digits gives 0, which
                                    // the range check rejects.
                                    const int id = std::atoi(name.c_str() + 5);
                                    if (!boardRef || id < 1 || id > boardRef->tileCount())
                                        return nullptr;
                                    game::TilePanel* panel = boardRef->tilePanels[id - 1].get();
                                    game::Gift* gift = panel ? panel->gift.get() : nullptr;
                                    return gift ? &gift->gameObject() : nullptr;
                                });
}

void BuildCounters(SceneParts& parts) {
    Counter(parts, "Coins", {-330, 0}, game::Currency::coin, Look::kCoinIcon);
    Counter(parts, "Gems", {330, 0}, game::Currency::gem, Look::kGemIcon);
}

// Call after BuildBoard, because the finished screen is stored through parts.board.
void BuildGameEndScreen(SceneParts& parts) {
    engine::World& w = parts.world;
    engine::GameObject* root = nullptr;
    auto& card = Popups::Card(parts, "GameEnd", root, "The end!");
    engine::GameObject& c = card.gameObject();
    Popups::Halo(w, c, {0, 130}, 460.0f);
    Picture(w, "Farmer", c, {0, 130}, {420, 420}, Look::kWhite,
            Look::AnimalSprite(game::Constants::AnimalLevels));
    Label(w, "Title", c, {0, -130}, {760, 100}, "You reached the Farmer!", 58.0f, Look::kInk);
    Label(w, "Body", c, {0, -225}, {720, 110}, "Every stage of the evolution is yours.", 42.0f,
          UiStyle::kMuted);
    // The button hangs from the root rather than the card, so the card's position is added to
    // place it 400 below the card's centre.
    auto& close = ButtonNode(w, "Close", *root, Popups::kCardAt + glm::vec2(0, -400), {440, 140},
                             UiStyle::kGreen, "Close", 60.0f);
    engine::Ref<engine::GameObject> screen = *root;
    // Closing only hides the screen, so it can be shown again.
    close.onClick.AddListener([screen] {
        if (screen) screen->SetActive(false);
    });
    parts.board->GameEndScreen = *root;
    // BuildBackAction looks this control up by the same name to close the screen with the back
    // key.
    parts.controls->Add("gameend.close", close.gameObject());
}

}  // namespace content
