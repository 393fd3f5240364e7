// The economy's scene: the tap area and its floating coins, the auto-click button, the shop and
// the upgrades screens. Each screen is a full page over the interface, so only one of them can be
// open at a time and nothing under it can be pressed while it is up.
#include "content/EconomyContent.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <string>

#include "content/Controls.h"
#include "content/Look.h"
#include "content/TextEcho.h"
#include "content/UiBuild.h"
#include "content/UiStyle.h"
#include "engine/anim/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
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
using engine::Interpolation;
using engine::Ref;
using engine::TextAlignment;
using engine::World;

// The shop's list shows five cards at once; the page's header and footer cover the rest.
constexpr glm::vec2 kShopCardSize{900.0f, 208.0f};
constexpr float kShopCardGap = 16.0f;
constexpr float kShopListY = -20.0f;
constexpr float kShopListHeight = 5.0f * (208.0f + 16.0f);
constexpr glm::vec2 kUpgradeCardSize{960.0f, 196.0f};
constexpr float kUpgradePitch = 214.0f;
constexpr glm::vec2 kPriceSize{280.0f, 124.0f};

constexpr std::array<const char*, game::kUpgradeTypeCount> kUpgradeNames{
    "Coin earnings", "Shop discount",   "Offline earnings",
    "Tap coins",     "Critical chance", "Critical coins"};

void SetShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.get()) o->SetActive(shown);
}

// A coin or gem on a control's face, on a pale disc so it stands out from any face colour.
void CurrencyIcon(World& w, GameObject& face, glm::vec2 at, const char* icon) {
    Picture(w, "Disc", face, at, {72, 72}, UiStyle::kIconDisc, Look::kCircle);
    Picture(w, "Icon", face, at, {86, 86}, Look::kWhite, icon);
}

// ---- Tap area and floating coins -------------------------------------------------------------

// The coin jumps up from where the tap landed, drifts on and fades; a critical one pops bigger
// first and its star turns behind it.
std::shared_ptr<const AnimatorController> TapCoinController(bool critical) {
    auto rise = std::make_shared<AnimationClip>("Rise", false, 1.0f);
    const float top = critical ? 190.0f : 130.0f;
    rise->curve("Body", "anchoredPosition.y", {{0.0f, 0.0f}, {0.3f, top * 0.62f}, {1.0f, top}});
    rise->curve("", "alpha", {{0.0f, 0.0f}, {0.06f, 1.0f}, {0.65f, 1.0f}, {1.0f, 0.0f}});
    const float peak = critical ? 1.45f : 1.18f;
    for (const char* axis : {"localScale.x", "localScale.y"})
        rise->curve("Body", axis, {{0.0f, 0.5f}, {0.14f, peak}, {0.3f, 1.0f}});
    if (critical)
        rise->curve("Body/Star", "localEulerAngles.z", {{0.0f, 0.0f}, {1.0f, -150.0f}},
                    Interpolation::Linear);
    auto controller = std::make_shared<AnimatorController>();
    controller->state("Rise", rise);
    return controller;
}

void CoinLooks(World& w, GameObject& body, bool critical, game::Coin& coin) {
    if (critical) {
        Picture(w, "Glow", body, {-60, 0}, {190, 190}, UiStyle::kCriticalGlow, Look::kSoftCircle);
        Picture(w, "Star", body, {-60, 0}, {150, 150}, UiStyle::kGold, Look::kStar);
        ShadowLabel(w, "Critical", body, {40, 62}, {260, 50}, "Critical!", 34.0f, Look::kWhite);
    }
    const float icon = critical ? 84.0f : 60.0f;
    Picture(w, "Icon", body, {critical ? -60.0f : -50.0f, 0}, {icon, icon}, Look::kWhite,
            Look::kCoinIcon);
    const glm::vec2 at = critical ? glm::vec2(110, 0) : glm::vec2(80, 0);
    auto& text = ShadowLabel(w, "Amount", body, at, {260, 90}, "", critical ? 60.0f : 46.0f,
                             critical ? UiStyle::kGold : Look::kWhite);
    text.alignment = TextAlignment::MiddleLeft;
    text.wrap = false;
    coin.cointext = text;
}

