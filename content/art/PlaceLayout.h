#pragma once
// PlaceLayout: where things stand in each of the four places, in the scene's own space (metres
// from its middle, y up), declared once. The characters' builders put the walkers, their
// waypoints and props there (and so cut the navigation mesh around the props); each place's
// dressing keeps them clear of scenery and runs its paths between them.
#include <array>

#include <glm/glm.hpp>

namespace content::art {

struct Spot {
    const char* name;
    glm::vec3 at;
    // The spot on the ground plane (scene x-z).
    constexpr glm::vec2 ground() const { return {at.x, at.z}; }
};

// Where the reveal's gift box comes down in every place: in front, in the middle, in sight above
// the board; the animals reached stand round it.
inline constexpr Spot kBoxSpot{"Box", {0.0f, 0.0f, 1.0f}};

namespace jungle {
// The monkeys' trees with their decks, the waypoints on the ground, where the monkeys start.
inline constexpr Spot kTreeA{"MonkeyTreeA", {-2.8f, 0, 9.0f}};
inline constexpr Spot kTreeB{"MonkeyTreeB", {4.6f, 0, 8.8f}};
inline constexpr Spot kBananaSpot{"BananaSpot", {-7.5f, 0, 5.0f}};
inline constexpr Spot kClearing{"Clearing", {0.6f, 0, 6.5f}};
inline constexpr Spot kFerns{"Ferns", {8.0f, 0, 5.5f}};
inline constexpr Spot kBetween{"Between", {0.9f, 0, 10.5f}};
inline constexpr std::array<Spot, 3> kMonkeys{
    {{"Monkey1", {-5.5f, 0, 3.0f}}, {"Monkey2", {1.0f, 0, 4.5f}}, {"Monkey3", {7.0f, 0, 7.0f}}}};
inline constexpr std::array<Spot, 2> kTrees{kTreeA, kTreeB};
// Everyone's standing room on the ground.
inline constexpr std::array<Spot, 7> kStanding{kBananaSpot, kClearing,   kFerns,     kBetween,
                                               kMonkeys[0], kMonkeys[1], kMonkeys[2]};
}  // namespace jungle

namespace grassland {
// The water hole's pond, the wanderers' waypoints and where they start.
inline constexpr Spot kPond{"Pond", {-1.0f, 0.01f, 9.5f}};
inline constexpr float kPondRadius = 1.8f;
inline constexpr Spot kLookout{"Lookout", {-7.0f, 0, 5.5f}};
inline constexpr Spot kWaterHole{"WaterHole", {-3.5f, 0, 7.0f}};
inline constexpr Spot kAnthill{"Anthill", {2.5f, 0, 6.5f}};
inline constexpr Spot kShade{"Shade", {6.5f, 0, 5.0f}};
inline constexpr Spot kFarSide{"FarSide", {1.5f, 0, 12.0f}};
inline constexpr Spot kPath{"Path", {-8.5f, 0, 1.5f}};
inline constexpr std::array<Spot, 3> kWanderers{{{"Neanderthal1", {-5.0f, 0, 6.0f}},
                                                 {"Neanderthal2", {1.5f, 0, 7.5f}},
                                                 {"Neanderthal3", {4.0f, 0, 3.0f}}}};
inline constexpr std::array<Spot, 9> kStanding{kLookout,      kWaterHole,    kAnthill,
                                               kShade,        kFarSide,      kPath,
                                               kWanderers[0], kWanderers[1], kWanderers[2]};
}  // namespace grassland

namespace camp {
// The worker's wood pile and fire place with the points it works at, its waypoints, the other
// wanderer's, and where both start.
inline constexpr Spot kWoodPile{"WoodPile", {-7.5f, 0, 6.0f}};
inline constexpr Spot kFirePlace{"FirePlace", {4.0f, 0, 6.5f}};
inline constexpr Spot kWoodPoint{"WoodPoint", {-7.5f, 0, 4.75f}};
inline constexpr Spot kFirePoint{"FirePoint", {4.0f, 0, 5.15f}};
inline constexpr Spot kCaveMouth{"CaveMouth", {-3.0f, 0, 5.0f}};
inline constexpr Spot kStump{"Stump", {0.5f, 0, 6.5f}};
inline constexpr Spot kBushes{"Bushes", {6.5f, 0, 9.0f}};
inline constexpr Spot kBoulder{"Boulder", {7.5f, 0, 4.0f}};
inline constexpr Spot kHollow{"Hollow", {-6.0f, 0, 2.8f}};
inline constexpr Spot kRidge{"Ridge", {2.5f, 0, 9.5f}};
inline constexpr Spot kCreek{"Creek", {9.0f, 0, 6.5f}};
inline constexpr Spot kWorker{"Worker", {-1.0f, 0, 6.0f}};
inline constexpr Spot kWanderer{"Neanderthal4", {2.0f, 0, 4.5f}};
inline constexpr std::array<Spot, 11> kStanding{kWoodPoint, kFirePoint, kCaveMouth, kStump,
                                                kBushes,    kBoulder,   kHollow,    kRidge,
                                                kCreek,     kWorker,    kWanderer};
}  // namespace camp

namespace farmland {
// The pond, the sunflower patches in two rows with the farmer's route through them, its wander
// waypoints and where it starts.
inline constexpr Spot kPond{"Pond", {-10.0f, 0.01f, 3.0f}};
inline constexpr float kPondRadius = 1.5f;
inline constexpr std::array<float, 2> kPatchRows{7.8f, 10.0f};           // z
inline constexpr std::array<float, 3> kPatchColumns{-3.0f, 0.0f, 3.0f};  // x
// The middle of the patches and the route round them.
inline constexpr glm::vec2 kFields{0.0f, 8.9f};
// Along the first row, back along the second, and out between them.
inline constexpr std::array<glm::vec3, 5> kRoute{
    {{-5.0f, 0, 7.8f}, {4.6f, 0, 7.8f}, {4.6f, 0, 10.0f}, {-4.2f, 0, 10.0f}, {-4.2f, 0, 8.9f}}};
inline constexpr Spot kYard{"Yard", {-6.5f, 0, 4.5f}};
inline constexpr Spot kGate{"Gate", {1.0f, 0, 4.8f}};
inline constexpr Spot kShed{"Shed", {8.0f, 0, 5.0f}};
inline constexpr Spot kOrchard{"Orchard", {7.0f, 0, 11.8f}};
inline constexpr Spot kFarmer{"Farmer", {0.0f, 0, 3.0f}};
inline constexpr std::array<Spot, 5> kStanding{kYard, kGate, kShed, kOrchard, kFarmer};
// The patchwork of fields over the hills behind the farm, from corner to corner.
inline constexpr glm::vec2 kFarFieldsMin{-24.0f, 17.5f};
inline constexpr glm::vec2 kFarFieldsMax{24.0f, 46.0f};
}  // namespace farmland

}  // namespace content::art
