#pragma once
// Place: each of the four places of the world as the player reaches them: the jungle, the rocky
// grassland, the camp and the farmland. Each has its ground's paint, the point its scenery grows
// in from, and the dressing that fills it around the characters and their props.
#include "content/art/LandscapeModels.h"
#include "content/art/SceneDressing.h"

namespace content::art {

struct Place {
    const char* name;
    GroundLook ground;
    glm::vec2 focus;  // scene x-z
    void (*dress)(SceneDressing&);
};

// Scene level 1 to 4.
const Place& PlaceOf(int sceneLevel);

void DressJungle(SceneDressing& scene);
void DressGrassland(SceneDressing& scene);
void DressCamp(SceneDressing& scene);
void DressFarmland(SceneDressing& scene);

}  // namespace content::art
