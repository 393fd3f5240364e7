// The farmland, the last place: a red barn and a turning windmill, fences, hay, a scarecrow in
// the crop rows, a well, an orchard and patchwork fields over the hills. The farmer's sunflower
// patches, pond, waypoints and the animals keep their room.
#include <array>
#include <vector>

#include "content/art/LandscapeModels.h"
#include "content/art/Place.h"
#include "content/art/PlaceLayout.h"
#include "content/art/PropModels.h"
#include "content/art/SceneryModels.h"
#include "content/art/SceneryPalette.h"
#include "engine/anim/LegacyAnimation.h"

namespace content::art {
namespace {

using P = SceneryPalette;
using M = SceneryModels;
using Props = PropModels;

// Runs before anything is placed, so the kept ground is known when Fields scatters its tufts.
void KeepClear(SceneDressing& s) {
    s.Keep(farmland::kPond.ground(), 2.4f);
    s.Keep(farmland::kFields, 5.6f);  // the sunflower patches and the farmer's round
    for (const Spot& spot : farmland::kStanding) s.Keep(spot.ground(), 1.2f);
    // The route's points are in three dimensions; the ground needs only x and z, so the height is
    // dropped.
    for (const glm::vec3& point : farmland::kRoute) s.Keep({point.x, point.z}, 1.2f);
    s.Keep(kBoxSpot.ground(), 1.6f);
}

// One full turn in 9 seconds, or -40 degrees a second, so the sails stand at -180 after 4.5. The
// last angle looks the same as the first, so a repeat shows no jump, and linear steps keep the
// speed even across it.
std::shared_ptr<const engine::AnimationClip> TurnClip() {
    auto clip = std::make_shared<engine::AnimationClip>("Turn", true, 9.0f);
    clip->curve("", "localEulerAngles.z", {{0.0f, 0.0f}, {9.0f, -360.0f}},
                engine::Interpolation::Linear);
    return clip;
}

void Buildings(SceneDressing& s) {
    s.Solid("Barn", Props::Barn(), {{-8.6f, 0, 12.4f}, 162.0f, 1.0f});
    auto& mill = s.Solid("Windmill", Props::WindmillTower(), {{8.6f, 0, 15.0f}, 195.0f, 1.0f});
    // The sails are a part of their own on the mill, so the animation added to them turns them and
    // leaves the tower still. Their position is an offset from the mill, so they follow when the
    // mill is moved.
    auto& sails = s.Part(mill, "Sails", Props::WindmillSails(), {0.0f, 5.0f, 1.32f});
    auto& turn = sails.AddComponent<engine::LegacyAnimation>();
    // The same clip object is both the component's current clip and an entry in its list; TurnClip
    // is called only once.
    turn.clip = TurnClip();
    turn.AddClip(turn.clip);
    s.Solid("Well", Props::Well(), {{-6.6f, 0, 0.6f}, 170.0f, 1.0f});
    s.Solid("Cart", Props::Cart(), {{9.6f, 0, 3.6f}, 150.0f, 1.0f});
    s.Solid("Bale", Props::HayBale(), {{10.2f, 0, 6.6f}, 80.0f, 1.0f});
    s.Solid("Bale", Props::HayBale(), {{11.0f, 0, 5.4f}, 20.0f, 1.0f});
    s.Solid("Bale", Props::HayBale(), {{-6.2f, 0, 13.6f}, 100.0f, 1.0f});
    s.Solid("HayStack", Props::HayStack(), {{-12.7f, 0, 5.4f}, 0.0f, 1.0f});
    s.Solid("Hive", Props::Beehive(), {{6.3f, 0, 15.6f}, 180.0f, 1.0f});
    s.Solid("Hive", Props::Beehive(), {{5.3f, 0, 15.2f}, 170.0f, 1.0f});
    s.Solid("Mailbox", Props::Mailbox(), {{3.6f, 0, 0.2f}, 200.0f, 1.0f});
}

// The three fences behind the sunflowers stand 3.9 apart, the same number that Fence is given.
// Change the two together, or the run will show gaps or overlaps.
void Fields(SceneDressing& s) {
    // Fences behind the sunflowers, with rows of crops and a scarecrow beyond them.
    for (float x : {-3.9f, 0.0f, 3.9f}) s.Solid("Fence", Props::Fence(3.9f), {{x, 0, 12.6f}});
    // The side fences are turned 90 degrees to run along z, near the left and right edges at x =
    // -12.8 and 12.8.
    s.Solid("Fence", Props::Fence(3.9f), {{-12.8f, 0, 0.2f}, 90.0f});
    s.Solid("Fence", Props::Fence(3.9f), {{12.8f, 0, 9.6f}, 90.0f});
    // The rows lie 0.75 apart, at z = 13.4, 14.15 and 14.9, behind the fences at 12.6. The row
    // number also goes to CropRow.
    for (int row = 0; row < 3; ++row)
        s.Soft("Crops", Props::CropRow(7.0f, row), {{-0.5f, 0, 13.4f + 0.75f * row}, 0.0f, 1.0f});
    s.Solid("Scarecrow", Props::Scarecrow(), {{3.9f, 0, 14.2f}, 190.0f, 1.0f});
    s.Tree("FruitTree", M::FruitTree(0), {{9.0f, 0, 9.6f}, 0.0f, 1.0f});
    s.Tree("FruitTree", M::FruitTree(1), {{-12.8f, 0, 9.0f}, 40.0f, 1.1f});
    s.Tree("FruitTree", M::FruitTree(2), {{12.0f, 0, 12.2f}, 80.0f, 0.9f});
    s.Tree("Tree", M::RoundTree(1), {{-11.6f, 0, -0.8f}, 0.0f, 1.0f});
    s.Solid("Bush", M::FloweringBush(4, P::kPink), {{-8.6f, 0, 7.4f}, 0.0f, 0.9f});
    s.Solid("Bush", M::FloweringBush(5, P::kWhite), {{8.2f, 0, -0.6f}, 0.0f, 0.9f});
    s.Solid("Bush", M::Bush(8, P::kLeaf), {{-4.2f, 0, 14.6f}, 0.0f, 1.0f});
    // Both scatters share this list, which holds two grasses and four flowers. Their rectangles
    // meet at z = -3 and don't overlap.
    const std::vector<engine::MeshPtr> tufts{
        M::GrassTuft(8, P::kFarmGrass), M::GrassTuft(9, P::kLeafLight), M::Flowers(7, P::kYellow),
        M::Flowers(8, P::kRed),         M::Flowers(9, P::kBlue),        M::Flowers(10, P::kWhite)};
    s.Scatter("Tuft", tufts, 48, {-12.0f, -3.0f}, {12.0f, 15.0f}, 41);
    s.Scatter("NearTuft", tufts, 22, {-9.0f, -14.0f}, {9.0f, -3.0f}, 42);
}

void Backdrop(SceneDressing& s) {
    // The patchwork is built from the world position of the decor's parent, so the decor must
    // already hang from a parent when this runs; the pointer is used without a check.
    s.Detail("FarFields",
             LandscapeModels::Patchwork(s.decor().transform().parent()->position(),
                                        farmland::kFarFieldsMin, farmland::kFarFieldsMax),
             {}, SceneryPalette::Land());
    // An entry packs ground x, ground z and scale, so t.y is a depth and t.z a size. The first
    // tree stands at x = -15, z = 18 with scale 1.2.
    static constexpr std::array<glm::vec3, 9> kTrees{{{-15.0f, 18.0f, 1.2f},
                                                      {-10.0f, 21.0f, 1.1f},
                                                      {9.0f, 22.0f, 1.2f},
                                                      {15.0f, 17.5f, 1.3f},
                                                      {-19.0f, 11.0f, 1.2f},
                                                      {19.0f, 10.0f, 1.2f},
                                                      {-17.0f, 30.0f, 1.0f},
                                                      {17.0f, 34.0f, 1.1f},
                                                      {13.0f, 30.0f, 1.2f}}};
    for (std::size_t i = 0; i < kTrees.size(); ++i) {
        const glm::vec3 t = kTrees[i];
        const int v = static_cast<int>(i);
        // Odd entries become round trees and even ones fruit trees, four and five of them. The
        // added 2 and 3 keep their numbers clear of the nearer trees: entry 0 is FruitTree(3),
        // where Fields stops at 2, and entry 1 is RoundTree(3). Reordering the table changes which
        // kind stands where.
        if (i % 2)
            s.Tree("FarTree", M::RoundTree(v + 2), {s.OnLand(t.x, t.y), 30.0f * v, t.z}, false);
        else
            s.Tree("FarOrchard", M::FruitTree(v + 3), {s.OnLand(t.x, t.y), 30.0f * v, t.z}, false);
    }
    // Beyond the flat ground by the farm the height comes from OnLand, so these stacks sit on the
    // hills and not at y = 0.
    s.Detail("FarStack", Props::HayStack(), {s.OnLand(-6.0f, 21.0f), 0.0f, 1.0f});
    s.Detail("FarStack", Props::HayStack(), {s.OnLand(2.0f, 24.0f), 0.0f, 0.9f});
}

// Close to the camera, beside the board: a bit of fence, a hay bale and flowers.
void Foreground(SceneDressing& s) {
    // The props keep to x = -3.6 and below or 3.8 and above, leaving the middle free for the
    // board.
    s.Detail("NearFence", Props::Fence(2.6f), {{-4.6f, 0, -9.8f}, 75.0f, 1.0f});
    s.Detail("NearBale", Props::HayBale(), {{4.6f, 0, -10.2f}, 30.0f, 1.1f});
    s.Soft("NearFlowers", M::Flowers(12, P::kRed), {{-3.6f, 0, -8.2f}, 0.0f, 1.8f});
    s.Soft("NearFlowers", M::Flowers(13, P::kYellow), {{3.8f, 0, -8.0f}, 0.0f, 1.8f});
}

}  // namespace

// KeepClear has to come first, ahead of the scattering in Fields. The butterflies' last numbers, 8
// to 11, follow on from those used in the grassland and the camp.
void DressFarmland(SceneDressing& s) {
    KeepClear(s);
    Buildings(s);
    Fields(s);
    Backdrop(s);
    Foreground(s);
    s.Butterfly({-3.8f, 0.8f, 2.5f}, 1.5f, P::kWhite, 8);
    s.Butterfly({4.8f, 1.0f, 2.8f}, 1.3f, P::kYellow, 9);
    s.Butterfly({-1.5f, 1.2f, 7.0f}, 2.0f, P::kOrange, 10);
    s.Butterfly({7.5f, 1.1f, 11.0f}, 1.6f, P::kBlue, 11);
}

}  // namespace content::art
