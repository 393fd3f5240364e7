// The rocky grassland, the second place: open golden grass under flat-topped acacias, heaps of
// round boulders and weathered rock spires, a termite mound by the anthill, wildflowers. The
// wanderers' pond, waypoints and the animals keep their room.
#include <array>
#include <vector>

#include "content/art/Place.h"
#include "content/art/PlaceLayout.h"
#include "content/art/SceneryModels.h"
#include "content/art/SceneryPalette.h"

namespace content::art {
namespace {

using P = SceneryPalette;
using M = SceneryModels;

// Has to run before the scattering in Plants, so that the pond, the standing spots and the box
// keep their ground. The pond gets by far the widest circle, 3.0 against 1.1 and 1.6.
void KeepClear(SceneDressing& s) {
    s.Keep(grassland::kPond.ground(), 3.0f);
    for (const Spot& spot : grassland::kStanding) s.Keep(spot.ground(), 1.1f);
    s.Keep(kBoxSpot.ground(), 1.6f);
}

void Rocks(SceneDressing& s) {
    // Boulders 0 to 2 and spires 0 and 1 stand here, and Backdrop goes on with the next numbers,
    // so near and far heaps don't share one. Turns and scales differ as well.
    s.Solid("Boulders", M::Boulders(0), {{-9.6f, 0, 8.4f}, 20.0f, 1.2f});
    s.Solid("Boulders", M::Boulders(1), {{9.8f, 0, 10.6f}, 110.0f, 1.35f});
    s.Solid("Boulders", M::Boulders(2), {{-5.2f, 0, 13.6f}, 200.0f, 1.0f});
    s.Solid("Spire", M::RockSpire(0), {{-11.4f, 0, 13.0f}, 0.0f, 1.3f});
    s.Solid("Spire", M::RockSpire(1), {{10.6f, 0, 3.4f}, 60.0f, 1.0f});
    s.Solid("Rock", M::Rock(3, P::kRockWarm, false), {{-8.8f, 0, 6.5f}, 30.0f, 1.2f});
    s.Solid("Rock", M::Rock(4, P::kRock, false), {{7.2f, 0, -0.2f}, 80.0f, 1.0f});
    s.Solid("Rock", M::Rock(5, P::kRockWarm, false), {{-6.4f, 0, -0.6f}, 140.0f, 0.8f});
    s.Solid("Rock", M::Rock(6, P::kRock, false), {{4.8f, 0, 12.8f}, 10.0f, 1.1f});
    // A placement may leave out its last values: this one gives only a position, and the next two
    // add a turn but no scale.
    s.Detail("Pebbles", M::Pebbles(0), {{-3.2f, 0, 3.4f}});
    s.Detail("Pebbles", M::Pebbles(1), {{5.6f, 0, 8.8f}, 90.0f});
    s.Detail("Pebbles", M::Pebbles(2), {{-1.6f, 0, 13.8f}, 40.0f});
}

void Plants(SceneDressing& s) {
    s.Tree("Acacia", M::Acacia(0), {{7.8f, 0, 6.4f}, 30.0f, 1.0f});
    s.Tree("Acacia", M::Acacia(1), {{-10.6f, 0, 3.0f}, 120.0f, 0.9f});
    s.Tree("Acacia", M::Acacia(2), {{3.4f, 0, 14.6f}, 200.0f, 1.1f});
    s.Solid("Mound", M::TermiteMound(), {{3.7f, 0, 7.6f}, 0.0f, 0.8f});
    s.Solid("Bush", M::Bush(4, P::kMeadow), {{-7.6f, 0, 10.8f}, 0.0f, 1.0f});
    s.Solid("Bush", M::Bush(5, glm::vec4(0.45f, 0.62f, 0.28f, 1)), {{8.6f, 0, 13.6f}, 0.0f, 1.1f});
    s.Solid("Bush", M::FloweringBush(2, P::kYellow), {{8.0f, 0, 2.6f}, 0.0f, 0.8f});
    // The loop's 8 is also the size of kTall. When a clump is added or removed, change both, or
    // the loop will miss an entry or read past the end.
    for (int i = 0; i < 8; ++i) {
        // These are ground points, so the second value is z and not a height.
        static constexpr std::array<glm::vec2, 8> kTall{{{-4.8f, 1.6f},
                                                         {5.6f, 1.4f},
                                                         {-7.2f, 12.4f},
                                                         {7.0f, 11.0f},
                                                         {-11.0f, 9.8f},
                                                         {11.4f, 7.2f},
                                                         {-1.4f, 4.6f},
                                                         {9.0f, 1.6f}}};
        // The remainder of i by 3 picks both the variant and the size, so a variant comes with a
        // fixed scale of 1.0, 1.1 or 1.2. Clump 5 is variant 2, turned 200 degrees, at scale 1.2.
        s.Soft("TallGrass", M::TallGrass(i % 3, P::kDryGrass),
               {{kTall[i].x, 0, kTall[i].y}, 40.0f * i, 1.0f + 0.1f * (i % 3)});
    }
    // Made once and passed to both scatters. The rectangles they fill share the edge z = -3, so
    // the near strip carries on where the main ground ends.
    const std::vector<engine::MeshPtr> tufts{
        M::GrassTuft(3, P::kDryGrass), M::GrassTuft(4, P::kMeadow), M::GrassTuft(5, P::kDryGrass),
        M::Flowers(2, P::kYellow),     M::Flowers(3, P::kViolet),   M::Flowers(4, P::kWhite)};
    s.Scatter("Tuft", tufts, 52, {-12.0f, -3.0f}, {12.0f, 14.5f}, 21);
    s.Scatter("NearTuft", tufts, 22, {-9.0f, -14.0f}, {9.0f, -3.0f}, 22);
}

// Behind the grassland: hills with acacias and rock heaps, open in the middle under the sky.
void Backdrop(SceneDressing& s) {
    // An entry packs ground x, ground z and scale. The last one stands at x = 2.5, z = 32 with
    // scale 0.9, the farthest of them and one of the smallest.
    static constexpr std::array<glm::vec3, 7> kAcacias{{{-14.0f, 18.0f, 1.0f},
                                                        {-8.0f, 24.0f, 0.9f},
                                                        {9.5f, 21.0f, 1.0f},
                                                        {15.5f, 16.5f, 1.1f},
                                                        {-19.0f, 11.0f, 1.1f},
                                                        {19.0f, 9.0f, 1.0f},
                                                        {2.5f, 32.0f, 0.9f}}};
    for (std::size_t i = 0; i < kAcacias.size(); ++i) {
        const glm::vec3 a = kAcacias[i];
        // The numbers go on from the three near acacias, so these are 3 to 9. A step of 47 degrees
        // ends at 282 for the last tree, short of a full circle, so no turn comes up twice.
        s.Tree("FarAcacia", M::Acacia(static_cast<int>(i) + 3),
               {s.OnLand(a.x, a.y), 47.0f * i, a.z}, false);
    }
    // The far rocks are scaled up, to between 1.6 and 2.2, where the near heaps and spires stay at
    // 1.35 or less, so they still read at a distance.
    s.Detail("FarRocks", M::Boulders(3), {s.OnLand(-3.0f, 20.0f), 0.0f, 1.6f});
    s.Detail("FarRocks", M::Boulders(4), {s.OnLand(13.0f, 26.0f), 60.0f, 2.0f});
    s.Detail("FarSpire", M::RockSpire(2), {s.OnLand(-16.0f, 26.0f), 0.0f, 2.2f});
    s.Detail("FarSpire", M::RockSpire(3), {s.OnLand(6.0f, 28.0f), 90.0f, 1.6f});
}

// Close to the camera, beside the board: tall golden grass round a stone.
void Foreground(SceneDressing& s) {
    // The clumps use variants 3 and 4, which the loop in Plants never reaches, and larger scales
    // than its 1.2. The props here stay at x = -4.0 and below or 3.6 and above, clear of the
    // board.
    s.Soft("NearGrass", M::TallGrass(3, P::kDryGrass), {{-4.0f, 0, -10.4f}, 0.0f, 1.7f});
    s.Soft("NearGrass", M::TallGrass(4, P::kDryGrass), {{4.4f, 0, -9.6f}, 60.0f, 1.6f});
    s.Detail("NearRock", M::Rock(10, P::kRockWarm, false), {{-4.8f, 0, -8.6f}, 10.0f, 1.0f});
    s.Soft("NearFlowers", M::Flowers(11, P::kViolet), {{3.6f, 0, -8.0f}, 0.0f, 1.8f});
}

}  // namespace

// The kept ground must be set before Plants scatters. Backdrop and Foreground place their props
// one by one at fixed points.
void DressGrassland(SceneDressing& s) {
    KeepClear(s);
    Rocks(s);
    Plants(s);
    Backdrop(s);
    Foreground(s);
    s.Butterfly({-4.0f, 0.7f, 2.5f}, 1.5f, P::kYellow, 4);
    s.Butterfly({5.5f, 0.9f, 2.0f}, 1.3f, P::kWhite, 5);
}

}  // namespace content::art
