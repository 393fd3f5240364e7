#include "content/art/Place.h"

#include <algorithm>
#include <array>

#include "content/art/SceneryPalette.h"

namespace content::art {
namespace {

using P = SceneryPalette;

GroundLook JungleGround() {
    GroundLook look;
    look.grass = P::kJungleGrass;
    look.patches = P::kJungleMoss;
    look.speckle = P::kLeafLight;
    look.path = P::kDirt;
    look.paths = {{{-9.0f, -4.0f}, {-5.0f, 1.5f}, {0.5f, 5.0f}, {4.0f, 7.0f}},
                  {{0.5f, 5.0f}, {0.8f, 10.5f}}};
    look.pathWidth = 1.3f;
    look.clearings = {{{0.0f, 0.5f}, 2.2f}};
    return look;
}

GroundLook GrasslandGround() {
    GroundLook look;
    look.grass = glm::mix(P::kMeadow, P::kDryGrass, 0.3f);
    look.patches = P::kDryGrass;
    look.speckle = P::kLeafLight;
    look.path = P::kSand;
    look.patchShare = 0.42f;
    look.paths = {{{-9.0f, 1.5f}, {-3.5f, 7.0f}, {2.5f, 6.5f}, {6.5f, 5.0f}}};
    look.pathWidth = 1.1f;
    look.clearings = {{{0.0f, 0.5f}, 2.0f}};
    return look;
}

GroundLook CampGround() {
    GroundLook look;
    look.grass = P::kCampGrass;
    look.patches = P::kMeadow;
    look.speckle = P::kDryGrass;
    look.path = P::kDirt;
    look.paths = {{{-7.5f, 4.75f}, {-1.0f, 6.0f}, {4.0f, 5.15f}}};
    look.pathWidth = 1.5f;
    look.clearings = {{{4.0f, 6.5f}, 3.0f}, {{-7.5f, 5.6f}, 2.0f}, {{0.0f, 0.5f}, 2.0f}};
    return look;
}

GroundLook FarmGround() {
    GroundLook look;
    look.grass = P::kFarmGrass;
    look.patches = P::kMeadow;
    look.speckle = P::kLeafLight;
    look.path = P::kDirt;
    look.paths = {{{-6.5f, 4.5f}, {1.0f, 4.8f}, {8.0f, 5.0f}}, {{1.0f, -3.0f}, {1.0f, 4.8f}}};
    look.pathWidth = 1.4f;
    look.clearings = {{{0.0f, 8.9f}, 5.4f}};
    return look;
}

}  // namespace

const Place& PlaceOf(int sceneLevel) {
    static const std::array<Place, 4> kPlaces{{
        {"Jungle", JungleGround(), {0.0f, 4.0f}, DressJungle},
        {"Grassland", GrasslandGround(), {0.0f, 4.0f}, DressGrassland},
        {"Camp", CampGround(), {0.0f, 5.0f}, DressCamp},
        {"Farmland", FarmGround(), {0.0f, 6.0f}, DressFarmland},
    }};
    return kPlaces[std::clamp(sceneLevel, 1, 4) - 1];
}

}  // namespace content::art
