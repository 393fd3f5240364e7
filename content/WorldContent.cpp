// The 3D world: four places behind the board under a soft sky, the camera that frames each of
// them above the board, the reveal's gift box and the thirteen animals.
#include "content/WorldContent.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <future>
#include <memory>
#include <string>

#include "content/Look.h"
#include "content/UiBuild.h"
#include "content/art/AnimalModels.h"
#include "content/art/LandscapeModels.h"
#include "content/art/Palette.h"
#include "content/art/Place.h"
#include "content/art/PlaceLayout.h"
#include "content/art/SceneDressing.h"
#include "content/art/SceneryModels.h"
#include "content/art/SceneryPalette.h"
#include "content/art/Sculpt.h"
#include "engine/anim/Animator.h"
#include "engine/anim/LegacyAnimation.h"
#include "engine/render/Render.h"
#include "engine/ui/Canvas.h"
#include "game/progress/Constants.h"
#include "game/progress/GameManager.h"
#include "game/progress/ListExtensions.h"
#include "game/progress/MainCanvasController.h"
#include "game/scene/Camera_Controller.h"
#include "game/scene/NewCharacter_Appear.h"

namespace content {
namespace {

using art::SceneryPalette;
using engine::AnimationClip;
using engine::AnimatorController;
using engine::MeshBuilder;

constexpr glm::vec4 kBoxRed{0.90f, 0.28f, 0.34f, 1.0f};
constexpr glm::vec4 kRibbon{0.99f, 0.84f, 0.30f, 1.0f};
// The rig frames a target from above and behind.
constexpr glm::vec3 kFramingOffset{0.0f, 4.0f, -6.5f};
// Each scene is seen from behind its front edge, looking a little down, so its ground and
// characters fill the band between the top bar and the board and the sky shows above them.
constexpr glm::vec3 kAnchorOffset{0.0f, 5.4f, -20.0f};
constexpr float kAnchorPitch = 25.5f;  // degrees below the horizon
constexpr float kFieldOfView = 65.0f;
// The animals stand a little larger than life, to read well from the resting camera.
constexpr float kAnimalScale = 1.8f;
// The sky's dome is centred off every scene (between scenes 2 and 3), far below the ground.
constexpr glm::vec3 kSkyCentre{60.0f, -40.0f, 60.0f};
constexpr float kSkyRadius = 560.0f;
// Clouds low over the far hills, where the cameras see the sky: where, and how large.
constexpr std::array<glm::vec4, 9> kClouds{{{-70, 26, 230, 1.2f},
                                            {-15, 34, 300, 1.6f},
                                            {35, 22, 190, 1.0f},
                                            {80, 30, 260, 1.4f},
                                            {125, 24, 210, 1.1f},
                                            {175, 36, 320, 1.7f},
                                            {220, 28, 240, 1.3f},
                                            {15, 44, 380, 2.0f},
                                            {150, 46, 400, 2.2f}}};

engine::GameObject& Marker(engine::World& w, std::string name, engine::GameObject& parent,
                           glm::vec3 position) {
    auto& object = w.CreateObject(std::move(name), &parent.transform());
    object.transform().localPosition = position;
    return object;
}

engine::MeshRenderer& Draw(engine::GameObject& object, engine::MeshPtr mesh,
                           engine::MaterialPtr material) {
    return object.AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
}

engine::GameObject& BuildScene(SceneParts& parts, int scene) {
    engine::World& w = parts.world;
    const art::Place& place = art::PlaceOf(scene);
    const glm::vec3 centre = WorldLayout::SceneCenter(scene);
    auto& root = w.CreateObject("Scene" + std::to_string(scene), &parts.world3D->transform());
    root.transform().localPosition = centre;
    auto& ground = Marker(w, "Ground", root, {0, 0, 0});
    Draw(ground, art::LandscapeModels::Ground(place.ground, WorldLayout::kGroundSize, centre),
         SceneryPalette::Land());
    root.SetActive(false);  // the main canvas shows the scenes reached
    return root;
}

// Where each animal stands in its scene: in a loose row along the front, either side of the
// box's spot, so the animals reached greet the player above the board.
glm::vec3 AnimalSpot(int level) {
    static constexpr std::array<glm::vec3, 4> kSpots{
        {{-2.6f, 0, 1.8f}, {2.6f, 0, 1.8f}, {-5.4f, 0, 1.6f}, {5.4f, 0, 1.4f}}};
    const int scene = WorldLayout::SceneOfLevel(level);
    const int first = scene == 1 ? 1 : game::Constants::ImageLevelRequiredToSceneChange[scene - 1];
    return WorldLayout::SceneCenter(scene) + kSpots[(level - first) % kSpots.size()];
}

std::vector<engine::Ref<engine::GameObject>> BuildAnimals(SceneParts& parts) {
    engine::World& w = parts.world;
    auto& root = w.CreateObject("Animals", &parts.world3D->transform());
    std::vector<engine::Ref<engine::GameObject>> animals;
    for (int level = 1; level <= 13; ++level) {
        const glm::vec3 spot = AnimalSpot(level);
        auto& animal = Marker(w, "Animal" + std::to_string(level), root, spot);
        // The statue shares its model's part meshes with the pictures and the walkers.
        art::AnimalModel(level).Instantiate(w, animal, art::Palette::Material());
        animal.transform().localScale = glm::vec3(kAnimalScale);
        // Turned to the camera resting on its scene.
        const glm::vec3 camera =
            WorldLayout::SceneCenter(WorldLayout::SceneOfLevel(level)) + kAnchorOffset;
        animal.transform().localEulerAngles(
            {0.0f, glm::degrees(std::atan2(camera.x - spot.x, camera.z - spot.z)), 0.0f});
        animal.SetActive(false);
        animals.emplace_back(animal);
    }
    return animals;
}

void BuildCamera(SceneParts& parts) {
    engine::World& w = parts.world;
    std::vector<engine::Ref<engine::GameObject>> anchors;
    const float pitch = glm::radians(kAnchorPitch);
    for (int scene = 1; scene <= WorldLayout::kScenes; ++scene) {
        auto& anchor = Marker(w, "CameraAnchor" + std::to_string(scene), *parts.world3D,
                              WorldLayout::SceneCenter(scene) + kAnchorOffset);
        anchor.transform().localRotation =
            game::Camera_Controller::LookRotation({0.0f, -std::sin(pitch), std::cos(pitch)});
        anchors.emplace_back(anchor);
    }
    auto& object = Marker(w, "MainCamera", *parts.world3D, anchors[0]->transform().localPosition);
    auto& camera = object.AddComponent<engine::Camera>();
    camera.fieldOfView = kFieldOfView;
    // Taller phones see more sky and ground, never less of the scene's width.
    camera.keepWidthOfAspect = 9.0f / 16.0f;
    camera.backgroundColor = SceneryPalette::kHorizon;
    camera.depth = -1.0f;
    object.AddComponent<engine::OutlineEffect>();
    auto& rig = object.AddComponent<game::Camera_Controller>();
    rig.offset = kFramingOffset;
    rig.Camera_Transforms = anchors;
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

MeshBuilder GiftBox() {
    MeshBuilder box;
    box.Color(kBoxRed).Place({0, 0.6f, 0}).Box({1.2f, 1.2f, 1.2f});
    box.Color(kRibbon).Place({0, 0.6f, 0}).Box({1.26f, 1.26f, 0.25f});
    box.Place({0, 0.6f, 0}).Box({0.25f, 1.26f, 1.26f});
    box.Color(kBoxRed * glm::vec4(1.08f, 1.08f, 1.08f, 1))
        .Place({0, 1.26f, 0})
        .Box({1.34f, 0.22f, 1.34f});
    box.Color(kRibbon).Place({0, 1.26f, 0}).Box({1.38f, 0.24f, 0.27f});
    box.Place({0, 1.26f, 0}).Box({0.27f, 0.24f, 1.38f});
    box.Place({-0.22f, 1.52f, 0}, {0, 0, 35}, {1.0f, 0.6f, 0.45f}).Sphere(0.26f, 12, 8);
    box.Place({0.22f, 1.52f, 0}, {0, 0, -35}, {1.0f, 0.6f, 0.45f}).Sphere(0.26f, 12, 8);
    box.Place({0, 1.45f, 0}).Sphere(0.12f, 10, 6);
    return box;
}

void BuildReveal(SceneParts& parts, std::vector<engine::Ref<engine::GameObject>> animals) {
    engine::World& w = parts.world;
    std::vector<engine::Ref<engine::GameObject>> centres;
    for (int scene = 1; scene <= WorldLayout::kScenes; ++scene)
        centres.emplace_back(Marker(w, "BoxAnchor" + std::to_string(scene), *parts.world3D,
                                    WorldLayout::SceneCenter(scene) + art::kBoxSpot.at));
    auto& reveal = Marker(w, "PresentBox", *parts.world3D, centres[0]->transform().localPosition);
    auto& box = Marker(w, "Box", reveal, {0, 0, 0});
    Draw(box, GiftBox().Build("Box"), SceneryPalette::Solid()).castShadows = true;
    box.transform().localScale = glm::vec3(0.0f);
    reveal.AddComponent<engine::Animator>(BoxController());
    auto& gift = reveal.AddComponent<game::NewCharacter_Appear>();
    gift.centersTransform = std::move(centres);
    gift.animals = std::move(animals);
    gift.TapToOpen = BuildPrompt(parts);
    gift.mainCanvasController = *parts.mainCanvas;
    parts.mainCanvas->giftInScene = gift;
}

// A cloud drifting slowly to and fro across the sky.
std::shared_ptr<const AnimationClip> DriftClip(float x, float reach, float period) {
    auto clip = std::make_shared<AnimationClip>("Drift", true, period);
    clip->curve("", "localPosition.x", {{0.0f, x}, {period * 0.5f, x + reach}, {period, x}});
    return clip;
}

void BuildSky(SceneParts& parts) {
    engine::World& w = parts.world;
    auto& sky = Marker(w, "Sky", *parts.world3D, {0, 0, 0});
    Draw(sky, art::LandscapeModels::SkyDome(kSkyCentre, kSkyRadius), SceneryPalette::Sky());
    for (std::size_t i = 0; i < kClouds.size(); ++i) {
        const glm::vec4 c = kClouds[i];
        auto& cloud = Marker(w, "Cloud" + std::to_string(i + 1), sky, {c.x, c.y, c.z});
        cloud.transform().localScale = glm::vec3(c.w);
        Draw(cloud, art::LandscapeModels::Cloud(static_cast<int>(i)), SceneryPalette::Sky());
        auto& drift = cloud.AddComponent<engine::LegacyAnimation>();
        drift.clip = DriftClip(c.x, 14.0f + 3.0f * static_cast<float>(i % 3),
                               90.0f + 17.0f * static_cast<float>(i));
        drift.AddClip(drift.clip);
    }
}

// What grows on the land in a gap between two scenes (1: between scenes 1 and 2): each gap
// mixes the looks of its two neighbours.
struct GapModels {
    struct Tree {
        const art::TreeModel* model;
        glm::vec3 at;
        float scale;
    };
    static constexpr int kTufts = 16;
    std::array<Tree, 2> trees;
    engine::MeshPtr boulders;
    std::array<engine::MeshPtr, kTufts> tufts;
    engine::MeshPtr bush;
};

float GapMiddle(int gap) {
    return WorldLayout::SceneCenter(gap).x + WorldLayout::kSceneSpacing * 0.5f;
}

GapModels ModelsOfGap(int gap) {
    using art::SceneryModels;
    const float x = GapMiddle(gap);
    GapModels g;
    if (gap == 1)
        g.trees = {{{&SceneryModels::Palm(7), {x - 2.5f, 0, 6.0f}, 1.0f},
                    {&SceneryModels::Acacia(7), {x + 2.0f, 0, 11.0f}, 0.9f}}};
    else if (gap == 2)
        g.trees = {{{&SceneryModels::Acacia(8), {x - 2.0f, 0, 4.0f}, 0.9f},
                    {&SceneryModels::Pine(9), {x + 2.5f, 0, 10.0f}, 1.1f}}};
    else
        g.trees = {{{&SceneryModels::Pine(10), {x - 2.0f, 0, 9.0f}, 1.0f},
                    {&SceneryModels::RoundTree(6), {x + 2.5f, 0, 3.0f}, 1.0f}}};
    g.boulders = SceneryModels::Boulders(6 + gap);
    for (int i = 0; i < GapModels::kTufts; ++i)
        g.tufts[static_cast<std::size_t>(i)] =
            i % 3 ? SceneryModels::GrassTuft(i % 4, art::LandscapeModels::Tone(x, 0.0f))
                  : SceneryModels::Flowers(
                        i % 5, i % 2 ? art::SceneryPalette::kYellow : art::SceneryPalette::kWhite);
    g.bush = SceneryModels::Bush(10 + gap, art::SceneryPalette::kLeaf);
    return g;
}

// Trees and stones on the land between the scenes, seen as the camera travels from one scene
// to the next.
void BuildWilds(SceneParts& parts) {
    engine::World& w = parts.world;
    auto& wilds = Marker(w, "Wilds", *parts.world3D, {0, 0, 0});
    const auto tree = [&](const GapModels::Tree& t) {
        auto& trunk = Marker(w, "Tree", wilds, t.at);
        trunk.transform().localScale = glm::vec3(t.scale);
        Draw(trunk, t.model->trunk, SceneryPalette::Solid()).castShadows = true;
        auto& crown = Marker(w, "Crown", trunk, t.model->crownAt);
        Draw(crown, t.model->crown,
             t.model->softCrown ? SceneryPalette::Soft() : SceneryPalette::Solid());
    };
    const auto thing = [&](const engine::MeshPtr& mesh, glm::vec3 at, float scale) {
        auto& object = Marker(w, "Thing", wilds, at);
        object.transform().localScale = glm::vec3(scale);
        object.transform().localEulerAngles({0.0f, at.x * 37.0f, 0.0f});
        Draw(object, mesh, SceneryPalette::Solid()).castShadows = true;
    };
    for (int gap = 1; gap < WorldLayout::kScenes; ++gap) {
        const float x = GapMiddle(gap);
        const GapModels g = ModelsOfGap(gap);
        for (const GapModels::Tree& t : g.trees) tree(t);
        thing(g.boulders, {x + 0.5f, 0, -2.0f}, 0.8f);
        for (int i = 0; i < GapModels::kTufts; ++i) {
            const glm::vec3 at{x + 8.0f * (art::Hash(gap, i, 1) - 0.5f), 0.0f,
                               -14.0f + 26.0f * art::Hash(gap, i, 2)};
            auto& tuft = Marker(w, "Tuft", wilds, at);
            tuft.transform().localScale = glm::vec3(1.2f);
            Draw(tuft, g.tufts[static_cast<std::size_t>(i)], SceneryPalette::Soft());
        }
        thing(g.bush, {x - 1.0f, 0, 13.0f}, 1.2f);
    }
}

// The sun, the sky, the far mountains and the land all around the scenes, a little below their
// grounds, so no view looks past the edge of the world.
void BuildSurroundings(SceneParts& parts) {
    engine::World& w = parts.world;
    auto& sun = Marker(w, "Sun", *parts.world3D, {0, 30, 0});
    sun.transform().localRotation = game::Camera_Controller::LookRotation({0.55f, -0.9f, 0.45f});
    auto& light = sun.AddComponent<engine::Light>();
    light.color = {1.0f, 0.93f, 0.80f};
    light.intensity = 0.62f;
    light.ambient = {0.56f, 0.60f, 0.68f};
    light.shadowStrength = 0.38f;
    BuildSky(parts);
    Draw(Marker(w, "Mountains", *parts.world3D, {0, 0, 0}), art::LandscapeModels::Mountains(),
         SceneryPalette::Land());
    Draw(Marker(w, "Land", *parts.world3D, {0, 0, 0}), art::LandscapeModels::Land(),
         SceneryPalette::Land());
    BuildWilds(parts);
}

// The land's largest meshes (kept by the model cache), each on a thread of its own.
std::vector<std::future<engine::MeshPtr>> MakeLandMeshes() {
    std::vector<std::future<engine::MeshPtr>> meshes;
    meshes.push_back(std::async(std::launch::async, art::LandscapeModels::Land));
    meshes.push_back(std::async(std::launch::async, art::LandscapeModels::Mountains));
    for (int scene = 1; scene <= WorldLayout::kScenes; ++scene) {
        meshes.push_back(std::async(std::launch::async, [scene] {
            return art::LandscapeModels::Ground(art::PlaceOf(scene).ground,
                                                WorldLayout::kGroundSize,
                                                WorldLayout::SceneCenter(scene));
        }));
        if (const auto& fields = art::PlaceOf(scene).farFields)
            meshes.push_back(std::async(std::launch::async, [scene, f = *fields] {
                return art::LandscapeModels::Patchwork(WorldLayout::SceneCenter(scene), f.min,
                                                       f.max);
            }));
    }
    return meshes;
}

void MakeSkyModels() {
    art::LandscapeModels::SkyDome(kSkyCentre, kSkyRadius);
    for (std::size_t i = 0; i < kClouds.size(); ++i)
        art::LandscapeModels::Cloud(static_cast<int>(i));
}

void MakeWildsModels() {
    for (int gap = 1; gap < WorldLayout::kScenes; ++gap) ModelsOfGap(gap);
}

void MakeCharacterModels() {
    art::AnimalModel(1);  // the whole line of animals, the monkeys and the farmer among them
    art::NeanderthalModel();
    art::WorkerModel();
}

// The sky's, the wilds' and the characters' models, on threads of their own: the models are the
// same wherever they are made, and each is made once.
std::vector<std::future<void>> MakeModels() {
    std::vector<std::future<void>> models;
    models.push_back(std::async(std::launch::async, MakeSkyModels));
    models.push_back(std::async(std::launch::async, MakeWildsModels));
    models.push_back(std::async(std::launch::async, MakeCharacterModels));
    return models;
}

}  // namespace

WorldModels MakeWorldModels() {
    return {MakeLandMeshes(), MakeModels()};
}

glm::vec3 WorldLayout::SceneCenter(int sceneLevel) {
    return {kSceneSpacing * static_cast<float>(sceneLevel - 1), 0.0f, 0.0f};
}

int WorldLayout::SceneOfLevel(int level) {
    return game::ListExtensions::UpperBound(game::Constants::ImageLevelRequiredToSceneChange,
                                            level);
}

void DressScene(engine::World& world, engine::GameObject& root, int sceneLevel) {
    const art::Place& place = art::PlaceOf(sceneLevel);
    engine::Transform* ground = root.transform().Find("Ground");
    if (!ground) return;
    art::SceneDressing dressing(world, root, ground->gameObject(), place.focus);
    place.dress(dressing);
    // Once grown in, the scenery rests: nothing else moves it, so its pose is written only as
    // the scene's state changes.
    root.AddComponent<engine::Animator>(dressing.Controller()).holdStillPose = true;
}

void BuildWorld(SceneParts& parts) {
    parts.scenesReached = std::clamp(game::GameManager::SceneLevel(), 1, WorldLayout::kScenes);
    BuildSurroundings(parts);
    parts.scenes.clear();
    for (int scene = 1; scene <= WorldLayout::kScenes; ++scene)
        parts.scenes.push_back(&BuildScene(parts, scene));
    parts.mainCanvas->Scenes.assign(parts.scenes.begin(), parts.scenes.end());
    BuildCamera(parts);
    BuildReveal(parts, BuildAnimals(parts));
}

}  // namespace content
