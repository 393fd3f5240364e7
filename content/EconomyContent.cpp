// The economy's scene: the tap area and its floating coins, the auto-click button, the shop and
// the upgrades screens. Each screen is a full page over the interface, so only one of them can be
// open at a time and nothing under it can be pressed while it is up.
#include "content/EconomyContent.h"

#include <array>
#include <cstdlib>
#include <memory>
#include <string>

#include "content/Controls.h"
#include "content/Look.h"
#include "content/UiBuild.h"
#include "engine/anim/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollSnap.h"
#include "game/board/TilesParent.h"
#include "game/economy/AutoClicker.h"
#include "game/economy/Coin.h"
#include "game/economy/CoinController.h"
#include "game/economy/Lifetime.h"
#include "game/economy/PurchaseImageCardParent.h"
#include "game/economy/PurchaseItemCard.h"
#include "game/economy/UpgradeController.h"
#include "game/economy/UpgradeTile.h"
#include "game/progress/Constants.h"
#include "game/progress/MainCanvasController.h"
#include "game/progress/PrefabReference.h"

namespace content {
namespace {

using engine::AnimationClip;
using engine::AnimatorController;
using engine::GameObject;
using engine::Ref;
using engine::World;

// The economy's own looks, beside the shared ones in Look.
constexpr glm::vec4 kCard{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kCardLocked{0.36f, 0.33f, 0.31f, 0.96f};
constexpr glm::vec4 kAutoFill{0.50f, 0.82f, 0.42f, 0.85f};
constexpr glm::vec4 kCritical{1.0f, 0.45f, 0.20f, 1.0f};
constexpr const char* kAutoOnSprite = "autoclick.on";
constexpr const char* kAutoOffSprite = "autoclick.off";

// The shop's list shows five cards at once; the page's header and footer cover the rest.
constexpr glm::vec2 kShopCardSize{880.0f, 208.0f};
constexpr float kShopCardGap = 16.0f;
constexpr float kShopListY = -40.0f;
constexpr float kShopListHeight = 5.0f * (208.0f + 16.0f);
constexpr glm::vec2 kUpgradeCardSize{960.0f, 196.0f};
constexpr float kUpgradePitch = 214.0f;

constexpr std::array<const char*, game::kUpgradeTypeCount> kUpgradeNames{
    "Coin earnings", "Shop discount",   "Offline earnings",
    "Tap coins",     "Critical chance", "Critical coins"};

engine::Image& Picture(World& w, std::string name, GameObject& parent, glm::vec2 position,
                       glm::vec2 size, glm::vec4 color, std::string sprite) {
    auto& image = Panel(w, std::move(name), parent, position, size, color, std::move(sprite));
    image.raycastTarget = false;
    return image;
}

void SetShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.get()) o->SetActive(shown);
}

// ---- Tap area and floating coins -------------------------------------------------------------

// The coin rises from where the tap landed and fades; a critical one pops first.
std::shared_ptr<const AnimatorController> TapCoinController(bool critical) {
    auto rise = std::make_shared<AnimationClip>("Rise", false, 1.0f);
    rise->curve("Body", "anchoredPosition.y", {{0.0f, 0.0f}, {1.0f, critical ? 170.0f : 120.0f}});
    rise->curve("", "alpha", {{0.0f, 1.0f}, {0.6f, 1.0f}, {1.0f, 0.0f}});
    if (critical)
        for (const char* axis : {"localScale.x", "localScale.y"})
            rise->curve("Body", axis, {{0.0f, 0.6f}, {0.15f, 1.35f}, {0.3f, 1.0f}});
    auto controller = std::make_shared<AnimatorController>();
    controller->state("Rise", rise);
    return controller;
}

engine::Template TapCoinTemplate(bool critical) {
    auto controller = TapCoinController(critical);
    const char* name = critical ? "CriticalTapCoin" : "TapCoin";
    return {name, [critical, controller, name](World& w, engine::Transform* parent) -> GameObject& {
                auto& rect = engine::RectTransform::Create(w, name, parent);
                rect.SetSize({240.0f, 100.0f});
                GameObject& root = rect.gameObject();
                // Taps land on the play area through the coins of earlier taps.
                root.AddComponent<engine::CanvasGroup>().blocksRaycasts = false;
                root.AddComponent<engine::Animator>(controller);
                GameObject& body = Node(w, "Body", root, {0, 0}, {240, 100}).gameObject();
                const float size = critical ? 72.0f : 54.0f;
                Picture(w, "Icon", body, {-70, 0}, {size, size}, Look::kCoin, "coin");
                auto& text = Label(w, "Amount", body, {30, 0}, {170, 90}, "", critical ? 58 : 44,
                                   critical ? kCritical : Look::kWhite);
                auto& coin = root.AddComponent<game::Coin>();
                coin.tapCoinType =
                    critical ? game::TapCoinType::Critical : game::TapCoinType::Normal;
                coin.cointext = text;
                root.AddComponent<game::Lifetime>().seconds = 1.0f;
                return root;
            }};
}

game::AutoClicker& BuildTapArea(SceneParts& parts) {
    auto& area = FullNode(parts.world, "TapArea", *parts.playArea);
    auto& image = area.gameObject().AddComponent<engine::Image>();
    image.color = Look::kClear;
    image.sprite = {"white"};
    auto& clicker = area.gameObject().AddComponent<game::AutoClicker>();
    parts.mainCanvas->autoClicker = clicker;
    parts.registry->TapCoin = TapCoinTemplate(false);
    parts.registry->criticalTapCoin = TapCoinTemplate(true);
    return clicker;
}

// ---- Auto-click button ---------------------------------------------------------------------

void BuildAutoClickLooks(SceneParts& parts, GameObject& face, game::AutoClicker& clicker) {
    World& w = parts.world;
    auto& idle = Node(w, "AutoClick", face, {0, 0}, EconomyLayout::kAutoClickSize);
    Label(w, "Caption", idle.gameObject(), {0, 28}, {180, 60}, "AUTO", 42.0f, Look::kInk);
    auto& timer = Node(w, "Timer", idle.gameObject(), {0, -34}, {180, 56});
    auto& wait =
        Label(w, "Wait", timer.gameObject(), {0, 0}, {180, 56}, "03:00", 36.0f, Look::kInk);

    auto& running = Node(w, "Running", face, {0, 0}, EconomyLayout::kAutoClickSize);
    auto& fill = Picture(w, "Fill", running.gameObject(), {0, 0}, {136, 136}, kAutoFill, "circle");
    fill.fillMethod = engine::FillMethod::Radial360;
    fill.fillOrigin = 2;
    auto& left =
        Label(w, "Left", running.gameObject(), {0, 0}, {180, 60}, "01:00", 40.0f, Look::kInk);
    running.gameObject().SetActive(false);

    clicker.autoClick = idle.gameObject();
    clicker.timerParent = timer.gameObject();
    clicker.waitTimerText = wait;
    clicker.autoClickEnabled = running.gameObject();
    clicker.fillerImage = fill;
    clicker.timerText = left;
}

void BuildAutoClickButton(SceneParts& parts, game::AutoClicker& clicker) {
    auto& button = ButtonNode(parts.world, "AutoClickButton", *parts.bottomBar,
                              {EconomyLayout::kAutoClickX, 0}, EconomyLayout::kAutoClickSize,
                              Look::kButtonGreen, "");
    auto& face = *button.gameObject().GetComponent<engine::Image>();
    face.sprite = {kAutoOffSprite};
    // Pressing does nothing until the first wait is over; the clicker switches it on.
    button.enabled(false);
    button.onClick.AddBinding(clicker, "StartAutoClicking");
    clicker.autoClickButton = button;
    clicker.autoClickButtomImage = face;
    clicker.enabledSprite = {kAutoOnSprite};
    clicker.disabledSprite = {kAutoOffSprite};
    BuildAutoClickLooks(parts, button.gameObject(), clicker);
    parts.controls->Add("autoclick", button.gameObject());
}

// ---- Screens -------------------------------------------------------------------------------

// A full page: its background takes every press, so nothing under it can be reached.
GameObject& Page(SceneParts& parts, const char* name) {
    auto& page =
        Panel(parts.world, name, *parts.screens, {0, 0}, {1080, 1920}, Look::kScreen, "white");
    return page.gameObject();
}

void PageCounter(World& w, GameObject& parent, glm::vec2 position, game::Currency currency) {
    const bool coin = currency == game::Currency::coin;
    auto& back =
        Picture(w, coin ? "Coins" : "Gems", parent, position, {300, 86}, Look::kBar, "rounded");
    Picture(w, "Icon", back.gameObject(), {-120, 0}, {70, 70}, coin ? Look::kCoin : Look::kGem,
            coin ? "coin" : "gem");
    auto& text = Label(w, "Value", back.gameObject(), {25, 0}, {220, 80}, "", 46.0f, Look::kWhite);
    auto& counter = back.gameObject().AddComponent<game::CoinController>();
    counter.currency = currency;
    counter.valueText = text;
}

// The page's header (title and balances) and footer (close), drawn over whatever scrolls behind.
engine::Button& PageFrame(SceneParts& parts, GameObject& page, const char* title, float top,
                          float bottom) {
    World& w = parts.world;
    const float headerHeight = 960.0f - top;
    auto& header = Panel(w, "Header", page, {0, top + headerHeight / 2}, {1080, headerHeight},
                         Look::kScreen, "white");
    Label(w, "Title", header.gameObject(), {0, headerHeight / 2 - 110}, {900, 100}, title, 64.0f,
          Look::kInk);
    PageCounter(w, header.gameObject(), {-200, headerHeight / 2 - 240}, game::Currency::coin);
    PageCounter(w, header.gameObject(), {200, headerHeight / 2 - 240}, game::Currency::gem);
    const float footerHeight = bottom + 960.0f;
    auto& footer = Panel(w, "Footer", page, {0, bottom - footerHeight / 2}, {1080, footerHeight},
                         Look::kScreen, "white");
    return ButtonNode(w, "Close", footer.gameObject(), {0, 0}, {380, 120}, Look::kButton, "Close");
}

// Opening one screen closes the other.
void BindScreen(engine::Button& open, engine::Button& close, GameObject& screen,
                GameObject& other) {
    Ref<GameObject> shown = screen;
    Ref<GameObject> hidden = other;
    open.onClick.AddListener([shown, hidden] {
        SetShown(hidden, false);
        SetShown(shown, true);
    });
    close.onClick.AddListener([shown] { SetShown(shown, false); });
}

// ---- Shop ----------------------------------------------------------------------------------

GameObject& PriceGroup(World& w, GameObject& card, game::PurchaseItemCard& item, bool coin,
                       Ref<engine::Text>& text) {
    auto& group = Node(w, coin ? "UnlockByCoin" : "UnlockByGems", card, {265, 0}, {290, 130});
    auto& buy = ButtonNode(w, "Buy", group.gameObject(), {0, 0}, {290, 120},
                           coin ? Look::kButton : Look::kButtonBlue, "");
    Picture(w, "Icon", buy.gameObject(), {-100, 0}, {60, 60}, coin ? Look::kCoin : Look::kGem,
            coin ? "coin" : "gem");
    text = Label(w, "Price", buy.gameObject(), {30, 0}, {200, 100}, "", 46.0f, Look::kInk);
    buy.onClick.AddBinding(item, "buyAndSpawnImage");
    return group.gameObject();
}

game::PurchaseItemCard& ShopCard(World& w, GameObject& list, int level) {
    auto& back = Panel(w, "Card" + std::to_string(level), list, {0, 0}, kShopCardSize, kCard);
    GameObject& card = back.gameObject();
    auto& item = card.AddComponent<game::PurchaseItemCard>();
    item.imgLvl = level;
    item.animalImage =
        Picture(w, "Animal", card, {-330, 0}, {176, 176}, Look::kWhite, Look::AnimalSprite(level));
    Label(w, "Name", card, {-60, 36}, {360, 64}, game::Constants::EvolutionNames[level - 1], 40.0f,
          Look::kInk);
    Label(w, "Level", card, {-60, -36}, {360, 52}, "Level " + std::to_string(level), 32.0f,
          Look::kInk);
    item.unlockByCoin = PriceGroup(w, card, item, true, item.coinText);
    item.unlockByGems = PriceGroup(w, card, item, false, item.gemText);
    auto& lock = Picture(w, "Locked", card, {0, 0}, kShopCardSize, kCardLocked, "rounded");
    Picture(w, "Lock", lock.gameObject(), {-330, 0}, {90, 90}, Look::kWhite, "lock");
    Label(w, "Hint", lock.gameObject(), {60, 0}, {620, 80}, "Merge to unlock", 42.0f, Look::kWhite);
    item.lockedObj = lock.gameObject();
    return item;
}

// "shop.N": the buy control of the level-N card that a player can see, or none.
Controls::Resolver ShopResolver(Ref<game::PurchaseImageCardParent> list) {
    return [list](const std::string& name) -> GameObject* {
        const int level = std::atoi(name.c_str() + 5);
        if (!list || level < 1 || level > static_cast<int>(list->PurchaseImageCards.size()))
            return nullptr;
        const game::PurchaseItemCard* card = list->PurchaseImageCards[level - 1].get();
        if (!card) return nullptr;
        for (const GameObject* group : {card->unlockByCoin.get(), card->unlockByGems.get()})
            if (group && group->activeInHierarchy())
                return &group->transform().child(0)->gameObject();
        return nullptr;
    };
}

GameObject& BuildShopScreen(SceneParts& parts) {
    World& w = parts.world;
    GameObject& page = Page(parts, "Shop");
    auto& view = Panel(w, "List", page, {0, kShopListY}, {kShopCardSize.x, kShopListHeight},
                       Look::kClear, "white");
    auto& content = Node(w, "Content", view.gameObject(), {0, 0}, {kShopCardSize.x, 100});
    auto& scroll = view.gameObject().AddComponent<engine::ScrollSnap>();
    scroll.axis = engine::ScrollAxis::Vertical;
    scroll.spacing = kShopCardGap;
    scroll.content = content;
    auto& list = view.gameObject().AddComponent<game::PurchaseImageCardParent>();
    for (int level = 1; level <= 13; ++level)
        list.PurchaseImageCards.emplace_back(ShopCard(w, content.gameObject(), level));
    const float half = kShopListHeight / 2;
    auto& close = PageFrame(parts, page, "Animal Shop", kShopListY + half, kShopListY - half);
    parts.controls->Add("shop.close", close.gameObject());
    parts.controls->AddResolver("shop.", ShopResolver(list));
    page.SetActive(false);
    return page;
}

// ---- Upgrades ------------------------------------------------------------------------------

engine::Image& GemPrice(World& w, GameObject& parent, const char* name, glm::vec4 color,
                        Ref<engine::Text>& text) {
    auto& face = Panel(w, name, parent, {320, 0}, {250, 130}, color);
    Picture(w, "Icon", face.gameObject(), {-70, 0}, {56, 56}, Look::kGem, "gem");
    text = Label(w, "Price", face.gameObject(), {30, 0}, {150, 100}, "", 46.0f, Look::kInk);
    return face;
}

game::UpgradeTile& UpgradeCard(World& w, GameObject& list, int type) {
    const float y = kUpgradePitch * (2.5f - static_cast<float>(type));
    auto& back = Panel(w, "Upgrade" + std::to_string(type), list, {0, y}, kUpgradeCardSize, kCard);
    GameObject& card = back.gameObject();
    auto& tile = card.AddComponent<game::UpgradeTile>();
    tile.upgradeType = static_cast<game::UpgradeType>(type);
    Label(w, "Title", card, {-190, 48}, {520, 60}, kUpgradeNames[type], 42.0f, Look::kInk);
    tile.currentLevelText = Label(w, "Level", card, {-380, -40}, {140, 56}, "", 36.0f, Look::kInk);
    tile.currentValueText = Label(w, "Now", card, {-215, -40}, {190, 56}, "", 38.0f, Look::kInk);
    Label(w, "Arrow", card, {-105, -40}, {40, 56}, ">", 38.0f, Look::kInk);
    tile.targetValueText = Label(w, "Next", card, {5, -40}, {190, 56}, "", 38.0f, Look::kInk);

    auto& upgrade = GemPrice(w, card, "UpgradeButton", Look::kButtonGreen, tile.gemsRequiredText1);
    upgrade.gameObject().AddComponent<engine::Button>().onClick.AddBinding(tile, "upgrade");
    auto& locked = GemPrice(w, card, "LockedButton", Look::kTileLocked, tile.gemsRequiredText2);
    auto& top = Panel(w, "MaxButton", card, {320, 0}, {250, 130}, Look::kBadge);
    Label(w, "Caption", top.gameObject(), {0, 0}, {230, 100}, "MAX", 48.0f, Look::kInk);
    tile.UpgradeButton = upgrade.gameObject();
    tile.LockedButton = locked.gameObject();
    tile.MaxButton = top.gameObject();
    return tile;
}

// "upgrade.T": what the player sees in the button's place (the top-most shown state).
Controls::Resolver UpgradeResolver(Ref<game::UpgradeController> controller) {
    return [controller](const std::string& name) -> GameObject* {
        const int type = std::atoi(name.c_str() + 8);
        if (!controller || type < 0 || type >= static_cast<int>(controller->upgradeTiles.size()))
            return nullptr;
        const game::UpgradeTile* tile = controller->upgradeTiles[type].get();
        if (!tile) return nullptr;
        for (GameObject* state :
             {tile->MaxButton.get(), tile->LockedButton.get(), tile->UpgradeButton.get()})
            if (state && state->activeInHierarchy()) return state;
        return nullptr;
    };
}

struct UpgradesScreen {
    GameObject* page;
    game::UpgradeController* controller;
};

UpgradesScreen BuildUpgradesScreen(SceneParts& parts) {
    World& w = parts.world;
    GameObject& page = Page(parts, "Upgrades");
    auto& cards = Node(w, "Cards", page, {0, -20}, {kUpgradeCardSize.x, 6 * kUpgradePitch});
    auto& controller = cards.gameObject().AddComponent<game::UpgradeController>();
    for (int type = 0; type < game::kUpgradeTypeCount; ++type)
        controller.upgradeTiles.emplace_back(UpgradeCard(w, cards.gameObject(), type));
    const float half = 3 * kUpgradePitch;
    auto& close = PageFrame(parts, page, "Upgrades", -20 + half, -20 - half);
    parts.controls->Add("upgrades.close", close.gameObject());
    parts.controls->AddResolver("upgrade.", UpgradeResolver(controller));
    page.SetActive(false);
    return {&page, &controller};
}

// ---- Bottom bar ----------------------------------------------------------------------------

engine::Button& BarButton(SceneParts& parts, const char* name, float x, glm::vec4 color,
                          const char* caption) {
    return ButtonNode(parts.world, name, *parts.bottomBar, {x, 0}, EconomyLayout::kBarButtonSize,
                      color, caption);
}

void BuildScreens(SceneParts& parts) {
    GameObject& shop = BuildShopScreen(parts);
    const UpgradesScreen upgrades = BuildUpgradesScreen(parts);
    auto& openShop =
        BarButton(parts, "ShopButton", EconomyLayout::kShopButtonX, Look::kButton, "Shop");
    auto& openUpgrades = BarButton(parts, "UpgradesButton", EconomyLayout::kUpgradesButtonX,
                                   Look::kButtonBlue, "Upgrades");
    auto* shopClose = parts.controls->Find("shop.close")->GetComponent<engine::Button>();
    auto* upgradesClose = parts.controls->Find("upgrades.close")->GetComponent<engine::Button>();
    BindScreen(openShop, *shopClose, shop, *upgrades.page);
    BindScreen(openUpgrades, *upgradesClose, *upgrades.page, shop);
    // The cards were drawn with the gems of their last refresh: draw them again on opening.
    openUpgrades.onClick.AddBinding(*upgrades.controller, "InitialSet");
    // The list opens at its top: the third card centred shows the first five.
    Ref<engine::ScrollSnap> scroll = *shop.GetComponentInChildren<engine::ScrollSnap>(true);
    openShop.onClick.AddListener([scroll] {
        if (scroll) scroll->GoToElement(2, false);
    });
    parts.controls->Add("shop.open", openShop.gameObject());
    parts.controls->Add("upgrades.open", openUpgrades.gameObject());
}

}  // namespace

void BuildEconomy(SceneParts& parts) {
    game::AutoClicker& clicker = BuildTapArea(parts);
    BuildAutoClickButton(parts, clicker);
    BuildScreens(parts);
}

}  // namespace content
