// Bars, popups, the collection and the merge spark.
#include "content/ProgressContent.h"

#include <cstdlib>
#include <memory>
#include <string>

#include "content/Controls.h"
#include "content/Look.h"
#include "content/UiBuild.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Canvas.h"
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
#include "game/progress/MainCanvasController.h"
#include "game/progress/PrefabReference.h"
#include "game/scene/NewCharacter_Appear.h"

namespace content {
namespace {

using engine::AnimationClip;
using engine::AnimatorController;
using engine::GameObject;
using engine::Ref;

constexpr glm::vec4 kLevelFill{0.55f, 0.85f, 0.35f, 1.0f};
constexpr glm::vec4 kSceneFill{0.45f, 0.75f, 0.98f, 1.0f};
constexpr glm::vec4 kSpark{1.0f, 0.93f, 0.55f, 1.0f};
constexpr glm::vec4 kDotIdle{1.0f, 1.0f, 1.0f, 0.45f};
constexpr glm::vec4 kCard{1.0f, 0.99f, 0.96f, 1.0f};
constexpr glm::vec4 kLockVeil{0.25f, 0.22f, 0.20f, 0.55f};
constexpr int kAnimals = 13;

void Hide(const Ref<GameObject>& object) {
    if (object) object->SetActive(false);
}

// A bar: dark back, coloured fill that grows from the left.
engine::Image& Bar(engine::World& w, const char* name, GameObject& parent, glm::vec2 position,
                   glm::vec2 size, glm::vec4 fillColor) {
    auto& back = Panel(w, name, parent, position, size, Look::kBar);
    back.raycastTarget = false;
    auto& fill = Panel(w, "Fill", back.gameObject(), {0, 0}, size - glm::vec2(12, 12), fillColor);
    fill.raycastTarget = false;
    fill.fillMethod = engine::FillMethod::Horizontal;
    fill.fillAmount(0.0f);
    return fill;
}

game::LevelBar& BuildLevelBar(SceneParts& parts) {
    engine::World& w = parts.world;
    auto& fill = Bar(w, "LevelBar", *parts.topBar, {40, -135}, {600, 56}, kLevelFill);
    GameObject& bar = fill.transform().parent()->gameObject();
    auto& badge = Panel(w, "LevelBadge", bar, {-330, 0}, {96, 96}, Look::kBadge, "circle");
    badge.raycastTarget = false;
    auto& level =
        Label(w, "LevelText", badge.gameObject(), {0, 0}, {96, 96}, "1", 46.0f, Look::kInk);
    auto& controller = bar.AddComponent<game::LevelBar>();
    controller.LevelText = level;
    controller.fillerImage = fill;
    return controller;
}

game::SceneChangeBar& BuildSceneBar(SceneParts& parts) {
    engine::World& w = parts.world;
    auto& fill = Bar(w, "SceneBar", *parts.topBar, {40, -210}, {480, 36}, kSceneFill);
    GameObject& bar = fill.transform().parent()->gameObject();
    auto& badge = Panel(w, "SceneBadge", bar, {-270, 0}, {64, 64}, Look::kButtonBlue, "circle");
    badge.raycastTarget = false;
    auto& number =
        Label(w, "SceneText", badge.gameObject(), {0, 0}, {64, 64}, "1", 34.0f, Look::kInk);
    auto& controller = bar.AddComponent<game::SceneChangeBar>();
    controller.fillerImage = fill;
    controller.barParent = bar;
    controller.sceneLevelText = number;
    return controller;
}

// A popup: a dim layer over everything with a card in the middle; hidden until shown.
engine::Image& PopupCard(SceneParts& parts, const char* name, GameObject*& root,
                         const char* title) {
    engine::World& w = parts.world;
    auto& dim = Panel(w, name, *parts.screens, {0, 0}, {1080, 1920}, Look::kDim, "white");
    auto& card = Panel(w, "Card", dim.gameObject(), {0, 0}, {840, 1000}, Look::kScreen);
    Label(w, "Title", card.gameObject(), {0, 400}, {780, 110}, title, 68.0f, Look::kInk);
    dim.gameObject().SetActive(false);
    root = &dim.gameObject();
    return card;
}

engine::Text& Reward(engine::World& w, GameObject& card, const char* name, glm::vec2 position,
                     glm::vec4 color, const char* icon) {
    auto& row = Panel(w, name, card, position, {300, 96}, Look::kBar);
    row.raycastTarget = false;
    Panel(w, "Icon", row.gameObject(), {-105, 0}, {70, 70}, color, icon).raycastTarget = false;
    return Label(w, "Amount", row.gameObject(), {30, 0}, {200, 90}, "", 48.0f, Look::kWhite);
}

// The popup's controls: claim pays once and closes it, close just closes it.
void PopupControls(SceneParts& parts, GameObject& card, engine::Behaviour& popup,
                   const char* claimOperation, const std::string& controlPrefix) {
    engine::World& w = parts.world;
    auto& claim = ButtonNode(w, "Claim", card, {0, -380}, {380, 120}, Look::kButtonGreen, "Claim");
    claim.onClick.AddBinding(popup, claimOperation);
    auto& close = ButtonNode(w, "Close", card, {360, 440}, {96, 96}, Look::kTrash, "X");
    close.onClick.AddBinding(popup, "close");
    parts.controls->Add(controlPrefix + ".claim", claim.gameObject());
    parts.controls->Add(controlPrefix + ".close", close.gameObject());
}

GameObject& BuildLevelUpPopup(SceneParts& parts) {
    engine::World& w = parts.world;
    GameObject* root = nullptr;
    auto& card = PopupCard(parts, "LevelUpPopup", root, "Level up!");
    GameObject& c = card.gameObject();
    Label(w, "Reached", c, {0, 260}, {700, 70}, "You are now level", 44.0f, Look::kInk);
    auto& badge = Panel(w, "Badge", c, {0, 110}, {200, 200}, Look::kBadge, "circle");
    badge.raycastTarget = false;
    auto& level = Label(w, "Level", badge.gameObject(), {0, 0}, {200, 200}, "", 96.0f, Look::kInk);
    auto& gems = Reward(w, c, "Gems", {0, -70}, Look::kGem, "gem");
    auto& notice = Label(w, "TileUnlock", c, {0, -200}, {760, 80}, "A new tile is unlocked!", 44.0f,
                         Look::kInk);
    auto& popup = root->AddComponent<game::LevelUp>();
    popup.GemText = gems;
    popup.Leveltext = level;
    popup.tileUnlock = notice.gameObject();
    popup.tilesParent = *parts.board;
    PopupControls(parts, c, popup, "claim", "levelup");
    return *root;
}

GameObject& BuildNewAnimalPopup(SceneParts& parts) {
    engine::World& w = parts.world;
    GameObject* root = nullptr;
    auto& card = PopupCard(parts, "NewAnimalPopup", root, "New animal!");
    GameObject& c = card.gameObject();
    auto& name = Label(w, "Name", c, {0, 300}, {760, 80}, "", 54.0f, Look::kInk);
    auto& picture = Panel(w, "Picture", c, {0, 80}, {300, 300}, Look::kWhite, "");
    picture.raycastTarget = false;
    auto& stage = Label(w, "Stage", c, {0, -110}, {760, 70}, "", 44.0f, Look::kInk);
    auto& coins = Reward(w, c, "Coins", {-170, -230}, Look::kCoin, "coin");
    auto& gems = Reward(w, c, "Gems", {170, -230}, Look::kGem, "gem");
    auto& popup = root->AddComponent<game::NewAnimalUnlock>();
    popup.coinText = coins;
    popup.gemText = gems;
    popup.stageText = stage;
    popup.AnimalNameText = name;
    popup.image = picture;
    PopupControls(parts, c, popup, "Claim", "newanimal");
    return *root;
}

// One animal of the collection; the card's face is the carousel's button for it.
game::AnimalViewCard& BuildCard(SceneParts& parts, GameObject& list, int level) {
    engine::World& w = parts.world;
    auto& face = Panel(w, "Card" + std::to_string(level), list, {0, 0}, {560, 760}, kCard);
    GameObject& card = face.gameObject();
    card.AddComponent<engine::Button>();
    auto& picture = Panel(w, "Picture", card, {0, 130}, {400, 400}, Look::kWhite, "");
    picture.raycastTarget = false;
    auto& veil = Panel(w, "Locked", card, {0, 130}, {400, 400}, kLockVeil);
    veil.raycastTarget = false;
    Panel(w, "Lock", veil.gameObject(), {0, 0}, {150, 150}, Look::kWhite, "lock").raycastTarget =
        false;
    auto& text = Label(w, "Level", card, {0, -170}, {520, 140}, "?", 46.0f, Look::kInk);
    auto& view = ButtonNode(w, "View", card, {0, -300}, {260, 96}, Look::kButtonBlue, "View");
    auto& controller = card.AddComponent<game::AnimalViewCard>();
    controller.imgLvl = level;
    controller.levelText = text;
    controller.animalImage = picture;
    controller.LockedObj = veil.gameObject();
    controller.ViewButton = view.gameObject();
    view.onClick.AddBinding(controller, "showAnimal");
    return controller;
}

engine::ScrollSnap& SnapView(engine::World& w, const char* name, GameObject& parent,
                             glm::vec2 position, glm::vec2 size, float spacing) {
    // A clear image over the view's area takes the drags.
    auto& area = Panel(w, name, parent, position, size, Look::kClear, "white");
    auto& view = area.gameObject().AddComponent<engine::ScrollSnap>();
    view.spacing = spacing;
    view.content = Node(w, "Content", area.gameObject(), {0, 0}, {100, 100});
    return view;
}

engine::Scrollbar& CardScrollbar(engine::World& w, GameObject& screen) {
    auto& track = Panel(w, "CardScroll", screen, {0, -560}, {760, 26}, Look::kBar);
    auto& bar = track.gameObject().AddComponent<engine::Scrollbar>();
    auto& handle = Panel(w, "Handle", track.gameObject(), {0, 0}, {100, 26}, Look::kButton);
    bar.handleRect = handle.rectTransform();
    bar.size(1.0f / kAnimals);
    return bar;
}

void BuildCarousel(SceneParts& parts, GameObject& screen,
                   std::vector<Ref<GameObject>>& viewButtons) {
    engine::World& w = parts.world;
    engine::ScrollSnap& view = SnapView(w, "Cards", screen, {0, 60}, {1080, 880}, 60.0f);
    GameObject& list = view.content->gameObject();
    auto& carousel = list.AddComponent<game::swipe>();
    auto& dots = Node(w, "Dots", screen, {0, -470}, {900, 40}).gameObject();
    for (int level = 1; level <= kAnimals; ++level) {
        game::AnimalViewCard& card = BuildCard(parts, list, level);
        viewButtons.emplace_back(card.ViewButton);
        const float x = (static_cast<float>(level) - 7.0f) * 56.0f;
        Panel(w, "Dot" + std::to_string(level), dots, {x, 0}, {30, 30}, kDotIdle, "circle")
            .raycastTarget = false;
        Ref<game::swipe> owner = carousel;
        Ref<engine::Button> button = *card.gameObject().GetComponent<engine::Button>();
        button->onClick.AddListener([owner, button] {
            if (owner) owner->WhichBtnClicked(button);
        });
    }
    carousel.colors = {kDotIdle, Look::kBadge};
    carousel.scrollbar = CardScrollbar(w, screen).gameObject();
    carousel.imageContent = dots;
    carousel.view = view;
}

// The scenes in a snapping strip; the centred one stands out.
void BuildSceneStrip(SceneParts& parts, GameObject& screen) {
    engine::World& w = parts.world;
    engine::ScrollSnap& view = SnapView(w, "Scenes", screen, {0, 640}, {1080, 150}, 40.0f);
    GameObject& list = view.content->gameObject();
    for (int scene = 1; scene <= 4; ++scene) {
        auto& tile =
            Panel(w, "Scene" + std::to_string(scene), list, {0, 0}, {300, 120}, Look::kButtonBlue);
        tile.raycastTarget = false;
        Label(w, "Name", tile.gameObject(), {0, 0}, {280, 110}, "Scene " + std::to_string(scene),
              44.0f, Look::kInk);
    }
    auto& centre = view.gameObject().AddComponent<game::CenterElementController>();
    centre.size = 1.2f;
    centre.magneticScroll = view;
    view.onSelectionChanged.AddBinding(centre, "changeCenterElementSize");
}

// Lets scripts press the view control of any card: the carousel first comes to that card, as a
// player would swipe to it.
void AddCardResolver(SceneParts& parts, std::vector<Ref<GameObject>> buttons) {
    parts.controls->AddResolver("collection.", [buttons](const std::string& name) -> GameObject* {
        const int level = std::atoi(name.c_str() + 11);
        if (level < 1 || level > static_cast<int>(buttons.size()) ||
            name != "collection." + std::to_string(level) + ".view")
            return nullptr;
        GameObject* button = buttons[level - 1].get();
        GameObject* card = button ? &button->transform().parent()->gameObject() : nullptr;
        if (auto* list = card ? card->GetComponentInParent<game::swipe>() : nullptr)
            list->JumpTo(level - 1);
        return button;
    });
}

GameObject& BuildCollection(SceneParts& parts) {
    engine::World& w = parts.world;
    auto& screen =
        Panel(w, "Collection", *parts.screens, {0, 0}, {1080, 1920}, Look::kScreen, "white");
    GameObject& s = screen.gameObject();
    Label(w, "Title", s, {0, 820}, {700, 110}, "Collection", 72.0f, Look::kInk);
    auto& close = ButtonNode(w, "Close", s, {440, 820}, {110, 110}, Look::kTrash, "X");
    BuildSceneStrip(parts, s);
    std::vector<Ref<GameObject>> viewButtons;
    BuildCarousel(parts, s, viewButtons);
    AddCardResolver(parts, std::move(viewButtons));

    auto& open = ButtonNode(w, "CollectionButton", *parts.bottomBar, {-380, 0}, {220, 140},
                            Look::kButtonBlue, "Animals", 40.0f);
    Ref<GameObject> screenRef = s;
    open.onClick.AddListener([screenRef] {
        if (screenRef) screenRef->SetActive(true);
    });
    close.onClick.AddListener([screenRef] { Hide(screenRef); });
    parts.controls->Add("collection.open", open.gameObject());
    parts.controls->Add("collection.close", close.gameObject());
    s.SetActive(false);
    return s;
}

// Shown while a collected animal is viewed in the 3D world, over the faded interface.
void BuildViewingOverlay(SceneParts& parts) {
    engine::World& w = parts.world;
    game::NewCharacter_Appear* reveal = parts.mainCanvas->giftInScene.get();
    if (!reveal) return;
    auto& canvas = w.CreateObject("ViewCanvas");
    canvas.AddComponent<engine::Canvas>().sortingOrder = 10;
    auto& overlay = FullNode(w, "BackToNormalScreen", canvas).gameObject();
    auto& back = ButtonNode(w, "Back", overlay, {0, -780}, {360, 120}, Look::kButton, "Back");
    back.onClick.AddBinding(*reveal, "BackToNormal");
    parts.controls->Add("collection.back", back.gameObject());
    reveal->BackToNormalScreen = overlay;
    overlay.SetActive(false);
}

std::shared_ptr<const AnimatorController> BurstController() {
    auto burst = std::make_shared<AnimationClip>("Burst", false, 0.5f);
    for (const char* axis : {"localScale.x", "localScale.y"})
        burst->curve("", axis, {{0.0f, 0.2f}, {0.5f, 1.8f}});
    burst->curve("", "color.a", {{0.0f, 1.0f}, {0.5f, 0.0f}});
    auto controller = std::make_shared<AnimatorController>();
    controller->state("Burst", burst);
    return controller;
}

}  // namespace

void BuildProgress(SceneParts& parts) {
    game::TilesParent& board = *parts.board;
    game::LevelBar& levelBar = BuildLevelBar(parts);
    board.levelBar = levelBar;
    board.sceneChangeBar = BuildSceneBar(parts);
    levelBar.LevelUpPopup = BuildLevelUpPopup(parts);
    board.NewAnimalPopUp = BuildNewAnimalPopup(parts);
    BuildCollection(parts);
    BuildViewingOverlay(parts);
}

void AddSparkTemplates(SceneParts& parts) {
    game::PrefabReference& registry = *parts.registry;
    registry.Spark_Trail = {"SparkTrail",
                            [](engine::World& w, engine::Transform* parent) -> GameObject& {
                                auto& rect = engine::RectTransform::Create(w, "SparkTrail", parent);
                                rect.SetSize({56, 56});
                                auto& image = rect.gameObject().AddComponent<engine::Image>();
                                image.sprite = {"circle"};
                                image.color = kSpark;
                                image.raycastTarget = false;
                                return rect.gameObject();
                            }};
    const auto controller = BurstController();
    registry.Burst_spark_Effect = {
        "SparkBurst", [controller](engine::World& w, engine::Transform* parent) -> GameObject& {
            auto& rect = engine::RectTransform::Create(w, "SparkBurst", parent);
            rect.SetSize({160, 160});
            GameObject& burst = rect.gameObject();
            auto& image = burst.AddComponent<engine::Image>();
            image.sprite = {"circle"};
            image.color = kSpark;
            image.raycastTarget = false;
            burst.AddComponent<engine::Animator>(controller);
            // The burst removes itself once its clip is over.
            burst.AddComponent<game::Lifetime>().seconds = 0.6f;
            return burst;
        }};
}

}  // namespace content
