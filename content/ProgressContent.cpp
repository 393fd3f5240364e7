// Bars, popups, the collection and the merge spark.
#include "content/ProgressContent.h"

#include <cstdlib>
#include <memory>
#include <string>

#include "content/Controls.h"
#include "content/Look.h"
#include "content/Popups.h"
#include "content/SmoothBar.h"
#include "content/UiBuild.h"
#include "content/UiStyle.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/Scrollbar.h"
#include "game/board/TilesParent.h"
#include "game/economy/AnimalViewCard.h"
#include "game/economy/CenterElementController.h"
#include "game/economy/LevelBar.h"
#include "game/economy/LevelUp.h"
#include "game/economy/Lifetime.h"
#include "game/economy/NewAnimalUnlock.h"
#include "game/economy/SceneChangeBar.h"
#include "game/economy/swipe.h"
#include "game/progress/Constants.h"
#include "game/progress/MainCanvasController.h"
#include "game/progress/PrefabReference.h"
#include "game/scene/NewCharacter_Appear.h"

namespace content {
namespace {

using engine::AnimationClip;
using engine::AnimatorController;
using engine::GameObject;
using engine::Interpolation;
using engine::Ref;
using engine::TextAlignment;

// Sets how many cards and dots the carousel builds and the scrollbar's handle share. The dot row
// in BuildCarousel is centred on level 7, the middle of thirteen, so a change here needs that
// offset changed too.
constexpr int kAnimals = game::Constants::AnimalLevels;

// The Ref is tested first because a listener can hold it for longer than the object exists; an
// empty one makes this a no-op.
void Hide(const Ref<GameObject>& object) {
    if (object) object->SetActive(false);
}

// ---- Bars ----------------------------------------------------------------------------------

struct BarParts {
    // The track itself. SmoothBar and the game's own bar controller are both added to this object,
    // and badges and captions become its children.
    GameObject* bar;
    engine::Image* source;  // the fill the game sets: never drawn itself
    // Handed back so that the caller can set its badge, which is made only after the bar.
    SmoothBar* smooth;
};

// A dark track with a pill that glides from its left end. The game's fill image sits beside it,
// clear, and the pill follows its amount.
BarParts GlidingBar(engine::World& w, const char* name, GameObject& parent, glm::vec2 position,
                    glm::vec2 size, glm::vec4 fillColor) {
    auto& back = Picture(w, name, parent, position, size, UiStyle::kHudTrack, Look::kPill);
    GameObject& bar = back.gameObject();
    // A light rim keeps the track readable over a bright sky.
    Picture(w, "Rim", bar, {0, 0}, size + glm::vec2(8, 8), UiStyle::kRim, UiStyle::kOutline);
    // The fill area keeps a margin of 6 inside the track on each side: a 640 by 62 track gives 628
    // by 50.
    const glm::vec2 inner = size - glm::vec2(12, 12);
    // This image carries the amount and not the look. The game's controller receives it as
    // fillerImage, and SmoothBar reads it as its source. It starts at 0, so the bar is empty until
    // the game sets it.
    auto& source = Picture(w, "Fill", bar, {0, 0}, inner, Look::kClear, Look::kSquare);
    source.fillMethod = engine::FillMethod::Horizontal;
    source.fillAmount(0.0f);
    auto& glide = Picture(w, "Glide", bar, {-inner.x / 2, 0}, inner, fillColor, Look::kPill);
    // With the pivot in the middle of the left edge, the x of -inner.x / 2 (-314 for the level
    // bar) is the pill's left end. A change of width then moves only the right end.
    glide.rectTransform().pivot({0.0f, 0.5f});
    // A gloss along the top of the pill, as wide as the pill is at any moment.
    auto& shine =
        Picture(w, "Shine", glide.gameObject(), {0, 0}, {0, 0}, UiStyle::kShine, Look::kPill);
    engine::RectTransform& gloss = shine.rectTransform();
    // Anchored to both ends of the pill's top edge, the gloss takes its width from the pill, so
    // nothing has to resize it while the pill glides.
    gloss.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    // On stretched anchors, x is a difference from the pill's width and y is a plain height. For
    // an inner height of 50, the gloss is 25 narrower than the pill, 12.5 at each end, and 14
    // high.
    gloss.sizeDelta({-inner.y * 0.5f, inner.y * 0.28f});
    // Measured down from the pill's top edge: for an inner height of 50, the gloss is centred 12
    // below it.
    gloss.anchoredPosition({0.0f, -inner.y * 0.24f});
    auto& smooth = bar.AddComponent<SmoothBar>();
    smooth.source = source;
    smooth.fill = glide.rectTransform();
    // The width that stands for a full bar. It must match the inner width used for the pill above,
    // or a full bar would stop short of the track's end or run past it.
    smooth.fullWidth = inner.x;
    return {&bar, &source, &smooth};
}

// Builds the player-level bar on the top bar: GlidingBar makes the track and pill, then the star
// badge and the level text are added and handed to game::LevelBar. The popup it opens is set
// later, in BuildProgress.
game::LevelBar& BuildLevelBar(SceneParts& parts) {
    engine::World& w = parts.world;
    // BarParts holds plain pointers into the scene, used only while this function wires things up.
    const BarParts bar =
        GlidingBar(w, "LevelBar", *parts.topBar, {50, -122}, {640, 62}, UiStyle::kLevelFill);
    auto& badge =
        Picture(w, "LevelBadge", *bar.bar, {-330, 0}, {150, 150}, UiStyle::kYellow, Look::kStar);
    auto& level =
        Label(w, "LevelText", badge.gameObject(), {0, -4}, {96, 80}, "1", 46.0f, Look::kInk);
    // Without wrapping, a level of several digits stays on one line instead of breaking inside the
    // star.
    level.wrap = false;
    // The star is centred at -330, 10 beyond the left end of the 640-wide track, and is made after
    // the pill, so it covers the pill's start.
    bar.smooth->badge = badge.transform();
    auto& controller = bar.bar->AddComponent<game::LevelBar>();
    controller.LevelText = level;
    // The controller gets the clear source image, not the visible pill. Giving it the pill would
    // bypass the glide.
    controller.fillerImage = *bar.source;
    return controller;
}

// Same wiring as the level bar, for scene progress: a shorter bar lower on the top bar, with a
// caption across it and a round badge holding the scene's number.
game::SceneChangeBar& BuildSceneBar(SceneParts& parts) {
    engine::World& w = parts.world;
    const BarParts bar =
        GlidingBar(w, "SceneBar", *parts.topBar, {50, -206}, {500, 44}, UiStyle::kSceneFill);
    auto& caption =
        ShadowLabel(w, "Caption", *bar.bar, {0, 0}, {440, 40}, "Next scene", 26.0f, Look::kWhite);
    caption.wrap = false;
    auto& badge = LippedPanel(w, "SceneBadge", *bar.bar, {-262, 2}, {80, 80}, UiStyle::kBlue,
                              UiStyle::Lip(UiStyle::kBlue), Look::kCircle);
    // The badge is only a picture, so it must not catch presses meant for what lies beneath it.
    badge.raycastTarget = false;
    auto& number =
        ShadowLabel(w, "SceneText", FaceOf(badge), {0, 0}, {72, 72}, "1", 38.0f, Look::kWhite);
    number.wrap = false;
    bar.smooth->badge = badge.transform();
    auto& controller = bar.bar->AddComponent<game::SceneChangeBar>();
    controller.fillerImage = *bar.source;
    // The controller also gets the whole bar object, which holds the track, pill, caption and
    // badge, so it can act on them together.
    controller.barParent = *bar.bar;
    controller.sceneLevelText = number;
    return controller;
}

// ---- Popups --------------------------------------------------------------------------------

// The popup fades in while its card springs up from small, past its size and back, and its
// controls pop in after it. The controls only grow about their own centres, so a press aimed at
// one during the entrance still lands on it when the finger lifts.
// A reward: the currency's picture and the amount on a white pill.
engine::Text& Reward(engine::World& w, GameObject& card, const char* name, glm::vec2 position,
                     const char* icon) {
    auto& pill = LippedPanel(w, name, card, position, {330, 108}, UiStyle::kCard, UiStyle::kCardLip,
                             Look::kPill);
    pill.raycastTarget = false;
    // The icon and amount go on the face, not on the lipped panel itself. The icon spans x -154 to
    // -70 and the amount's box -74 to 146, inside the pill's half width of 165.
    GameObject& face = FaceOf(pill);
    Picture(w, "Icon", face, {-112, 0}, {84, 84}, Look::kWhite, icon);
    // Starts blank. The returned text is handed to the popup's component, which owns what it says.
    auto& amount = Label(w, "Amount", face, {36, 0}, {220, 96}, "", 52.0f, Look::kInk);
    amount.wrap = false;
    return amount;
}

// The popup's controls: claim pays once and closes it, close just closes it. They stand beside
// the card, not on it, so its spring does not carry them about.
void PopupControls(SceneParts& parts, engine::Behaviour& popup, const char* claimOperation,
                   const std::string& controlPrefix) {
    engine::World& w = parts.world;
    // The popup's component must already be on the popup's root, since the controls are made as
    // children of that object.
    GameObject& root = popup.gameObject();
    // The object names "Claim" and "Close" are the paths that Popups::EntranceController animates
    // under the root. Renaming either one, or moving it under the card, would leave it out of the
    // entrance.
    auto& claim = ButtonNode(w, "Claim", root, Popups::kCardAt + glm::vec2(0, -400), {440, 140},
                             UiStyle::kGreen, "Claim", 60.0f);
    // The operation is bound by name, and the spelling differs between popups: LevelUp passes
    // "claim", NewAnimalUnlock passes "Claim". Both must also answer to "close".
    claim.onClick.AddBinding(popup, claimOperation);
    auto& close = ButtonNode(w, "Close", root, Popups::kCardAt + glm::vec2(390, 470), {110, 110},
                             UiStyle::kCoral, "X", 52.0f, Look::kCircle);
    close.onClick.AddBinding(popup, "close");
    // Scripts find the controls under the prefix, for example "levelup.claim" and "levelup.close".
    parts.controls->Add(controlPrefix + ".claim", claim.gameObject());
    parts.controls->Add(controlPrefix + ".close", close.gameObject());
}

// Builds the level-up popup and returns its root, already hidden by Popups::Card. Children are
// made back to front, then game::LevelUp gets the texts it fills, and the controls come last
// because they bind to that component.
GameObject& BuildLevelUpPopup(SceneParts& parts) {
    engine::World& w = parts.world;
    // Popups::Card fills this in with the dim layer, the object that is shown and hidden. The card
    // it returns is only a child of that layer.
    GameObject* root = nullptr;
    auto& card = Popups::Card(parts, "LevelUpPopup", root, "Level up!");
    GameObject& c = card.gameObject();
    Label(w, "Reached", c, {0, 370}, {760, 70}, "You are now level", 46.0f, UiStyle::kMuted);
    // Made before the badge at the same position, so the glow and rays lie behind it.
    Popups::Halo(w, c, {0, 150}, 400.0f);
    auto& badge = LippedPanel(w, "Badge", c, {0, 150}, {220, 220}, UiStyle::kYellow,
                              UiStyle::Lip(UiStyle::kYellow), Look::kCircle);
    badge.raycastTarget = false;
    auto& level = Label(w, "Level", FaceOf(badge), {0, 0}, {200, 180}, "", 104.0f, Look::kInk);
    level.wrap = false;
    auto& gems = Reward(w, c, "Gems", {0, -100}, Look::kGemIcon);
    auto& notice = Picture(w, "TileUnlock", c, {0, -230}, {640, 76}, UiStyle::kWell, Look::kPill);
    Label(w, "Text", notice.gameObject(), {0, 0}, {620, 70}, "A new tile is unlocked!", 42.0f,
          UiStyle::Lip(UiStyle::kGreen));
    auto& popup = root->AddComponent<game::LevelUp>();
    popup.GemText = gems;
    popup.Leveltext = level;
    // The whole strip is handed over, not just its text, so one switch shows or hides the notice
    // along with its label.
    popup.tileUnlock = notice.gameObject();
    // The board must exist before this popup is built, as the pointer is followed here.
    popup.tilesParent = *parts.board;
    PopupControls(parts, popup, "claim", "levelup");
    return *root;
}

// Builds the new-animal popup in the same order as the level-up one: card, halo, picture, texts
// and rewards, then game::NewAnimalUnlock, then the controls bound to it.
GameObject& BuildNewAnimalPopup(SceneParts& parts) {
    engine::World& w = parts.world;
    GameObject* root = nullptr;
    auto& card = Popups::Card(parts, "NewAnimalPopup", root, "New animal!");
    GameObject& c = card.gameObject();
    auto& name = Label(w, "Name", c, {0, 370}, {760, 84}, "", 60.0f, Look::kInk);
    name.wrap = false;
    Popups::Halo(w, c, {0, 140}, 440.0f);
    auto& picture = Picture(w, "Picture", c, {0, 140}, {420, 420}, Look::kWhite, "");
    // Keeps the animal's proportions inside the 420 square, so a sprite that isn't square is not
    // stretched.
    picture.preserveAspect = true;
    auto& stage = Label(w, "Stage", c, {0, -90}, {760, 70}, "", 44.0f, UiStyle::kMuted);
    // The two pills are 330 wide and centred at -180 and 180, which leaves a gap of 30 between
    // them.
    auto& coins = Reward(w, c, "Coins", {-180, -220}, Look::kCoinIcon);
    auto& gems = Reward(w, c, "Gems", {180, -220}, Look::kGemIcon);
    auto& popup = root->AddComponent<game::NewAnimalUnlock>();
    popup.coinText = coins;
    popup.gemText = gems;
    popup.stageText = stage;
    popup.AnimalNameText = name;
    popup.image = picture;
    PopupControls(parts, popup, "Claim", "newanimal");
    return *root;
}

// ---- Collection ----------------------------------------------------------------------------

// One animal of the collection; the card's face is the carousel's button for it.
game::AnimalViewCard& BuildCard(SceneParts& parts, GameObject& list, int level) {
    engine::World& w = parts.world;
    auto& back = LippedPanel(w, "Card" + std::to_string(level), list, {0, 0}, {660, 960},
                             UiStyle::kCard, UiStyle::kCardLip);
    GameObject& card = back.gameObject();
    // This button covers the whole card. BuildCarousel fetches it to tell the carousel which card
    // was pressed, so a card made without it would break that loop.
    card.AddComponent<engine::Button>();
    Picture(w, "Well", card, {0, 180}, {500, 500}, Look::LevelDiscColor(level), Look::kCircle);
    auto& picture = Picture(w, "Picture", card, {0, 180}, {540, 540}, Look::kWhite, "");
    picture.preserveAspect = true;
    // Groups the padlock and the hint, so that LockedObj switches both at once.
    auto& locked = Node(w, "Locked", card, {0, 0}, {660, 960});
    auto& lock = LippedPanel(w, "Lock", locked.gameObject(), {180, 10}, {130, 130},
                             UiStyle::kLockBadge, UiStyle::Lip(UiStyle::kLockBadge), Look::kCircle);
    // Lets a press on the padlock through to the card's own button.
    lock.raycastTarget = false;
    Picture(w, "Icon", FaceOf(lock), {0, 0}, {88, 88}, Look::kWhite, Look::kLockIcon);
    Label(w, "Hint", locked.gameObject(), {0, -370}, {600, 60}, "Keep merging to find it", 38.0f,
          UiStyle::kMuted);
    auto& text = Label(w, "Level", card, {0, -200}, {600, 150}, "?", 52.0f, Look::kInk);
    // Must stay a direct child of the card: AddCardResolver takes this button's parent as the
    // card. It sits at the same spot as the locked hint, y -370.
    auto& view = ButtonNode(w, "View", card, {0, -370}, {320, 120}, UiStyle::kBlue, "View", 50.0f);
    auto& controller = card.AddComponent<game::AnimalViewCard>();
    // Levels count from 1 here, while the carousel's JumpTo and the list of view buttons count
    // from 0.
    controller.imgLvl = level;
    controller.levelText = text;
    controller.animalImage = picture;
    controller.LockedObj = locked.gameObject();
    controller.ViewButton = view.gameObject();
    view.onClick.AddBinding(controller, "showAnimal");
    return controller;
}

// Makes a clipped, draggable view with an empty content node. Callers add their items as children
// of view.content, each at {0, 0}, and give the gap between items as spacing.
engine::ScrollSnap& SnapView(engine::World& w, const char* name, GameObject& parent,
                             glm::vec2 position, glm::vec2 size, float spacing) {
    // A clear image over the view's area takes the drags; what scrolls out of the area neither
    // shows nor takes a press, on a screen wider than the layout too.
    auto& area = Panel(w, name, parent, position, size, Look::kClear, Look::kSquare);
    area.gameObject().AddComponent<engine::RectMask>();
    auto& view = area.gameObject().AddComponent<engine::ScrollSnap>();
    view.spacing = spacing;
    view.content = Node(w, "Content", area.gameObject(), {0, 0}, {100, 100});
    return view;
}

// A thin track under the cards with a yellow handle; the carousel receives the track's object as
// its scrollbar.
engine::Scrollbar& CardScrollbar(engine::World& w, GameObject& screen) {
    auto& track =
        Panel(w, "CardScroll", screen, {0, -630}, {720, 20}, UiStyle::kDotIdle, Look::kPill);
    auto& bar = track.gameObject().AddComponent<engine::Scrollbar>();
    auto& handle =
        Picture(w, "Handle", track.gameObject(), {0, 0}, {100, 20}, UiStyle::kYellow, Look::kPill);
    bar.handleRect = handle.rectTransform();
    // One card's share of the track: with thirteen animals the handle covers about 0.077 of it.
    bar.size(1.0f / kAnimals);
    return bar;
}

void BuildCarousel(SceneParts& parts, GameObject& screen,
                   std::vector<Ref<GameObject>>& viewButtons) {
    engine::World& w = parts.world;
    engine::ScrollSnap& view = SnapView(w, "Cards", screen, {0, 0}, {1080, 1000}, 50.0f);
    GameObject& list = view.content->gameObject();
    // The carousel sits on the list that is the cards' parent, which is what lets AddCardResolver
    // reach it by searching upwards from a card.
    auto& carousel = list.AddComponent<game::swipe>();
    auto& dots = Node(w, "Dots", screen, {0, -560}, {900, 40}).gameObject();
    for (int level = 1; level <= kAnimals; ++level) {
        game::AnimalViewCard& card = BuildCard(parts, list, level);
        // Appended in level order, so the button for a level is at index level - 1.
        // AddCardResolver relies on this.
        viewButtons.emplace_back(card.ViewButton);
        // Dots stand 56 apart around level 7: level 1 is at -336, level 7 at 0 and level 13 at
        // 336, within the 900-wide row.
        const float x = (static_cast<float>(level) - 7.0f) * 56.0f;
        Picture(w, "Dot" + std::to_string(level), dots, {x, 0}, {28, 28}, UiStyle::kDotIdle,
                Look::kCircle);
        // The listener outlives this function, so it captures Refs by value rather than references
        // to locals, and tests the owner before calling it.
        Ref<game::swipe> owner = carousel;
        Ref<engine::Button> button = *card.gameObject().GetComponent<engine::Button>();
        button->onClick.AddListener([owner, button] {
            if (owner) owner->WhichBtnClicked(button);
        });
    }
    // The first colour is the one the dots are made in, so they look the same before the carousel
    // first recolours them.
    carousel.colors = {UiStyle::kDotIdle, UiStyle::kRibbon};
    carousel.scrollbar = CardScrollbar(w, screen).gameObject();
    carousel.imageContent = dots;
    carousel.view = view;
}

// The scenes in a snapping strip; the centred one stands out.
void BuildSceneStrip(SceneParts& parts, GameObject& screen) {
    engine::World& w = parts.world;
    engine::ScrollSnap& view = SnapView(w, "Scenes", screen, {0, 660}, {1080, 160}, 40.0f);
    GameObject& list = view.content->gameObject();
    for (int scene = 1; scene <= 4; ++scene) {
        auto& tile = LippedPanel(w, "Scene" + std::to_string(scene), list, {0, 0}, {300, 120},
                                 UiStyle::kBlue, UiStyle::Lip(UiStyle::kBlue));
        // The tiles take no hits, so a drag that starts on one goes to the view's clear area
        // behind it.
        tile.raycastTarget = false;
        ShadowLabel(w, "Name", FaceOf(tile), {0, 0}, {280, 100}, "Scene " + std::to_string(scene),
                    44.0f, Look::kWhite);
    }
    auto& centre = view.gameObject().AddComponent<game::CenterElementController>();
    centre.size = 1.2f;
    centre.magneticScroll = view;
    // The controller is told of a new selection by name, and reads the strip through
    // magneticScroll, set just above.
    view.onSelectionChanged.AddBinding(centre, "changeCenterElementSize");
}

// Lets scripts press the view control of any card: the carousel first comes to that card, as a
// player would swipe to it.
void AddCardResolver(SceneParts& parts, std::vector<Ref<GameObject>> buttons) {
    // The list of buttons is copied into the resolver, which keeps it after the build. The Refs in
    // it are looked up anew at each request.
    parts.controls->AddResolver("collection.", [buttons](const std::string& name) -> GameObject* {
        // 11 is the length of "collection.", so the name must be at least that long. For
        // "collection.5.view" atoi reads 5 and stops at the dot; for "collection.open" it finds no
        // digits and gives 0, which the range check below rejects.
        const int level = std::atoi(name.c_str() + 11);
        // Rebuilding the name from the level and comparing it whole turns away near misses that
        // atoi accepts, such as "collection.05.view" or "collection.5.other".
        if (level < 1 || level > static_cast<int>(buttons.size()) ||
            name != "collection." + std::to_string(level) + ".view")
            return nullptr;
        GameObject* button = buttons[level - 1].get();
        // A button that is gone gives a null card, and the steps after it are then skipped, so the
        // caller gets null.
        GameObject* card = button ? &button->transform().parent()->gameObject() : nullptr;
        // Looking a name up has a side effect: it moves the carousel. JumpTo counts from 0, so
        // "collection.5.view" jumps to 4.
        if (auto* list = card ? card->GetComponentInParent<game::swipe>() : nullptr)
            list->JumpTo(level - 1);
        return button;
    });
}

// The collection's button: two cards fanned out with a star.
engine::Button& CollectionButton(SceneParts& parts) {
    engine::World& w = parts.world;
    auto& open = BarButton(w, "CollectionButton", *parts.bottomBar, BottomBarLayout::kCollectionX,
                           UiStyle::kPurple, "Animals");
    GameObject& face = FaceOf(open);
    const glm::vec2 at = BottomBarLayout::kIconAt;
    // The back card is made first and in the darker lip colour, so the white front card overlaps
    // it. They tilt opposite ways, by -14 and 8 degrees, to look fanned.
    auto& back = Picture(w, "Back", face, at + glm::vec2(14, 2), {66, 86},
                         UiStyle::Lip(UiStyle::kPurple), Look::kPanelSmall);
    back.transform().localEulerAngles({0.0f, 0.0f, -14.0f});
    auto& front = Picture(w, "Front", face, at + glm::vec2(-10, 0), {66, 86}, Look::kWhite,
                          Look::kPanelSmall);
    front.transform().localEulerAngles({0.0f, 0.0f, 8.0f});
    // A child of the front card, so it tilts with it.
    Picture(w, "Star", front.gameObject(), {0, 0}, {50, 50}, UiStyle::kYellow, Look::kStar);
    return open;
}

// Builds the collection screen and the button that opens it. The carousel fills the list of view
// buttons, which then moves into the script resolver, so BuildCarousel has to run before
// AddCardResolver.
GameObject& BuildCollection(SceneParts& parts) {
    engine::World& w = parts.world;
    auto& screen = ScreenPage(w, "Collection", *parts.screens);
    GameObject& s = screen.gameObject();
    auto& ribbon = LippedPanel(w, "Ribbon", s, {0, 830}, {600, 130}, UiStyle::kRibbon,
                               UiStyle::Lip(UiStyle::kRibbon));
    ribbon.raycastTarget = false;
    ShadowLabel(w, "Title", FaceOf(ribbon), {0, 0}, {580, 110}, "Collection", 68.0f, Look::kWhite);
    // The close control stays a child of the screen itself: the state report finds the screen
    // through it.
    auto& close = ButtonNode(w, "Close", s, {440, 830}, {116, 116}, UiStyle::kCoral, "X", 54.0f,
                             Look::kCircle);
    BuildSceneStrip(parts, s);
    std::vector<Ref<GameObject>> viewButtons;
    BuildCarousel(parts, s, viewButtons);
    AddCardResolver(parts, std::move(viewButtons));
    Label(w, "Hint", s, {0, -720}, {900, 60}, "Swipe to see every animal", 38.0f, UiStyle::kMuted);

    auto& open = CollectionButton(parts);
    // The listeners below hold this Ref by value, because they run long after this function has
    // returned.
    Ref<GameObject> screenRef = s;
    open.onClick.AddListener([screenRef] {
        if (screenRef) screenRef->SetActive(true);
    });
    close.onClick.AddListener([screenRef] { Hide(screenRef); });
    // These two fixed names share the "collection." prefix with the card resolver, which returns
    // null for them because no level number follows the prefix.
    parts.controls->Add("collection.open", open.gameObject());
    parts.controls->Add("collection.close", close.gameObject());
    // The screen starts closed; the open button's listener above is what shows it.
    s.SetActive(false);
    return s;
}

// Shown while a collected animal is viewed in the 3D world, over the faded interface.
void BuildViewingOverlay(SceneParts& parts) {
    engine::World& w = parts.world;
    // The overlay's button acts on this component, so without it neither the overlay nor the
    // "collection.back" control is made. mainCanvas itself must already be set.
    game::NewCharacter_Appear* reveal = parts.mainCanvas->giftInScene.get();
    if (!reveal) return;
    auto& canvas = w.CreateObject("ViewCanvas");
    // A canvas of its own, outside the main one, so fading the main interface does not fade the
    // Back button. Order 10 draws it above canvases with a lower order.
    canvas.AddComponent<engine::Canvas>().sortingOrder = 10;
    auto& overlay = FullNode(w, "BackToNormalScreen", canvas).gameObject();
    auto& back =
        ButtonNode(w, "Back", overlay, {0, -780}, {400, 136}, UiStyle::kYellow, "Back", 56.0f);
    back.onClick.AddBinding(*reveal, "BackToNormal");
    parts.controls->Add("collection.back", back.gameObject());
    // The reveal is given the overlay, which starts hidden, so that it can show it while an animal
    // is viewed.
    reveal->BackToNormalScreen = overlay;
    overlay.SetActive(false);
}

// ---- Spark ---------------------------------------------------------------------------------

std::shared_ptr<const AnimatorController> BurstController() {
    // Plays once for half a second. The empty path in each curve means the animated object itself,
    // so "color.a" needs the Image on the same object as the Animator.
    auto burst = std::make_shared<AnimationClip>("Burst", false, 0.5f);
    for (const char* axis : {"localScale.x", "localScale.y"})
        burst->curve("", axis, {{0.0f, 0.2f}, {0.5f, 1.8f}});
    // Fades from opaque to clear while the star grows from 0.2 to 1.8 of its size, from 34 to 306
    // for the 170 spark.
    burst->curve("", "color.a", {{0.0f, 1.0f}, {0.5f, 0.0f}});
    burst->curve("", "localEulerAngles.z", {{0.0f, 0.0f}, {0.5f, -60.0f}}, Interpolation::Linear);
    auto controller = std::make_shared<AnimatorController>();
    controller->state("Burst", burst);
    return controller;
}

}  // namespace

// Builds the pieces and joins them to the board. The bars come first because the level-up popup is
// attached to the level bar, and the board then reaches everything else through its own fields.
void BuildProgress(SceneParts& parts) {
    game::TilesParent& board = *parts.board;
    game::LevelBar& levelBar = BuildLevelBar(parts);
    board.levelBar = levelBar;
    board.sceneChangeBar = BuildSceneBar(parts);
    levelBar.LevelUpPopup = BuildLevelUpPopup(parts);
    board.NewAnimalPopUp = BuildNewAnimalPopup(parts);
    BuildCollection(parts);
    // Reads the reveal from the main canvas, so the 3D world must have been built by now.
    BuildViewingOverlay(parts);
}

void AddSparkTemplates(SceneParts& parts) {
    game::PrefabReference& registry = *parts.registry;
    // A template is a name and a function that builds a fresh object on request. It takes the
    // world and parent as arguments and captures nothing from parts, so it stays valid after the
    // build is over.
    registry.Spark_Trail = {
        "SparkTrail", [](engine::World& w, engine::Transform* parent) -> GameObject& {
            auto& rect = engine::RectTransform::Create(w, "SparkTrail", parent);
            rect.SetSize({120, 120});
            auto& image = rect.gameObject().AddComponent<engine::Image>();
            image.sprite = {Look::kSoftCircle};
            image.color = UiStyle::kSpark;
            // Effects pass over the board and bars, so they must not catch the player's presses.
            image.raycastTarget = false;
            Picture(w, "Star", rect.gameObject(), {0, 0}, {84, 84}, UiStyle::kGold, Look::kStar);
            Picture(w, "Core", rect.gameObject(), {0, 0}, {38, 38}, Look::kWhite, Look::kCircle);
            return rect.gameObject();
        }};
    // Built once and captured by the template, so every burst shares the same controller instead
    // of making its own clip.
    const auto controller = BurstController();
    registry.Burst_spark_Effect = {
        "SparkBurst", [controller](engine::World& w, engine::Transform* parent) -> GameObject& {
            auto& rect = engine::RectTransform::Create(w, "SparkBurst", parent);
            rect.SetSize({170, 170});
            GameObject& burst = rect.gameObject();
            auto& image = burst.AddComponent<engine::Image>();
            image.sprite = {Look::kStar};
            image.color = UiStyle::kSpark;
            image.raycastTarget = false;
            // The clip lasts 0.5 seconds and the lifetime set below is 0.6, so the star is already
            // fully clear when it is removed. A longer clip needs a longer lifetime, or it would
            // be cut off.
            burst.AddComponent<engine::Animator>(controller);
            // The burst removes itself once its clip is over.
            burst.AddComponent<game::Lifetime>().seconds = 0.6f;
            return burst;
        }};
}

}  // namespace content
