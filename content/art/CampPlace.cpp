// The camp, the third place: hide tents and a lean-to under pines, a drying rack, a totem, log
// seats round the fire place, firewood stacked by the wood pile and a rocky cave behind. The
// worker's wood pile and fire place, the waypoints and the animals keep their room.
#include <array>
#include <vector>

#include "content/art/Place.h"
#include "content/art/PlaceLayout.h"
#include "content/art/PropModels.h"
#include "content/art/SceneryModels.h"
#include "content/art/SceneryPalette.h"

namespace content::art {
namespace {

using P = SceneryPalette;
using M = SceneryModels;
using Props = PropModels;

// Called before anything is placed, so these circles of ground are on record by the time Nature
// scatters its tufts. The centres are read from the shared layout spots, so a circle follows its
// landmark when that moves; the radii are set here by hand.
void KeepClear(SceneDressing& s) {
    s.Keep(camp::kWoodPile.ground(), 1.6f);
    s.Keep(camp::kFirePlace.ground(), 1.5f);
    for (const Spot& spot : camp::kStanding) s.Keep(spot.ground(), 1.1f);
    s.Keep(kBoxSpot.ground(), 1.6f);
}

void Camp(SceneDressing& s) {
    // A placement reads as position, turn in degrees and scale. The three tents take different
    // variants, scales from 0.9 to 1.15 and turns from 165 to 215, so they don't look like copies.
    s.Solid("Tent", Props::Tent(0), {{-6.6f, 0, 10.6f}, 195.0f, 1.0f});
    s.Solid("Tent", Props::Tent(1), {{3.0f, 0, 12.8f}, 165.0f, 1.15f});
    s.Solid("Tent", Props::Tent(2), {{-10.2f, 0, 9.8f}, 215.0f, 0.9f});
    s.Solid("LeanTo", Props::LeanTo(), {{-8.6f, 0, 14.4f}, 190.0f, 1.1f});
    s.Solid("Rack", Props::DryingRack(), {{7.8f, 0, 12.8f}, 200.0f, 1.0f});
    s.Solid("Totem", Props::Totem(), {{6.6f, 0, 2.0f}, 195.0f, 1.0f});
    s.Solid("Pots", Props::Pots(), {{-4.4f, 0, 9.2f}, 160.0f, 1.0f});
    // Seats round the fire, leaving the worker's side (toward the camera) open.
    s.Solid("Seat", Props::LogSeat(1.4f), {{5.9f, 0, 7.4f}, 70.0f, 1.0f});
    // The side seats stand 1.9 to either side of x = 4, at 5.9 and 2.1, turned 70 and -65 degrees,
    // and the next seat closes the far side at z = 8.6. Move them together to keep the ring.
    s.Solid("Seat", Props::LogSeat(1.4f), {{2.1f, 0, 7.5f}, -65.0f, 1.0f});
    s.Solid("Seat", Props::LogSeat(1.6f), {{4.1f, 0, 8.6f}, 0.0f, 1.0f});
    s.Solid("Block", Props::ChoppingBlock(), {{-9.0f, 0, 7.4f}, 20.0f, 1.0f});
    s.Solid("Firewood", Props::Firewood(), {{-9.8f, 0, 4.6f}, 80.0f, 1.0f});
    s.Solid("Stump", M::Stump(), {{1.3f, 0, 7.3f}, 0.0f, 1.0f});
}

void Nature(SceneDressing& s) {
    s.Solid("Cave", M::CaveHill(), {{-1.0f, 0, 15.8f}, 182.0f, 1.0f});
    s.Solid("Rock", M::Rock(7, P::kRockDark, false), {{9.3f, 0, 3.4f}, 20.0f, 1.1f});
    s.Solid("Rock", M::Rock(8, P::kRock, true), {{-11.5f, 0, 6.0f}, 50.0f, 1.0f});
    // These pines use the numbers 0 to 3; the far forest below goes on from 4, so no number serves
    // twice.
    s.Tree("Pine", M::Pine(0), {{-11.8f, 0, 13.6f}, 0.0f, 1.0f});
    s.Tree("Pine", M::Pine(1), {{10.6f, 0, 9.0f}, 30.0f, 1.1f});
    s.Tree("Pine", M::Pine(2), {{11.8f, 0, 14.0f}, 60.0f, 1.2f});
    s.Tree("Pine", M::Pine(3), {{-9.6f, 0, 1.0f}, 90.0f, 0.85f});
    s.Tree("Birch", M::RoundTree(0), {{9.8f, 0, 0.6f}, 0.0f, 1.0f});
    s.Solid("Bush", M::Bush(6, P::kLeaf), {{7.4f, 0, 10.1f}, 0.0f, 1.0f});
    s.Solid("Bush", M::Bush(7, P::kLeafDeep), {{5.6f, 0, 11.2f}, 0.0f, 0.9f});
    s.Solid("Bush", M::FloweringBush(3, P::kWhite), {{-12.0f, 0, 2.8f}, 0.0f, 1.0f});
    s.Soft("Ferns", M::Fern(4), {{-5.4f, 0, 14.2f}, 0.0f, 1.2f});
    s.Soft("Mushrooms", M::Mushrooms(2), {{-10.6f, 0, 12.0f}, 0.0f, 1.2f});
    s.Detail("Pebbles", M::Pebbles(3), {{9.6f, 0, 6.2f}});
    s.Detail("Pebbles", M::Pebbles(4), {{10.4f, 0, 7.4f}, 90.0f});
    const std::vector<engine::MeshPtr> tufts{M::GrassTuft(6, P::kCampGrass),
                                             M::GrassTuft(7, P::kMeadow), M::Flowers(5, P::kWhite),
                                             M::Flowers(6, P::kPink)};
    // The rectangles are given by corners in x and z and meet at z = -3, so the two scatters cover
    // neighbouring ground without overlapping. Both draw on the same list of meshes.
    s.Scatter("Tuft", tufts, 40, {-12.0f, -3.0f}, {12.0f, 14.5f}, 31);
    s.Scatter("NearTuft", tufts, 22, {-9.0f, -14.0f}, {9.0f, -3.0f}, 32);
    // An entry packs ground x, ground z and scale into one vec3, so its y is a depth and not a
    // height. The first one stands at x = -15, z = 17 with scale 1.2.
    static constexpr std::array<glm::vec3, 10> kForest{{{-15.0f, 17.0f, 1.2f},
                                                        {-11.0f, 19.5f, 1.4f},
                                                        {-7.5f, 22.0f, 1.2f},
                                                        {7.0f, 21.5f, 1.3f},
                                                        {11.0f, 18.5f, 1.4f},
                                                        {15.0f, 16.0f, 1.2f},
                                                        {-18.5f, 12.0f, 1.3f},
                                                        {18.5f, 10.0f, 1.3f},
                                                        {-2.0f, 27.0f, 1.1f},
                                                        {3.0f, 30.0f, 1.2f}}};
    for (std::size_t i = 0; i < kForest.size(); ++i) {
        const glm::vec3 f = kForest[i];
        // OnLand turns the ground point into the position, where the nearer props simply use y =
        // 0. The turn grows by 37 degrees a tree and ends at 333 for the tenth, so no two face the
        // same way.
        s.Tree("FarPine", M::Pine(static_cast<int>(i) + 4), {s.OnLand(f.x, f.y), 37.0f * i, f.z},
               false);
    }
}

// Close to the camera, beside the board: a fallen log with mushrooms, ferns and a stone.
void Foreground(SceneDressing& s) {
    // The props stay at x = -3.5 and below or 4.2 and above, which leaves the middle of the view
    // open for the board.
    s.Detail("NearLog", M::Log(2.2f, true), {{-4.4f, 0, -10.6f}, 70.0f, 1.2f});
    s.Soft("NearMushrooms", M::Mushrooms(3), {{-3.5f, 0, -9.0f}, 0.0f, 1.6f});
    s.Soft("NearFern", M::Fern(7), {{4.2f, 0, -10.0f}, 20.0f, 1.6f});
    s.Detail("NearRock", M::Rock(9, P::kRock, true), {{4.6f, 0, -8.2f}, 40.0f, 1.1f});
}

}  // namespace

// KeepClear has to stay first, ahead of the scattering in Nature.
void DressCamp(SceneDressing& s) {
    KeepClear(s);
    Camp(s);
    Nature(s);
    Foreground(s);
    s.Butterfly({-4.5f, 0.8f, 3.0f}, 1.4f, P::kWhite, 6);
    s.Butterfly({8.0f, 1.0f, 8.0f}, 1.5f, P::kOrange, 7);
}

}  // namespace content::art
