#include "content/MainScene.h"

#include <memory>

#include "content/BackContent.h"
#include "content/BoardContent.h"
#include "content/CharactersContent.h"
#include "content/Controls.h"
#include "content/EconomyContent.h"
#include "content/FeedbackContent.h"
#include "content/HintContent.h"
#include "content/Look.h"
#include "content/ProgressContent.h"
#include "content/SaveNoticeContent.h"
#include "content/SceneParts.h"
#include "content/SettingsContent.h"
#include "content/UiBuild.h"
#include "content/WelcomeContent.h"
#include "content/WorldContent.h"
#include "content/art/Pictures.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioService.h"
#include "engine/core/WallClock.h"
#include "engine/haptics/HapticsService.h"
#include "engine/physics/TriggerSystem.h"
#include "engine/ui/BackAction.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "game/board/TilesParent.h"
#include "game/economy/GameAudio.h"
#include "game/progress/GameManager.h"
#include "game/progress/MainCanvasController.h"
#include "game/progress/PrefabReference.h"

namespace content {
namespace {

using engine::AnimationClip;
using engine::AnimatorController;

// Where the bars rest, from the top and bottom edges of the safe area (at 9:16 their centres are
// 860 above and 832 below the screen's centre), and how far they slide off screen while the
// interface is away.
constexpr float kSafeHalfHeight = engine::kReferenceResolution.y / 2 - engine::kSafeMargin;
constexpr float kTopBarY = 860.0f - kSafeHalfHeight;
constexpr float kBottomBarY = kSafeHalfHeight - 832.0f;
constexpr float kBarSlide = 230.0f;

// The whole interface fades out ("Disappear") while a new animal or scene is presented and stays
// out in that state, so taps wait, until "Appear" brings it back and hands over to "Idle". The
// bars slide away to the screen's edges and spring back a little past their places.
std::shared_ptr<const AnimatorController> InterfaceController() {
    auto idle = std::make_shared<AnimationClip>("Idle", false, 0.1f);
    idle->curve("", "alpha", {{0.0f, 1.0f}, {0.1f, 1.0f}});
    auto appear = std::make_shared<AnimationClip>("Appear", false, 0.5f);
    appear->curve("", "alpha", {{0.0f, 0.0f}, {0.3f, 1.0f}});
    appear->curve("TopSafeArea/TopBar", "anchoredPosition.y",
                  {{0.0f, kTopBarY + kBarSlide}, {0.34f, kTopBarY - 14.0f}, {0.5f, kTopBarY}});
    appear->curve(
        "BottomSafeArea/BottomBar", "anchoredPosition.y",
        {{0.0f, kBottomBarY - kBarSlide}, {0.34f, kBottomBarY + 14.0f}, {0.5f, kBottomBarY}});
    auto disappear = std::make_shared<AnimationClip>("Disappear", false, 0.5f);
    disappear->curve("", "alpha", {{0.0f, 1.0f}, {0.2f, 1.0f}, {0.5f, 0.0f}});
    disappear->curve("TopSafeArea/TopBar", "anchoredPosition.y",
                     {{0.0f, kTopBarY}, {0.12f, kTopBarY - 12.0f}, {0.5f, kTopBarY + kBarSlide}});
    disappear->curve(
        "BottomSafeArea/BottomBar", "anchoredPosition.y",
        {{0.0f, kBottomBarY}, {0.12f, kBottomBarY + 12.0f}, {0.5f, kBottomBarY - kBarSlide}});
    auto controller = std::make_shared<AnimatorController>();
    controller->state("Idle", idle);
    controller->state("Appear", appear);
    controller->state("Disappear", disappear);
    controller->transition("Appear", "Idle").exitAt(1.0f);
    return controller;
}

engine::GameObject& Layer(engine::World& world, const char* name, engine::GameObject& canvas) {
    return FullNode(world, name, canvas).gameObject();
}

// A bar across the safe area's width at its top (edge 1) or bottom (edge 0): its contents stay
// centred unless pinned to its ends.
engine::GameObject& Bar(engine::World& world, const char* name, engine::GameObject& canvas,
                        float edge, float y, float height) {
    auto& area =
        SafeAreaNode(world, std::string(edge > 0.5f ? "Top" : "Bottom") + "SafeArea", canvas);
    auto& bar = engine::RectTransform::Create(world, name, &area.transform());
    bar.SetAnchors({0.0f, edge}, {1.0f, edge});
    bar.sizeDelta({0.0f, height});
    bar.anchoredPosition({0.0f, y});
    return bar.gameObject();
}

void BuildServices(SceneParts& parts) {
    engine::World& world = parts.world;
    world.CreateObject("GameManager").AddComponent<game::GameManager>();
    world.CreateObject("WallClock").AddComponent<engine::WallClock>();
    world.CreateObject("BackAction").AddComponent<engine::BackAction>();
    parts.controls = &world.CreateObject("Controls").AddComponent<Controls>();
    world.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
    world.CreateObject("Physics").AddComponent<engine::TriggerSystem>();
    world.CreateObject("Haptics").AddComponent<engine::HapticsService>();
    world.CreateObject("Audio")
        .AddComponent<engine::AudioService>()
        .gameObject()
        .AddComponent<game::GameAudio>();
}

void BuildCanvas(SceneParts& parts) {
    engine::World& w = parts.world;
    auto& canvas = w.CreateObject("MainCanvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::CanvasGroup>();
    canvas.AddComponent<engine::Animator>(InterfaceController());
    parts.canvas = &canvas;
    parts.mainCanvas = &canvas.AddComponent<game::MainCanvasController>();

    // Sibling order is drawing order: later layers draw over earlier ones.
    parts.playArea = &Layer(w, "PlayArea", canvas);
    parts.topBar = &Bar(w, "TopBar", canvas, 1.0f, kTopBarY, 160.0f);
}

void BuildOverlays(SceneParts& parts) {
    engine::World& w = parts.world;
    auto& canvas = *parts.canvas;
    parts.bottomBar = &Bar(w, "BottomBar", canvas, 0.0f, kBottomBarY, 200.0f);
    parts.screens = &Layer(w, "Screens", canvas);
    parts.draggingLayer = &Layer(w, "DraggingLayer", canvas);
    parts.topUiLayer = &Layer(w, "TopUILayer", canvas);
    parts.topMostUiLayer = &Layer(w, "TopMostUILayer", canvas);

    game::MainCanvasController& main = *parts.mainCanvas;
    main.tilesParent = *parts.board;
    main.draggingLayer = *parts.draggingLayer;
    main.TopMostUiLayer = *parts.topMostUiLayer;
    parts.registry->TopUILayer = *parts.topUiLayer;
}

}  // namespace

void BuildMainScene(engine::World& world) {
    // Made while the interface is built, for the world that follows it.
    const WorldModels models = MakeWorldModels();
    SceneParts parts{.world = world};
    BuildServices(parts);
    BuildPictures(parts);
    parts.registry = &world.CreateObject("PrefabReference").AddComponent<game::PrefabReference>();
    parts.world3D = &world.CreateObject("World3D");
    BuildCanvas(parts);
    BuildCounters(parts);
    BuildBoard(parts);
    BuildOverlays(parts);
    BuildGameEndScreen(parts);
    BuildEconomy(parts);
    BuildSettings(parts);
    AddBoardTemplates(parts);
    BuildWorld(parts);
    BuildCharacters(parts);
    BuildProgress(parts);
    BuildWelcomeBack(parts);
    BuildHints(parts);
    BuildFeedback(parts);
    AddSparkTemplates(parts);
    BuildSaveNotice(parts);
    BuildBackAction(parts);
}

}  // namespace content