engine::Template TapCoinTemplate(bool critical) {
    auto controller = TapCoinController(critical);
    const char* name = critical ? "CriticalTapCoin" : "TapCoin";
    return {name, [critical, controller, name](World& w, engine::Transform* parent) -> GameObject& {
                auto& rect = engine::RectTransform::Create(w, name, parent);
                rect.SetSize({300.0f, 140.0f});
                GameObject& root = rect.gameObject();
                // Taps land on the play area through the coins of earlier taps.
                root.AddComponent<engine::CanvasGroup>().blocksRaycasts = false;
                root.AddComponent<engine::Animator>(controller);
                GameObject& body = Node(w, "Body", root, {0, 0}, {300, 140}).gameObject();
                auto& coin = root.AddComponent<game::Coin>();
                coin.tapCoinType =
                    critical ? game::TapCoinType::Critical : game::TapCoinType::Normal;
                CoinLooks(w, body, critical, coin);
                root.AddComponent<game::Lifetime>().seconds = 1.0f;
                return root;
            }};
}

game::AutoClicker& BuildTapArea(SceneParts& parts) {
    auto& area = FullNode(parts.world, "TapArea", *parts.playArea);
    auto& image = area.gameObject().AddComponent<engine::Image>();
    image.color = Look::kClear;
    image.sprite = {Look::kSquare};
    auto& clicker = area.gameObject().AddComponent<game::AutoClicker>();
    parts.mainCanvas->autoClicker = clicker;
    parts.registry->TapCoin = TapCoinTemplate(false);
    parts.registry->criticalTapCoin = TapCoinTemplate(true);
    return clicker;
}

// ---- Auto-click button ---------------------------------------------------------------------

// Running: a ring that empties around the picture, and the time left in place of the caption.
void BuildAutoClickRun(World& w, GameObject& face, game::AutoClicker& clicker) {
    auto& running = Node(w, "Running", face, {0, 0}, BottomBarLayout::kButtonSize);
    Picture(w, "Track", running.gameObject(), BottomBarLayout::kIconAt, {140, 140},
            UiStyle::Lip(UiStyle::kGreen), Look::kCircle);
    auto& fill = Picture(w, "Fill", running.gameObject(), BottomBarLayout::kIconAt, {132, 132},
                         UiStyle::kIconDisc, Look::kCircle);
    fill.fillMethod = engine::FillMethod::Radial360;
    fill.fillOrigin = 2;
    auto& left = ShadowLabel(w, "Left", running.gameObject(), {0, -56}, {210, 56}, "01:00", 36.0f,
                             Look::kWhite);
    running.gameObject().SetActive(false);
    clicker.autoClickEnabled = running.gameObject();
    clicker.fillerImage = fill;
    clicker.timerText = left;
}

// Waiting: the caption, with the countdown in a badge on the button's corner and the button
// dimmed until the first wait is over, when both go and the button lights up.
void BuildAutoClickWait(World& w, GameObject& face, game::AutoClicker& clicker) {
    const glm::vec2 size = engine::RectTransform::Of(face).rect().size;
    auto& idle = Node(w, "AutoClick", face, {0, 0}, size);
    auto& timer = Node(w, "Timer", idle.gameObject(), {0, 0}, size);
    Picture(w, "Veil", timer.gameObject(), {0, 0}, size, UiStyle::kVeil, Look::kPanel);
    ShadowLabel(w, "Caption", idle.gameObject(), {0, -56}, {210, 56}, "Auto", 36.0f, Look::kWhite);
    auto& badge = LippedPanel(w, "Badge", timer.gameObject(), {64, 90}, {128, 58}, UiStyle::kCoral,
                              UiStyle::Lip(UiStyle::kCoral), Look::kPill);
    badge.raycastTarget = false;
    auto& wait = Label(w, "Wait", FaceOf(badge), {0, 0}, {128, 50}, "03:00", 32.0f, Look::kWhite);
    wait.wrap = false;
    clicker.autoClick = idle.gameObject();
    clicker.timerParent = timer.gameObject();
    clicker.waitTimerText = wait;
}

