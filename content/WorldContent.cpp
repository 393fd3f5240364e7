// The 3D world: simple shapes in distinct colours until the art arrives.
#include "content/WorldContent.h"

#include <array>
#include <memory>
#include <string>

#include "content/Look.h"
#include "content/UiBuild.h"
#include "engine/anim/Animator.h"
#include "engine/render/Render.h"
#include "engine/ui/Canvas.h"
#include "game/progress/Constants.h"
#include "game/progress/ListExtensions.h"
#include "game/progress/MainCanvasController.h"
#include "game/scene/Camera_Controller.h"
#include "game/scene/NewCharacter_Appear.h"

namespace content {
namespace {

using engine::AnimationClip;
using engine::AnimatorController;
using engine::MeshBuilder;

struct SceneLook {
    const char* name;
    glm::vec4 ground;
    glm::vec4 plant;
    glm::vec4 trunk;
};

// Jungle, savanna, cave country, farmland.
constexpr std::array<SceneLook, WorldLayout::kScenes> kSceneLooks{{
    {"Jungle", {0.28f, 0.58f, 0.30f, 1}, {0.16f, 0.46f, 0.22f, 1}, {0.45f, 0.30f, 0.18f, 1}},
    {"Savanna", {0.80f, 0.70f, 0.38f, 1}, {0.52f, 0.62f, 0.26f, 1}, {0.50f, 0.36f, 0.22f, 1}},
    {"Caves", {0.56f, 0.50f, 0.44f, 1}, {0.40f, 0.52f, 0.36f, 1}, {0.36f, 0.32f, 0.30f, 1}},
    {"Farmland", {0.52f, 0.72f, 0.36f, 1}, {0.92f, 0.78f, 0.24f, 1}, {0.58f, 0.40f, 0.22f, 1}},
}};
constexpr glm::vec4 kBoxRed{0.86f, 0.22f, 0.26f, 1.0f};
constexpr glm::vec4 kRibbon{0.98f, 0.82f, 0.26f, 1.0f};
constexpr glm::vec4 kSky{0.58f, 0.80f, 0.96f, 1.0f};
constexpr glm::vec4 kLand{0.36f, 0.50f, 0.30f, 1.0f};
// The rig frames a target from above and behind.
constexpr glm::vec3 kFramingOffset{0.0f, 4.0f, -6.5f};

engine::MaterialPtr SharedMaterial() {
    static const auto material = std::make_shared<engine::Material>(engine::Material{"world"});
    return material;
}

engine::GameObject& MeshObject(engine::World& w, std::string name, engine::GameObject& parent,
                               const MeshBuilder& shape, glm::vec3 position) {
    auto& object = w.CreateObject(name, &parent.transform());
    object.transform().localPosition = position;
    auto& renderer =
        object.AddComponent<engine::MeshRenderer>(shape.Build(std::move(name)), SharedMaterial());
    renderer.castShadows = true;
    return object;
}

engine::GameObject& Marker(engine::World& w, std::string name, engine::GameObject& parent,
                           glm::vec3 position) {
    auto& object = w.CreateObject(std::move(name), &parent.transform());
    object.transform().localPosition = position;
    return object;
}

// The scene's trees and rocks grow in when the scene is reached; the ground stays put.
std::shared_ptr<const AnimatorController> SceneController() {
    auto idle = std::make_shared<AnimationClip>("Idle", false, 0.1f);
    auto appear = std::make_shared<AnimationClip>("Appear", false, 1.2f);
    for (const char* axis : {"localScale.x", "localScale.y", "localScale.z"}) {
        idle->curve("Decor", axis, {{0.0f, 1.0f}, {0.1f, 1.0f}});
        appear->curve("Decor", axis, {{0.0f, 0.05f}, {0.8f, 1.08f}, {1.2f, 1.0f}});
    }
    auto controller = std::make_shared<AnimatorController>();
    controller->state("Idle", idle);
    controller->state("Appear", appear);
    controller->transition("Appear", "Idle").exitAt(1.0f);
    return controller;
}

MeshBuilder Tree(const SceneLook& look, int scene) {
    MeshBuilder tree;
    tree.Color(look.trunk).Cylinder(0.25f, 1.6f);
    if (scene == 2)  // flat-topped savanna trees
        tree.Color(look.plant).Place({0, 1.6f, 0}, {}, {1.0f, 0.35f, 1.0f}).Sphere(1.5f);
    else
        tree.Color(look.plant).Place({0, 1.2f, 0}).Cone(1.1f, 2.6f);
    return tree;
}

void BuildDecor(engine::World& w, engine::GameObject& decor, const SceneLook& look, int scene) {
    static constexpr std::array<glm::vec3, 6> kTrees{
        {{-10, 0, 8}, {-6, 0, 11}, {9, 0, 9}, {12, 0, 2}, {-12, 0, -2}, {5, 0, 12}}};
    for (std::size_t i = 0; i < kTrees.size(); ++i)
        MeshObject(w, "Tree" + std::to_string(i + 1), decor, Tree(look, scene), kTrees[i]);
    MeshBuilder rocks;
    rocks.Color(look.trunk * glm::vec4(1.3f, 1.3f, 1.3f, 1.0f))
        .Place({0, 0.3f, 0}, {}, {1.4f, 0.7f, 1.0f})
        .Sphere(0.8f)
        .Place({1.2f, 0.2f, 0.6f})
        .Sphere(0.5f);
    MeshObject(w, "Rocks", decor, rocks, {7, 0, -6});
    if (scene == 3) {  // the cave mouth
        MeshBuilder cave;
        cave.Color(look.trunk).Place({0, 2.0f, 0}, {}, {2.2f, 1.4f, 1.0f}).Sphere(2.0f);
        cave.Color({0.08f, 0.07f, 0.07f, 1})
            .Place({0, 1.0f, -1.8f}, {}, {1, 1.2f, 0.3f})
            .Sphere(1.0f);
        MeshObject(w, "Cave", decor, cave, {-4, 0, 10});
    }
    if (scene == 4) {  // a fence around the fields
        MeshBuilder fence;
        fence.Color(look.trunk);
        for (int i = 0; i < 7; ++i)
            fence.Place({-6.0f + 2.0f * i, 0.5f, 0}).Box({0.2f, 1.0f, 0.2f});
        fence.Place({0, 0.7f, 0}).Box({12.2f, 0.15f, 0.1f});
        MeshObject(w, "Fence", decor, fence, {0, 0, 6});
    }
}

engine::GameObject& BuildScene(SceneParts& parts, int scene,
                               const std::shared_ptr<const AnimatorController>& controller) {
    engine::World& w = parts.world;
    const SceneLook& look = kSceneLooks[scene - 1];
    auto& root = w.CreateObject("Scene" + std::to_string(scene), &parts.world3D->transform());
    root.transform().localPosition = WorldLayout::SceneCenter(scene);
    MeshBuilder ground;
    ground.Color(look.ground).Plane({WorldLayout::kGroundSize, WorldLayout::kGroundSize});
    MeshObject(w, "Ground", root, ground, {0, 0, 0})
        .GetComponent<engine::MeshRenderer>()
        ->castShadows = false;
    BuildDecor(w, Marker(w, "Decor", root, {0, 0, 0}), look, scene);
    root.AddComponent<engine::Animator>(controller);
    root.SetActive(false);  // the main canvas shows the scenes reached
    return root;
}

// Monkeys are round with a tail, the later stages stand upright; each level has its colour and
// they grow along the line.
MeshBuilder AnimalShape(int level) {
    const glm::vec4 fur = Look::LevelColor(level);
    const glm::vec4 face{0.96f, 0.84f, 0.70f, 1.0f};
    MeshBuilder animal;
    if (level <= 8) {
        animal.Color(fur).Place({0, 0.55f, 0}, {}, {1, 1.1f, 0.9f}).Sphere(0.45f);
        animal.Place({0, 1.15f, 0.05f}).Sphere(0.3f);
        animal.Color(face).Place({0, 1.12f, 0.26f}, {}, {1, 0.8f, 0.5f}).Sphere(0.17f);
        animal.Color(fur).Place({0, 0.4f, -0.4f}, {-50, 0, 0}).Cylinder(0.06f, 0.8f);
    } else {
        animal.Color(fur).Place({0, 0.0f, 0}).Cylinder(0.28f, 1.1f);
        animal.Color(face).Place({0, 1.38f, 0}).Sphere(0.26f);
        animal.Color(fur * glm::vec4(0.8f, 0.8f, 0.8f, 1.0f)).Place({0, 1.56f, 0}).Sphere(0.2f);
    }
    return animal;
}

std::vector<engine::Ref<engine::GameObject>> BuildAnimals(SceneParts& parts) {
    engine::World& w = parts.world;
    auto& root = w.CreateObject("Animals", &parts.world3D->transform());
    std::vector<engine::Ref<engine::GameObject>> animals;
    for (int level = 1; level <= 13; ++level) {
        const int scene = WorldLayout::SceneOfLevel(level);
        const int slot = level - game::Constants::ImageLevelRequiredToSceneChange[scene - 1];
        const glm::vec3 spot =
            WorldLayout::SceneCenter(scene) +
            glm::vec3(-6.0f + 4.0f * static_cast<float>(slot), 0.0f, slot % 2 == 0 ? 1.0f : 3.5f);
        auto& animal =
            MeshObject(w, "Animal" + std::to_string(level), root, AnimalShape(level), spot);
        const float size = 0.8f + 0.06f * static_cast<float>(level);
        animal.transform().localScale = glm::vec3(size);
        animal.transform().localRotation = game::Camera_Controller::LookRotation({0, 0, -1});
        animal.SetActive(false);
        animals.emplace_back(animal);
    }
    return animals;
}

std::vector<engine::Ref<engine::GameObject>> BuildCamera(SceneParts& parts) {
    engine::World& w = parts.world;
    std::vector<engine::Ref<engine::GameObject>> anchors;
    for (int scene = 1; scene <= WorldLayout::kScenes; ++scene) {
        const glm::vec3 centre = WorldLayout::SceneCenter(scene);
        // Looking down a little short of the middle keeps the scene in the band above the board.
        auto& anchor = Marker(w, "CameraAnchor" + std::to_string(scene), *parts.world3D,
                              centre + glm::vec3(0, 22, -25));
        anchor.transform().localRotation =
            game::Camera_Controller::LookRotation(glm::vec3(0, -15, 10));
        anchors.emplace_back(anchor);
    }
    auto& object = Marker(w, "MainCamera", *parts.world3D, anchors[0]->transform().localPosition);
    auto& camera = object.AddComponent<engine::Camera>();
    camera.fieldOfView = 60.0f;
    camera.backgroundColor = kSky;
    camera.depth = -1.0f;
    auto& rig = object.AddComponent<game::Camera_Controller>();
    rig.offset = kFramingOffset;
    rig.Camera_Transforms = anchors;
    return anchors;
}

std::shared_ptr<const AnimatorController> BoxController() {
    auto hidden = std::make_shared<AnimationClip>("Hidden", false, 0.1f);
    auto open = std::make_shared<AnimationClip>("present-box_Effect_open", false, 0.8f);
    auto close = std::make_shared<AnimationClip>("present-box_Effect_close", false, 0.5f);
    for (const char* axis : {"localScale.x", "localScale.y", "localScale.z"}) {
        hidden->curve("Box", axis, {{0.0f, 0.0f}, {0.1f, 0.0f}});
        open->curve("Box", axis, {{0.0f, 0.0f}, {0.55f, 1.15f}, {0.8f, 1.0f}});
        close->curve("Box", axis, {{0.0f, 1.0f}, {0.2f, 1.45f}, {0.5f, 0.0f}});
    }
    open->curve("Box", "localEulerAngles.y", {{0.0f, -90.0f}, {0.8f, 0.0f}});
    auto controller = std::make_shared<AnimatorController>();
    controller->state("Hidden", hidden);
    controller->state("present-box_Effect_open", open);
    controller->state("present-box_Effect_close", close);
    return controller;
}

engine::GameObject& BuildPrompt(SceneParts& parts) {
    engine::World& w = parts.world;
    auto& canvasObject = w.CreateObject("RevealCanvas");
    canvasObject.AddComponent<engine::Canvas>().sortingOrder = 5;
    auto& prompt = Label(w, "TapToOpen", canvasObject, {0, -520}, {900, 140}, "Tap to open", 80.0f,
                         Look::kWhite);
    prompt.gameObject().SetActive(false);
    return prompt.gameObject();
}

void BuildReveal(SceneParts& parts, std::vector<engine::Ref<engine::GameObject>> animals) {
    engine::World& w = parts.world;
    std::vector<engine::Ref<engine::GameObject>> centres;
    for (int scene = 1; scene <= WorldLayout::kScenes; ++scene)
        centres.emplace_back(Marker(w, "BoxAnchor" + std::to_string(scene), *parts.world3D,
                                    WorldLayout::SceneCenter(scene) + glm::vec3(0, 0, -3)));
    auto& reveal = Marker(w, "PresentBox", *parts.world3D, centres[0]->transform().localPosition);
    MeshBuilder box;
    box.Color(kBoxRed).Place({0, 0.6f, 0}).Box({1.2f, 1.2f, 1.2f});
    box.Color(kRibbon).Place({0, 0.6f, 0}).Box({1.26f, 1.26f, 0.25f});
    box.Place({0, 0.6f, 0}).Box({0.25f, 1.26f, 1.26f});
    box.Place({0, 1.3f, 0}, {0, 45, 0}).Box({0.7f, 0.2f, 0.2f});
    MeshObject(w, "Box", reveal, box, {0, 0, 0}).transform().localScale = glm::vec3(0.0f);
    reveal.AddComponent<engine::Animator>(BoxController());
    auto& gift = reveal.AddComponent<game::NewCharacter_Appear>();
    gift.centersTransform = std::move(centres);
    gift.animals = std::move(animals);
    gift.TapToOpen = BuildPrompt(parts);
    gift.mainCanvasController = *parts.mainCanvas;
    parts.mainCanvas->giftInScene = gift;
}

// The sun, and the land all around the scenes, a little below their grounds, so no view looks
// past the edge of the world.
void BuildSurroundings(SceneParts& parts) {
    auto& sun = Marker(parts.world, "Sun", *parts.world3D, {0, 30, 0});
    sun.transform().localRotation = game::Camera_Controller::LookRotation({0.4f, -1.0f, 0.6f});
    sun.AddComponent<engine::Light>();
    MeshBuilder land;
    land.Color(kLand).Plane({400.0f, 400.0f});
    const glm::vec3 middle = (WorldLayout::SceneCenter(1) + WorldLayout::SceneCenter(4)) * 0.5f;
    MeshObject(parts.world, "Land", *parts.world3D, land, middle + glm::vec3(0, -0.05f, 0))
        .GetComponent<engine::MeshRenderer>()
        ->castShadows = false;
}

}  // namespace

glm::vec3 WorldLayout::SceneCenter(int sceneLevel) {
    return {kSceneSpacing * static_cast<float>(sceneLevel - 1), 0.0f, 0.0f};
}

int WorldLayout::SceneOfLevel(int level) {
    return game::ListExtensions::UpperBound(game::Constants::ImageLevelRequiredToSceneChange,
                                            level);
}

void BuildWorld(SceneParts& parts) {
    BuildSurroundings(parts);
    const auto controller = SceneController();
    parts.scenes.clear();
    for (int scene = 1; scene <= WorldLayout::kScenes; ++scene)
        parts.scenes.push_back(&BuildScene(parts, scene, controller));
    parts.mainCanvas->Scenes.assign(parts.scenes.begin(), parts.scenes.end());
    BuildCamera(parts);
    BuildReveal(parts, BuildAnimals(parts));
}

}  // namespace content
