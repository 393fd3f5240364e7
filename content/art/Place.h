#pragma once
// Place: each of the four places of the world as the player reaches them: the jungle, the rocky
// grassland, the camp and the farmland. Each has its ground's paint, the point its scenery grows
// in from, and the dressing that fills it around the characters and their props.
#include <optional>

#include "content/art/LandscapeModels.h"
#include "content/art/SceneDressing.h"

namespace content::art {

// Fields laid over the hills behind a place (scene x-z, from corner to corner).
struct FarFields {
    glm::vec2 min, max;
};

struct Place {
    const char* name;
    GroundLook ground;
    glm::vec2 focus;  // scene x-z
    void (*dress)(SceneDressing&);
    // Made with the land, as its ground is: its dressing lays them where they belong.
    std::optional<FarFields> farFields;
};

// Scene level 1 to 4.
const Place& PlaceOf(int sceneLevel);

void DressJungle(SceneDressing& scene);
void DressGrassland(SceneDressing& scene);
void DressCamp(SceneDressing& scene);
void DressFarmland(SceneDressing& scene);

}  // namespace content::art