void BuildAutoClickButton(SceneParts& parts, game::AutoClicker& clicker) {
    World& w = parts.world;
    auto& button = BarButton(w, "AutoClickButton", *parts.bottomBar, BottomBarLayout::kAutoClickX,
                             UiStyle::kGreen, "");
    GameObject& face = FaceOf(button);
    BuildAutoClickRun(w, face, clicker);
    auto& icon = Picture(w, "Icon", face, BottomBarLayout::kIconAt, {108, 108}, Look::kWhite,
                         Look::kAutoClickOff);
    icon.preserveAspect = true;
    BuildAutoClickWait(w, face, clicker);
    // Pressing does nothing until the first wait is over; the clicker switches it on.
    button.enabled(false);
    button.onClick.AddBinding(clicker, "StartAutoClicking");
    clicker.autoClickButton = button;
    clicker.autoClickButtomImage = icon;
    clicker.enabledSprite = {Look::kAutoClickOn};
    clicker.disabledSprite = {Look::kAutoClickOff};
    parts.controls->Add("autoclick", button.gameObject());
}

// ---- Screens -------------------------------------------------------------------------------

GameObject& Page(SceneParts& parts, const char* name) {
    return ScreenPage(parts.world, name, *parts.screens).gameObject();
}

void PageCounter(World& w, GameObject& parent, glm::vec2 position, game::Currency currency) {
    const bool coin = currency == game::Currency::coin;
    auto& back = LippedPanel(w, coin ? "Coins" : "Gems", parent, position, {320, 92},
                             UiStyle::kCard, UiStyle::kCardLip, Look::kPill);
    back.raycastTarget = false;
    GameObject& face = FaceOf(back);
    Picture(w, "Icon", face, {-116, 0}, {84, 84}, Look::kWhite,
            coin ? Look::kCoinIcon : Look::kGemIcon);
    auto& text = Label(w, "Value", face, {30, 0}, {220, 80}, "", 46.0f, Look::kInk);
    text.wrap = false;
    auto& counter = back.gameObject().AddComponent<game::CoinController>();
    counter.currency = currency;
    counter.valueText = text;
}

// The page's title on a ribbon, with the player's balances under it.
void PageTitle(World& w, GameObject& header, float top, const char* title) {
    auto& ribbon = LippedPanel(w, "Ribbon", header, {0, top - 110}, {620, 128}, UiStyle::kRibbon,
                               UiStyle::Lip(UiStyle::kRibbon));
    ribbon.raycastTarget = false;
    ShadowLabel(w, "Title", FaceOf(ribbon), {0, 0}, {600, 110}, title, 66.0f, Look::kWhite);
    PageCounter(w, header, {-190, top - 256}, game::Currency::coin);
    PageCounter(w, header, {190, top - 256}, game::Currency::gem);
}

// The page's header (title and balances) above a line `top` off its centre and its footer (close)
// below a line `bottom` off it, kept at the page's top and bottom edges on a taller screen.
engine::Button& PageFrame(SceneParts& parts, GameObject& page, const char* title, float top,
                          float bottom) {
    World& w = parts.world;
    const float headerHeight = 960.0f - top;
    auto& header = Panel(w, "Header", page, {0, top + headerHeight / 2}, {1080, headerHeight},
                         UiStyle::kPage, Look::kSquare);
    PinTo(header.rectTransform(), {0.5f, 1.0f});
    PageTitle(w, header.gameObject(), headerHeight / 2, title);
    const float footerHeight = bottom + 960.0f;
    auto& footer = Panel(w, "Footer", page, {0, bottom - footerHeight / 2}, {1080, footerHeight},
                         UiStyle::kPage, Look::kSquare);
    PinTo(footer.rectTransform(), {0.5f, 0.0f});
    return ButtonNode(w, "Close", footer.gameObject(), {0, 0}, {400, 130}, UiStyle::kYellow,
                      "Close", 50.0f);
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
    auto& group = Node(w, coin ? "UnlockByCoin" : "UnlockByGems", card, {280, 4}, kPriceSize);
    // The buy control is the group's first child: the scripts' "shop.N" presses it.
    const glm::vec4 color = coin ? UiStyle::kYellow : UiStyle::kBlue;
    auto& buy = ButtonNode(w, "Buy", group.gameObject(), {0, 0}, kPriceSize, color, "");
    GameObject& face = FaceOf(buy);
    CurrencyIcon(w, face, {-90, 0}, coin ? Look::kCoinIcon : Look::kGemIcon);
    auto& price = coin
                      ? Label(w, "Price", face, {36, 0}, {190, 100}, "", 48.0f, Look::kInk)
                      : ShadowLabel(w, "Price", face, {36, 0}, {190, 100}, "", 48.0f, Look::kWhite);
    price.wrap = false;
    text = price;
    buy.onClick.AddBinding(item, "buyAndSpawnImage");
    return group.gameObject();
}

