/*
 * Turns the running world into a BotView and into screen points to press. The constructor looks
 * the game's parts up and keeps them as Refs; the readers get the pointer from the Ref at each
 * call and take a null one as a missing part, which leaves defaults in the view or gives no point.
 * Look starts from Glance and adds the popups, the reveal box, the auto-clicker, the shop and the
 * upgrades.
 */
#include "app/bot/GameReader.h"

#include "content/Controls.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollSnap.h"
#include "game/board/DraggableImage.h"
#include "game/board/Gift.h"
#include "game/board/TilePanel.h"
#include "game/board/TilesParent.h"
#include "game/board/TrashController.h"
#include "game/economy/AutoClicker.h"
#include "game/economy/PurchaseImageCardParent.h"
#include "game/economy/PurchaseItemCard.h"
#include "game/economy/UpgradeController.h"
#include "game/economy/UpgradeTile.h"
#include "game/progress/Constants.h"
#include "game/progress/GameManager.h"
#include "game/scene/NewCharacter_Appear.h"

namespace app {
namespace {

// Takes a null object as not shown, so the result of a lookup can be passed straight in.
bool activeInHierarchy(const engine::GameObject* object) {
    return object && object->activeInHierarchy();
}

}  // namespace

// The searches are not repeated later: a part that is not found here stays missing for as long as
// this reader lives.
GameReader::GameReader(engine::World& world) : world_(world) {
    if (auto* board = world.FindObjectOfType<game::TilesParent>(true)) board_ = *board;
    if (auto* clicker = world.FindObjectOfType<game::AutoClicker>(true)) clicker_ = *clicker;
    if (auto* reveal = world.FindObjectOfType<game::NewCharacter_Appear>(true)) reveal_ = *reveal;
    if (auto* shop = world.FindObjectOfType<game::PurchaseImageCardParent>(true)) shop_ = *shop;
    if (auto* upgrades = world.FindObjectOfType<game::UpgradeController>(true))
        upgrades_ = *upgrades;
    if (auto* trash = world.FindObjectOfType<game::TrashController>(true)) trash_ = *trash;
    if (auto* controls = content::Controls::Of(world)) controls_ = *controls;
    if (auto* events = engine::EventSystem::Of(world)) events_ = *events;
}

// A new kind needs a case here and a higher kPopupKinds, since Look casts the numbers from 0 to
// kPopupKinds - 1 to the enum.
const char* GameReader::ClaimControl(PopupKind kind) {
    switch (kind) {
        case PopupKind::welcome:
            return "welcome.claim";
        case PopupKind::levelup:
            return "levelup.claim";
        case PopupKind::newanimal:
            return "newanimal.claim";
        case PopupKind::gameend:
            return "gameend.close";
    }
    return "";
}

BotView GameReader::Look() const {
    // Glance has to come first: readShop tests the cards against view.highest, which would
    // otherwise still be its default of 1.
    BotView view = Glance();
    // The index in popups is the enum's value, so welcome is 0 and gameend is 3. A popup counts as
    // shown while its claim control is active in the hierarchy.
    for (int k = 0; k < kPopupKinds; ++k)
        view.popups[static_cast<std::size_t>(k)] = shown(ClaimControl(static_cast<PopupKind>(k)));
    view.reveal = reveal_ && reveal_->is_On_Screen;
    if (const game::AutoClicker* clicker = clicker_.get()) {
        view.autoclickAvailable = clicker->autoClickAvailable();
        view.autoclickRunning = clicker->autoClicking();
    }
    readShop(view);
    readUpgrades(view);
    return view;
}

BotView GameReader::Glance() const {
    using game::GameManager;
    BotView view;
    view.time = world_.time().time;
    view.coins = GameManager::Coins();
    view.gems = GameManager::Gems();
    view.highest = GameManager::HighestImageLevel();
    view.playerLevel = GameManager::PlayerLevel();
    view.sceneLevel = GameManager::SceneLevel();
    // Without an auto-clicker the flag keeps its default, and the interface counts as still.
    if (const game::AutoClicker* clicker = clicker_.get()) view.interfaceMoving = clicker->paused;
    readBoard(view);
    return view;
}

void GameReader::readBoard(BotView& view) const {
    const game::TilesParent* board = board_.get();
    // With no board the tile list stays empty, so freeTiles gives 0 and fullBoard gives true.
    if (!board) return;
    view.boardBusy = board->dragging;
    // Tile ids start at 1 and tilePanels at 0, so tile 1 is tilePanels[0].
    for (int id = 1; id <= board->tileCount(); ++id) {
        TileView tile;
        tile.id = id;
        tile.state = board->state(id);
        // A tile without a panel is still pushed, with its state alone, so that view.tiles[id - 1]
        // is the tile with that id.
        if (const game::TilePanel* panel = board->tilePanels[id - 1].get()) {
            if (const game::DraggableImage* piece = panel->draggableImage.get())
                tile.level = piece->level;
            if (const game::Gift* gift = panel->gift.get()) {
                tile.gift = true;
                tile.opening = gift->opening();
            }
        }
        view.tiles.push_back(tile);
    }
}

// The cards' lock and currency follow the highest level reached, whether or not the shop has
// been drawn yet.
void GameReader::readShop(BotView& view) const {
    using game::PurchaseItemCard;
    const game::PurchaseImageCardParent* shop = shop_.get();
    if (!shop) return;
    view.shopOpen = shop->gameObject().activeInHierarchy();
    for (const auto& ref : shop->PurchaseImageCards) {
        const PurchaseItemCard* card = ref.get();
        // Locked cards are left out here, which is why unlocked can be set to true below without
        // another test.
        if (!card || !PurchaseItemCard::IsUnlocked(card->imgLvl, view.highest)) continue;
        ShopCardView v;
        v.level = card->imgLvl;
        v.unlocked = true;
        v.gem = PurchaseItemCard::IsGemCard(card->imgLvl, view.highest);
        // The argument is true for a card priced in coins, the reverse of v.gem.
        v.price = card->getValue(!v.gem);
        view.shop.push_back(v);
    }
}

// Levels, prices and values come from static functions, so they are filled in even when there is
// no UpgradeController; upgradesOpen alone depends on it.
void GameReader::readUpgrades(BotView& view) const {
    using game::UpgradeTile;
    using game::UpgradeType;
    if (const game::UpgradeController* upgrades = upgrades_.get())
        view.upgradesOpen = upgrades->gameObject().activeInHierarchy();
    // One entry is pushed for each type in order, so view.upgrades[t] is the type whose value is
    // t.
    for (int t = 0; t < game::kUpgradeTypeCount; ++t) {
        const auto type = static_cast<UpgradeType>(t);
        UpgradeView u;
        u.type = type;
        u.level = UpgradeTile::getCurrentUpgradeLevel(type);
        u.price = UpgradeTile::GemsFor(u.level);
        // Price and increment are filled in at the maximum level too, so a reader of the view has
        // to look at max before it counts on another level.
        u.max = u.level >= game::Constants::UpgradeMaxLevel[static_cast<std::size_t>(t)];
        u.value = UpgradeTile::getCurrentUpgradeValue(type);
        u.increment = game::Constants::UpgradeIncrementValue[static_cast<std::size_t>(t)];
        view.upgrades.push_back(u);
    }
    view.tapPercent = UpgradeTile::getCurrentUpgradeValue(UpgradeType::Increase_Tap_Coins);
    view.criticalEvery = static_cast<int>(game::AutoClicker::CriticalThreshold());
    view.criticalMultiplier =
        UpgradeTile::getCurrentUpgradeValue(UpgradeType::Increase_Critical_Coin_Earning);
}

bool GameReader::shown(const std::string& control) const {
    const content::Controls* controls = controls_.get();
    return controls && activeInHierarchy(controls->Find(control));
}

// Aims at the piece when the tile holds one, else at the panel itself. An id outside 1 to
// tileCount gives no point and does not index tilePanels.
std::optional<glm::vec2> GameReader::TilePoint(int tileId) const {
    const game::TilesParent* board = board_.get();
    const engine::EventSystem* events = events_.get();
    if (!board || !events || tileId < 1 || tileId > board->tileCount()) return std::nullopt;
    const game::TilePanel* panel = board->tilePanels[tileId - 1].get();
    if (!panel) return std::nullopt;
    const engine::GameObject* target = &panel->gameObject();
    if (const game::DraggableImage* piece = panel->draggableImage.get())
        target = &piece->gameObject();
    const auto* rect = engine::RectTransform::Find(*target);
    if (!rect) return std::nullopt;
    return events->ScreenPointOf(*rect);
}

std::optional<glm::vec2> GameReader::ControlPoint(const std::string& control) const {
    const content::Controls* controls = controls_.get();
    const engine::EventSystem* events = events_.get();
    const engine::GameObject* object = controls ? controls->Find(control) : nullptr;
    const auto* rect = object ? engine::RectTransform::Find(*object) : nullptr;
    // A null object gives a null rect, and || stops there, so object is not dereferenced when the
    // control was not found.
    if (!rect || !events || !object->activeInHierarchy()) return std::nullopt;
    return events->ScreenPointOf(*rect);
}

// Unlike ControlPoint, this does not ask whether the object is active: a hidden trash still gives
// its point.
std::optional<glm::vec2> GameReader::TrashPoint() const {
    const game::TrashController* trash = trash_.get();
    const engine::EventSystem* events = events_.get();
    const auto* rect = trash ? engine::RectTransform::Find(trash->gameObject()) : nullptr;
    if (!rect || !events) return std::nullopt;
    return events->ScreenPointOf(*rect);
}

// ControlPoint gives nothing for a hidden control, so the event system is asked only about one
// that is shown. The order of the && operands keeps null pointers and an empty point from being
// dereferenced.
bool GameReader::Reaches(const std::string& control) const {
    const content::Controls* controls = controls_.get();
    engine::EventSystem* events = events_.get();
    const engine::GameObject* object = controls ? controls->Find(control) : nullptr;
    const auto point = ControlPoint(control);
    return object && events && point && events->Reaches(*point, *object);
}

// Falls back to a fixed point when there are no controls, so the caller has a point to press in
// either case.
glm::vec2 GameReader::FreePoint() const {
    const content::Controls* controls = controls_.get();
    return controls ? controls->FreePoint() : glm::vec2(540.0f, 1500.0f);
}

std::optional<std::pair<glm::vec2, glm::vec2>> GameReader::ShopListRect() const {
    const game::PurchaseImageCardParent* shop = shop_.get();
    const engine::EventSystem* events = events_.get();
    const auto* rect = shop ? engine::RectTransform::Find(shop->gameObject()) : nullptr;
    if (!rect || !events) return std::nullopt;
    const glm::vec2 centre = events->ScreenPointOf(*rect);
    const glm::vec2 corner = events->UiWorldToScreen(rect->worldCorners()[2]);
    // The distance from the centre to one corner is half the size on each axis. The absolute value
    // keeps it positive whichever corner was taken: centre (540, 900) and corner (940, 500) give
    // (400, 400).
    return std::make_pair(centre, glm::abs(corner - centre));
}

// True during a drag as well as while the list settles. With no shop, or no ScrollSnap on its
// object, the list counts as still.
bool GameReader::ShopScrolling() const {
    const game::PurchaseImageCardParent* shop = shop_.get();
    const auto* scroll = shop ? shop->gameObject().GetComponent<engine::ScrollSnap>() : nullptr;
    return scroll && (scroll->isDragging() || scroll->isSettling());
}

}  // namespace app
