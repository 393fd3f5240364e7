// The jungle, the first place: tall broadleaf trees and palms closing in around a clearing, a
// lily pond at the front, ferns, banana plants and bright blooms. The monkeys' climbing trees,
// their waypoints and the animals stand in the clearing; the dressing leaves them room.
#include <array>
#include <vector>

#include "content/art/Place.h"
#include "content/art/PlaceLayout.h"
#include "content/art/SceneryModels.h"
#include "content/art/SceneryPalette.h"
#include "engine/render/MeshRenderer.h"

namespace content::art {
namespace {

using P = SceneryPalette;
using M = SceneryModels;

// The monkeys' trees, their waypoints and paths, the box and the animals.
void KeepClear(SceneDressing& s) {
    for (const Spot& tree : jungle::kTrees) {
        // The second circle is centred 3 units nearer the camera than the tree. It spans 1.7 to
        // 4.3 units out and so overlaps the first, which reaches 2.6, leaving no gap between trunk
        // and log.
        s.Keep(tree.ground(), 2.6f);
        s.Keep(tree.ground() + glm::vec2(0.0f, -3.0f), 1.3f);  // the log up to the deck
    }
    for (const Spot& spot : jungle::kStanding) s.Keep(spot.ground(), 1.1f);
    s.Keep(kBoxSpot.ground(), 1.6f);
}

// Every part is placed relative to one centre, so the pond moves as a whole. The yellow butterfly
// in DressJungle has its own coordinates near here and would have to be moved by hand.
void Pond(SceneDressing& s) {
    constexpr glm::vec3 kAt{8.6f, 0.0f, 10.6f};
    // Shore and water are built from the same two numbers so that their outlines agree; change
    // them here rather than in one of the calls.
    constexpr float kRadius = 1.35f, kStretch = 1.3f;
    s.Solid("PondShore", M::PondShore(kRadius, kStretch), {kAt});
    auto& water = s.Detail("PondWater", M::PondWater(kRadius, kStretch), {kAt});
    // Replaces the material on the object just added, which is why the reference is kept. The
    // object must have a MeshRenderer, since the pointer is used directly.
    water.GetComponent<engine::MeshRenderer>()->material = P::Water();
    // The pads are raised 0.045 to lie on the water instead of in its plane. Their centres are
    // about 0.6, 0.6 and 1.2 from the pond's centre, within its radius of 1.35.
    s.Soft("Lily", M::LilyPad(0, true), {kAt + glm::vec3(0.4f, 0.045f, 0.5f), 20.0f, 0.8f});
    s.Soft("Lily", M::LilyPad(1, false), {kAt + glm::vec3(-0.5f, 0.045f, -0.3f), 80.0f, 0.7f});
    s.Soft("Lily", M::LilyPad(2, false), {kAt + glm::vec3(0.1f, 0.045f, 1.2f), 140.0f, 0.6f});
    // Reeds belong on the bank: they stand about 1.9 to 2.2 from the centre, beyond even the
    // stretched radius of 1.35 times 1.3, or 1.755.
    s.Soft("Reeds", M::Reeds(0), {kAt + glm::vec3(-1.5f, 0.0f, 1.4f)});
    s.Soft("Reeds", M::Reeds(1), {kAt + glm::vec3(1.4f, 0.0f, 1.7f), 60.0f, 0.8f});
    s.Soft("Reeds", M::Reeds(2), {kAt + glm::vec3(-1.8f, 0.0f, -0.6f), 120.0f, 0.9f});
}

// Trees all round the clearing; the wall of the jungle behind it rises with the land.
void Trees(SceneDressing& s) {
    // These nearer trees use a plain height of 0 because they all stand on the flat floor, which
    // ends at z 17.
    s.Tree("Palm", M::Palm(0), {{-9.8f, 0, 3.2f}, 10.0f, 1.0f});
    s.Tree("Palm", M::Palm(1), {{9.6f, 0, 2.0f}, -20.0f, 1.05f});
    s.Tree("Palm", M::Palm(2), {{-11.5f, 0, 10.0f}, 40.0f, 1.1f});
    s.Tree("Palm", M::Palm(3), {{11.8f, 0, 9.0f}, 160.0f, 1.0f});
    s.Tree("Tree", M::JungleTree(0), {{-8.4f, 0, 13.5f}, 0.0f, 0.85f});
    s.Tree("Tree", M::JungleTree(1), {{10.6f, 0, 15.6f}, 90.0f, 0.9f});
    // Taller at the sides, low in the middle, so the hills and the sky show over the clearing.
    static constexpr std::array<glm::vec3, 10> kWall{{{-14.5f, 17.0f, 1.0f},
                                                      {-10.5f, 19.5f, 0.9f},
                                                      {-6.5f, 22.0f, 0.7f},
                                                      {6.0f, 22.5f, 0.7f},
                                                      {10.0f, 19.5f, 0.9f},
                                                      {14.0f, 17.0f, 1.0f},
                                                      {-18.0f, 13.0f, 1.1f},
                                                      {18.5f, 11.0f, 1.05f},
                                                      {-0.5f, 30.0f, 0.65f},
                                                      {-16.0f, 24.0f, 1.0f}}};
    for (std::size_t i = 0; i < kWall.size(); ++i) {
        // An entry is not a position: it holds x, z and scale, so `w.y` is a depth. The height
        // comes from OnLand, as entries reach z 30, where the ground has begun to rise.
        const glm::vec3 w = kWall[i];
        const int v = static_cast<int>(i);
        // Entries 1, 4 and 7 become palms and the other seven broadleaf trees. The index also
        // picks the variant and the turn, so entry 4 is palm 4 turned by 148 degrees; reordering
        // the table changes how the wall looks.
        if (i % 3 == 1)
            s.Tree("FarPalm", M::Palm(v), {s.OnLand(w.x, w.y), 37.0f * v, w.z}, false);
        else
            s.Tree("FarTree", M::JungleTree(v), {s.OnLand(w.x, w.y), 53.0f * v, w.z}, false);
    }
}

void Undergrowth(SceneDressing& s) {
    // The heights below are all 0, which holds only while the pieces stay on the flat floor; the
    // farthest here is at z 14.8.
    s.Solid("Rock", M::Rock(0, P::kRock, true), {{7.4f, 0, 0.4f}, 20.0f, 1.1f});
    s.Solid("Rock", M::Rock(1, P::kRock, true), {{-10.2f, 0, 6.6f}, 70.0f, 1.3f});
    s.Solid("Rock", M::Rock(2, P::kRockDark, true), {{4.6f, 0, 13.4f}, 150.0f, 1.0f});
    s.Solid("Log", M::Log(2.6f, true), {{-4.0f, 0, 13.0f}, 15.0f, 1.0f});
    s.Solid("Bush", M::Bush(0, P::kLeaf), {{-9.4f, 0, -0.8f}, 0.0f, 1.2f});
    s.Solid("Bush", M::Bush(1, P::kLeafDeep), {{9.2f, 0, -0.6f}, 40.0f, 1.3f});
    s.Solid("Bush", M::FloweringBush(0, P::kPink), {{10.4f, 0, 5.6f}, 0.0f, 1.1f});
    s.Solid("Bush", M::Bush(2, P::kLeaf), {{-11.0f, 0, 13.5f}, 0.0f, 1.4f});
    s.Solid("Bush", M::FloweringBush(1, P::kRed), {{-6.2f, 0, 14.8f}, 0.0f, 1.2f});
    s.Solid("Bush", M::Bush(3, P::kLeafDeep), {{-6.8f, 0, 0.8f}, 0.0f, 1.3f});
    s.Solid("Banana", M::BananaPlant(0), {{-9.0f, 0, 8.0f}, 0.0f, 1.3f});
    s.Solid("Banana", M::BananaPlant(1), {{11.8f, 0, 8.2f}, 50.0f, 1.2f});
    s.Solid("Banana", M::BananaPlant(2), {{-2.0f, 0, 14.4f}, 90.0f, 1.4f});
    s.Soft("Ferns", M::Fern(0), {{9.4f, 0, 4.2f}, 0.0f, 1.2f});
    s.Soft("Ferns", M::Fern(1), {{6.8f, 0, 3.9f}, 30.0f, 1.0f});
    s.Soft("Ferns", M::Fern(2), {{-8.3f, 0, 2.0f}, 60.0f, 1.1f});
    s.Soft("Ferns", M::Fern(3), {{3.0f, 0, 13.0f}, 10.0f, 1.3f});
    s.Soft("Bloom", M::BigFlower(P::kRed), {{-3.8f, 0, 3.2f}, 0.0f, 1.0f});
    s.Soft("Bloom", M::BigFlower(P::kOrange), {{4.8f, 0, 2.4f}, 40.0f, 1.0f});
    s.Soft("Bloom", M::BigFlower(P::kPink), {{6.2f, 0, 13.6f}, 70.0f, 1.1f});
    s.Soft("Mushrooms", M::Mushrooms(0), {{-3.0f, 0, 12.0f}, 0.0f, 1.2f});
    s.Soft("Mushrooms", M::Mushrooms(1), {{8.4f, 0, 0.8f}, 60.0f, 1.0f});
    // One list of five meshes serves both scatters, so the tufts are built once rather than per
    // piece. Three of the five are grass, which keeps flowers in the minority of the choices.
    const std::vector<engine::MeshPtr> tufts{
        M::GrassTuft(0, P::kJungleGrass), M::GrassTuft(1, P::kLeaf),
        M::GrassTuft(2, P::kJungleGrass), M::Flowers(0, P::kYellow), M::Flowers(1, P::kWhite)};
    // The two areas meet at z -3 without overlapping. Both ask for about one tuft per 9 square
    // units, 46 over 24 by 17.5 and 22 over 18 by 11, so no change in density shows at the seam.
    s.Scatter("Tuft", tufts, 46, {-12.0f, -3.0f}, {12.0f, 14.5f}, 11);
    s.Scatter("NearTuft", tufts, 22, {-9.0f, -14.0f}, {9.0f, -3.0f}, 12);
}

// Big leaves close to the camera, framing the board's sides.
void Foreground(SceneDressing& s) {
    // The plants here stay at least 3.2 units to either side of x 0, leaving the middle of the
    // view open. A smaller x would bring leaves in front of the board.
    s.Detail("NearBanana", M::BananaPlant(3), {{-4.6f, 0, -11.0f}, 30.0f, 1.5f});
    s.Detail("NearBanana", M::BananaPlant(4), {{4.8f, 0, -10.4f}, 80.0f, 1.4f});
    s.Soft("NearFern", M::Fern(5), {{-3.6f, 0, -9.0f}, 0.0f, 1.6f});
    s.Soft("NearFern", M::Fern(6), {{3.8f, 0, -8.2f}, 40.0f, 1.5f});
    s.Soft("NearBloom", M::BigFlower(P::kPink), {{-3.2f, 0, -7.0f}, 0.0f, 1.3f});
}

}  // namespace

// KeepClear goes first so that the reserved circles are known before any dressing is added, above
// all before the scattered tufts in Undergrowth, whose places are not written out by hand.
void DressJungle(SceneDressing& s) {
    KeepClear(s);
    Pond(s);
    Trees(s);
    Undergrowth(s);
    Foreground(s);
    s.Butterfly({-3.5f, 0.8f, 3.0f}, 1.6f, P::kBlue, 1);
    s.Butterfly({4.5f, 1.0f, 2.5f}, 1.4f, P::kOrange, 2);
    s.Butterfly({8.0f, 1.0f, 10.0f}, 1.8f, P::kYellow, 3);
}

}  // namespace content::art