// What a locked card says: which animal the player must make before this one is sold (a card is
// sold once the animal two levels up has been made), or, for the last ones, that only merging
// makes them.
struct LockedWords {
    std::string title;
    std::string detail;
};
LockedWords LockedText(int level) {
    const auto& names = game::Constants::EvolutionNames;
    const auto unlocking = static_cast<std::size_t>(level + 1);  // the name of level + 2
    if (unlocking < names.size())
        return {"Merge to unlock", "Make a " + names[unlocking] + " to buy it"};
    return {"Not sold in the shop", "Only merging makes it"};
}

// Until it is sold the card tells how to get it, and nothing of the animal shows.
GameObject& LockedVeil(World& w, GameObject& card, int level) {
    auto& lock = LippedPanel(w, "Locked", card, {0, 0}, kShopCardSize, UiStyle::kCardLocked,
                             UiStyle::Lip(UiStyle::kCardLocked));
    GameObject& face = FaceOf(lock);
    Picture(w, "Well", face, {-350, 0}, {150, 150}, UiStyle::Lip(UiStyle::kCardLocked),
            Look::kCircle);
    Picture(w, "Lock", face, {-350, 0}, {86, 86}, Look::kWhite, Look::kLockIcon);
    const LockedWords words = LockedText(level);
    auto& hint = Label(w, "Hint", face, {20, 18}, {560, 64}, words.title, 44.0f, UiStyle::kMuted);
    hint.alignment = TextAlignment::MiddleLeft;
    auto& more = Label(w, "More", face, {20, -36}, {560, 50}, words.detail, 32.0f, UiStyle::kMuted);
    more.alignment = TextAlignment::MiddleLeft;
    return lock.gameObject();
}

game::PurchaseItemCard& ShopCard(World& w, GameObject& list, int level) {
    auto& back = LippedPanel(w, "Card" + std::to_string(level), list, {0, 0}, kShopCardSize,
                             UiStyle::kCard, UiStyle::kCardLip);
    GameObject& card = back.gameObject();
    auto& item = card.AddComponent<game::PurchaseItemCard>();
    item.imgLvl = level;
    glm::vec4 tint = Look::LevelColor(level);
    tint.a = 0.28f;
    Picture(w, "Well", card, {-350, 4}, {168, 168}, tint, Look::kCircle);
    auto& animal =
        Picture(w, "Animal", card, {-350, 8}, {210, 210}, Look::kWhite, Look::AnimalSprite(level));
    animal.preserveAspect = true;
    item.animalImage = animal;
    auto& name = Label(w, "Name", card, {-40, 34}, {380, 64},
                       game::Constants::EvolutionNames[level - 1], 44.0f, Look::kInk);
    name.alignment = TextAlignment::MiddleLeft;
    auto& stage = Label(w, "Level", card, {-40, -30}, {380, 50}, "Level " + std::to_string(level),
                        34.0f, UiStyle::kMuted);
    stage.alignment = TextAlignment::MiddleLeft;
    item.unlockByCoin = PriceGroup(w, card, item, true, item.coinText);
    item.unlockByGems = PriceGroup(w, card, item, false, item.gemText);
    item.lockedObj = LockedVeil(w, card, level);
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
                       Look::kClear, Look::kSquare);
    // The list keeps its distances from the page's top and bottom: a taller screen shows more
    // cards, and what scrolls out of it neither shows nor takes a press.
    StretchHeight(view.rectTransform());
    view.gameObject().AddComponent<engine::RectMask>();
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

static_assert(UiStyle::kUpgradeDiscs.size() == game::kUpgradeTypeCount);

