/*
 * Describes the four places as a table of ground paint, focus point, dressing function and
 * optional far fields. One function per place fills in a GroundLook, taking many path and clearing
 * points from PlaceLayout so that the paint follows when a spot there moves. PlaceOf builds the
 * table on its first call and then returns references into it.
 */
#include "content/art/Place.h"

#include <algorithm>
#include <array>

#include "content/art/PlaceLayout.h"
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
    // The second path starts at the first one's third point, so the two join in a fork.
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
    // Below the default 0.5, so more of the dry patches show.
    look.patchShare = 0.42f;
    look.paths = {{{-9.0f, 1.5f},
                   grassland::kWaterHole.ground(),
                   grassland::kAnthill.ground(),
                   grassland::kShade.ground()}};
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
    // The worker's way from the wood to the fire.
    look.paths = {{camp::kWoodPoint.ground(), camp::kWorker.ground(), camp::kFirePoint.ground()}};
    look.pathWidth = 1.5f;
    // The second circle lies between the wood pile and the point where the worker stands, 0.4 m
    // from one and 0.85 m from the other, so it takes in both.
    look.clearings = {
        {camp::kFirePlace.ground(), 3.0f}, {{-7.5f, 5.6f}, 2.0f}, {{0.0f, 0.5f}, 2.0f}};
    return look;
}

GroundLook FarmGround() {
    GroundLook look;
    look.grass = P::kFarmGrass;
    look.patches = P::kMeadow;
    look.speckle = P::kLeafLight;
    look.path = P::kDirt;
    look.paths = {{farmland::kYard.ground(), farmland::kGate.ground(), farmland::kShed.ground()},
                  {{1.0f, -3.0f}, farmland::kGate.ground()}};
    look.pathWidth = 1.4f;
    // Wide enough for the whole route: its farthest point, (-5, 7.8), is about 5.1 m from the
    // middle.
    look.clearings = {{farmland::kFields, 5.4f}};
    return look;
}

}  // namespace

const Place& PlaceOf(int sceneLevel) {
    // The order is the scene level, from 1 for the jungle to 4 for the farmland.
    static const std::array<Place, 4> kPlaces{{
        {"Jungle", JungleGround(), {0.0f, 4.0f}, DressJungle, std::nullopt},
        {"Grassland", GrasslandGround(), {0.0f, 4.0f}, DressGrassland, std::nullopt},
        {"Camp", CampGround(), {0.0f, 5.0f}, DressCamp, std::nullopt},
        {"Farmland",
         FarmGround(),
         {0.0f, 6.0f},
         DressFarmland,
         FarFields{farmland::kFarFieldsMin, farmland::kFarFieldsMax}},
    }};
    // Levels out of range go to the nearest place: 0 gives the jungle, 9 the farmland.
    return kPlaces[std::clamp(sceneLevel, 1, 4) - 1];
}

}  // namespace content::art
