#pragma once
// The 3D world behind the board: four scenes (one per scene level: the jungle, the rocky
// grassland, the camp and the farmland, each with its walkable "Ground", its scenery and its
// "Appear"), the sky, the sun and the land around them, the camera with its rig, its outline and
// one resting anchor per scene, the reveal's gift box with its anchor per scene and its "tap to
// open" prompt, and the thirteen animals, each standing in the scene of its level and hidden
// until its level is reached.
#include <future>
#include <vector>

#include <glm/glm.hpp>

#include "content/SceneParts.h"
#include "engine/render/Mesh.h"

namespace content {

// The world's largest models, each started on a thread of its own before the rest of the main
// scene is built, so BuildWorld finds them made, or nearly. The threads are joined as the value
// goes out of scope.
struct WorldModels {
    std::vector<std::future<engine::MeshPtr>> land;
    std::vector<std::future<void>> others;
};
WorldModels MakeWorldModels();

// Fills parts.scenes, the main canvas's Scenes and giftInScene. Needs the main canvas. The scenes
// have their ground alone: BuildCharacters dresses each when it is first needed.
void BuildWorld(SceneParts& parts);
// A scene's scenery and its "Idle" and "Appear" animation, under a scene root made by BuildWorld.
void DressScene(engine::World& world, engine::GameObject& root, int sceneLevel);

struct WorldLayout {
    static constexpr int kScenes = 4;
    static constexpr float kSceneSpacing = 40.0f;  // scenes stand side by side along x
    static constexpr float kGroundSize = 30.0f;
    // The middle of a scene's ground, scene levels 1 to 4.
    static glm::vec3 SceneCenter(int sceneLevel);
    // The scene an animal level belongs to.
    static int SceneOfLevel(int level);
};

}  // namespace content