// Each upgrade's badge: a soft disc with a sign of what it raises.
void UpgradeBadge(World& w, GameObject& card, int type) {
    auto& disc = Picture(w, "Badge", card, {-390, 4}, {136, 136},
                         UiStyle::kUpgradeDiscs[static_cast<std::size_t>(type)], Look::kCircle);
    GameObject& d = disc.gameObject();
    auto sign = [&](const char* text, glm::vec4 color, float size) {
        Label(w, "Sign", d, {0, 0}, {136, 136}, text, size, color).wrap = false;
    };
    using game::UpgradeType;
    switch (static_cast<UpgradeType>(type)) {
        case UpgradeType::Purchase_Discount:
            sign("%", UiStyle::kCoral, 72.0f);
            break;
        case UpgradeType::Offline_Earning:
            sign("Zz", UiStyle::kPurple, 60.0f);
            break;
        case UpgradeType::Increase_Critical_Chance:
            Picture(w, "Star", d, {0, 0}, {96, 96}, UiStyle::kGold, Look::kStar);
            break;
        case UpgradeType::Increase_Critical_Coin_Earning:
            sign("x2", UiStyle::Lip(UiStyle::kRibbon), 60.0f);
            break;
        default:
            Picture(w, "Coin", d, {0, 0}, {104, 104}, Look::kWhite, Look::kCoinIcon);
            if (static_cast<UpgradeType>(type) == UpgradeType::Increase_Tap_Coins) {
                auto& plus =
                    Picture(w, "Plus", d, {38, -38}, {54, 54}, UiStyle::kGreen, Look::kCircle);
                Label(w, "Sign", plus.gameObject(), {0, 3}, {54, 54}, "+", 48.0f, Look::kWhite);
            }
            break;
    }
}

// Level, value now and value after the next purchase, in one line under the title.
void UpgradeValues(World& w, GameObject& card, game::UpgradeTile& tile) {
    auto& pill = Picture(w, "LevelPill", card, {-234, -34}, {128, 52}, UiStyle::kWell, Look::kPill);
    tile.currentLevelText =
        Label(w, "Level", pill.gameObject(), {0, 0}, {128, 52}, "", 32.0f, UiStyle::kMuted);
    tile.currentValueText = Label(w, "Now", card, {-84, -34}, {150, 56}, "", 40.0f, Look::kInk);
    auto& arrow = Picture(w, "Arrow", card, {8, -34}, {34, 34}, UiStyle::kGreen, Look::kTriangle);
    arrow.transform().localEulerAngles({0.0f, 0.0f, -90.0f});
    tile.targetValueText =
        Label(w, "Next", card, {106, -34}, {150, 56}, "", 40.0f, UiStyle::Lip(UiStyle::kGreen));
}

// A gem price on a face; the lit one is the upgrade control, the grey one says "not yet".
engine::Text& GemPrice(World& w, GameObject& face, glm::vec4 color) {
    CurrencyIcon(w, face, {-66, 0}, Look::kGemIcon);
    auto& price = UiStyle::IsLight(color)
                      ? Label(w, "Price", face, {30, 0}, {140, 100}, "", 48.0f, Look::kInk)
                      : ShadowLabel(w, "Price", face, {30, 0}, {140, 100}, "", 48.0f, Look::kWhite);
    price.wrap = false;
    return price;
}

void UpgradeStates(World& w, GameObject& card, game::UpgradeTile& tile) {
    const glm::vec2 at{335, 4}, size{240, 130};
    auto& upgrade = ButtonNode(w, "UpgradeButton", card, at, size, UiStyle::kGreen, "");
    tile.gemsRequiredText1 = GemPrice(w, FaceOf(upgrade), UiStyle::kGreen);
    upgrade.onClick.AddBinding(tile, "upgrade");
    auto& locked = LippedPanel(w, "LockedButton", card, at, size, UiStyle::kGrey,
                               UiStyle::Lip(UiStyle::kGrey));
    tile.gemsRequiredText2 = GemPrice(w, FaceOf(locked), UiStyle::kGrey);
    auto& top = LippedPanel(w, "MaxButton", card, at, size, UiStyle::kYellow,
                            UiStyle::Lip(UiStyle::kYellow));
    Label(w, "Caption", FaceOf(top), {0, 0}, {220, 100}, "MAX", 52.0f, Look::kInk);
    tile.UpgradeButton = upgrade.gameObject();
    tile.LockedButton = locked.gameObject();
    tile.MaxButton = top.gameObject();
}

game::UpgradeTile& UpgradeCard(World& w, GameObject& list, int type) {
    const float y = kUpgradePitch * (2.5f - static_cast<float>(type));
    auto& back = LippedPanel(w, "Upgrade" + std::to_string(type), list, {0, y}, kUpgradeCardSize,
                             UiStyle::kCard, UiStyle::kCardLip);
    // Each card keeps its share of the list's height: on a taller screen they spread evenly.
    constexpr auto kCount = static_cast<float>(game::kUpgradeTypeCount);
    PinTo(back.rectTransform(), {0.5f, (kCount - 0.5f - static_cast<float>(type)) / kCount});
    GameObject& card = back.gameObject();
    auto& tile = card.AddComponent<game::UpgradeTile>();
    tile.upgradeType = static_cast<game::UpgradeType>(type);
    UpgradeBadge(w, card, type);
    auto& title =
        Label(w, "Title", card, {-40, 40}, {520, 60}, kUpgradeNames[type], 44.0f, Look::kInk);
    title.alignment = TextAlignment::MiddleLeft;
    UpgradeValues(w, card, tile);
    UpgradeStates(w, card, tile);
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
    auto& cards = Node(w, "Cards", page, {0, -40}, {kUpgradeCardSize.x, 6 * kUpgradePitch});
    auto& controller = cards.gameObject().AddComponent<game::UpgradeController>();
    for (int type = 0; type < game::kUpgradeTypeCount; ++type)
        controller.upgradeTiles.emplace_back(UpgradeCard(w, cards.gameObject(), type));
    StretchHeight(cards);
    const float half = 3 * kUpgradePitch;
    auto& close = PageFrame(parts, page, "Upgrades", -40 + half, -40 - half);
    parts.controls->Add("upgrades.close", close.gameObject());
    parts.controls->AddResolver("upgrade.", UpgradeResolver(controller));
    page.SetActive(false);
    return {&page, &controller};
}

// ---- Bottom bar ----------------------------------------------------------------------------

// The shop's button shows the first animal with a coin: buying pieces.
engine::Button& ShopButton(SceneParts& parts) {
    World& w = parts.world;
    auto& button = BarButton(w, "ShopButton", *parts.bottomBar, BottomBarLayout::kShopX,
                             UiStyle::kYellow, "Shop");
    GameObject& face = FaceOf(button);
    auto& animal = Picture(w, "Icon", face, BottomBarLayout::kIconAt, {104, 104}, Look::kWhite,
                           Look::AnimalSprite(1));
    animal.preserveAspect = true;
    Picture(w, "Coin", face, BottomBarLayout::kIconAt + glm::vec2(44, -30), {46, 46}, Look::kWhite,
            Look::kCoinIcon);
    return button;
}

// The upgrades' button: an arrow pointing up.
engine::Button& UpgradesButton(SceneParts& parts) {
    World& w = parts.world;
    auto& button = BarButton(w, "UpgradesButton", *parts.bottomBar, BottomBarLayout::kUpgradesX,
                             UiStyle::kBlue, "Upgrades");
    GameObject& face = FaceOf(button);
    const glm::vec2 at = BottomBarLayout::kIconAt;
    Picture(w, "Stem", face, at + glm::vec2(0, -16), {36, 50}, Look::kWhite, Look::kPanelSmall);
    Picture(w, "Head", face, at + glm::vec2(0, 22), {84, 58}, Look::kWhite, Look::kTriangle);
    return button;
}

void BuildScreens(SceneParts& parts) {
    GameObject& shop = BuildShopScreen(parts);
    const UpgradesScreen upgrades = BuildUpgradesScreen(parts);
    auto& openShop = ShopButton(parts);
    auto& openUpgrades = UpgradesButton(parts);
    auto* shopClose = parts.controls->Find("shop.close")->GetComponent<engine::Button>();
    auto* upgradesClose = parts.controls->Find("upgrades.close")->GetComponent<engine::Button>();
    BindScreen(openShop, *shopClose, shop, *upgrades.page);
    BindScreen(openUpgrades, *upgradesClose, *upgrades.page, shop);
    // The cards were drawn with the gems of their last refresh: draw them again on opening.
    openUpgrades.onClick.AddBinding(*upgrades.controller, "InitialSet");
    // The list opens at its top: the middle one of the cards that fit is centred (the third of
    // five at 9:16, more on a taller screen).
    Ref<engine::ScrollSnap> scroll = *shop.GetComponentInChildren<engine::ScrollSnap>(true);
    openShop.onClick.AddListener([scroll] {
        if (!scroll) return;
        const float height = engine::RectTransform::Of(scroll->gameObject()).rect().size.y;
        const int fit = static_cast<int>(height / (kShopCardSize.y + kShopCardGap) + 1e-3f);
        scroll->GoToElement(std::max(0, (fit - 1) / 2), false);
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
