/*
 * Builds the camp and farm props as single meshes put together from boxes, cylinders, spheres,
 * lathed profiles and thin rods. Each public method hands Cached a key and a lambda; the lambda
 * fills a local MeshBuilder and returns its finished mesh, so an argument that alters the shape
 * has to be part of the key. A colour set on the builder stays in force for the solids after it,
 * and several lines rely on that. Boxes and spheres are placed by their centre, cylinders by the
 * middle of their foot, so heights in the code have to be read accordingly.
 */
#include "content/art/PropModels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "content/art/ModelKit.h"
#include "content/art/SceneryPalette.h"
#include "content/art/Sculpt.h"
#include "engine/render/MeshBuilder.h"

namespace content::art {
namespace {

using engine::Mesh;
using engine::MeshBuilder;
using engine::MeshPtr;
using P = SceneryPalette;

// Colours used only by these props; the rest come from the scenery palette.
constexpr glm::vec4 kOchre{0.90f, 0.62f, 0.26f, 1.0f};
constexpr glm::vec4 kTeal{0.26f, 0.62f, 0.62f, 1.0f};
constexpr glm::vec4 kCream{0.98f, 0.93f, 0.82f, 1.0f};

// A box from a to b, `size` across (x, then z when the beam runs in the x-y plane): planks,
// rails and beams.
void Beam(MeshBuilder& m, glm::vec3 a, glm::vec3 b, glm::vec2 size, glm::vec4 color) {
    // The matrices apply from right to left. The unit box takes its width and depth, is lifted by
    // half so that it spans 0 to 1 in y, and is then carried onto the line from a to b. The lift
    // is needed because a box is centred on its origin; without it the beam would start half a
    // length before a.
    m.Color(color)
        .Transform(Between(a, b) * glm::translate(glm::mat4(1.0f), glm::vec3(0, 0.5f, 0)) *
                   glm::scale(glm::mat4(1.0f), glm::vec3(size.x, 1.0f, size.y)))
        .Box(glm::vec3(1.0f));
}

// Stones laid in a ring on the ground.
void StoneRing(MeshBuilder& m, glm::vec3 centre, float radius, int count, float size, int seed) {
    // The angle is multiplied by i before it is divided, so the division is done in floats; i /
    // count on its own would be zero for each stone. Angle zero points along +z, and seven stones
    // stand about 51 degrees apart.
    for (int i = 0; i < count; ++i) {
        const float a = glm::two_pi<float>() * i / count;
        const float s = size * Rand(seed, i, 0.8f, 1.2f);
        // The stone brings its own rock colour, so the builder is set to white first rather than
        // left on an earlier solid's colour. With seed 40 the stones take seeds 1240, 1241 and so
        // on, while seed 41 starts at 1271, so rings of up to 31 stones share none.
        m.Color(glm::vec4(1.0f))
            .Place(centre + glm::vec3(radius * std::sin(a), s * 0.35f, radius * std::cos(a)),
                   {0, 40.0f * i, 0}, {s, s * 0.6f, s * 0.8f})
            .Add(Stone(seed * 31 + i, 0.2f, P::kRock, false, 7, 5));
    }
}

// Lathes a profile of (radius, height) points and grades its colour by height, low at the first
// point and high at the last. The points must therefore run from bottom to top, and the profile
// must not be empty, because front() and back() are read unchecked.
Mesh Cone(const std::vector<glm::vec2>& profile, glm::vec4 low, glm::vec4 high, int sides,
          float lump = 0.0f, int seed = 0) {
    Mesh m = Lathe(profile, sides, lump, seed);
    Grade(m, low, high, profile.front().y, profile.back().y);
    return m;
}

}  // namespace

// ---- the camp ------------------------------------------------------------------------------

MeshPtr PropModels::Tent(int variant) {
    // The hide shade repeats every two variants and the band colour every three: variant 4 gets
    // the lighter hide and a teal band. The lumps and the stones are seeded by the variant itself,
    // so variants 0 and 6 match in colour but are still built from different seeds.
    return Cached(ModelKey("tent", variant), [=] {
        const glm::vec4 hide = variant % 2 ? P::kHide : Tint(P::kHide, 1.12f);
        const glm::vec4 band = variant % 3 == 0 ? P::kRed : variant % 3 == 1 ? kTeal : kOchre;
        MeshBuilder tent;
        tent.Add(Cone({{1.5f, 0.0f}, {1.25f, 0.5f}, {0.55f, 1.9f}, {0.1f, 2.55f}}, Tint(hide, 0.8f),
                      Tint(hide, 1.08f), 11, 0.05f, variant));
        // A band has to sit just outside the hide to be seen. The hide's profile is 1.14 wide at
        // height 0.72, and the band starts there at 1.16, so a change to the profile means working
        // out the band again.
        tent.Color(band).Add(Lathe({{1.16f, 0.72f}, {1.02f, 1.0f}}, 11));
        tent.Color(Tint(band, 0.9f)).Add(Lathe({{0.82f, 1.34f}, {0.74f, 1.5f}}, 11));
        // The open flap: a dark doorway with its folded hide beside it.
        tent.Color(P::kBarkDark)
            .Place({0.0f, 0.5f, 1.22f}, {-22, 0, 0}, {0.42f, 0.55f, 0.08f})
            .Sphere(1.0f, 10, 6);
        Leaf(tent, {0.15f, 0.05f, 1.32f}, {0.35f, 1.0f, -0.35f}, 1.1f, 0.26f, 0.05f,
             Tint(hide, 1.15f));
        // The poles start inside the hide, 0.12 from the axis at height 2.2 where the hide is
        // about 0.34 wide, and come through it near 2.4 as they spread. The 0.3 turns the set so
        // that no pole points straight along +z.
        for (int i = 0; i < 5; ++i) {
            const float a = glm::two_pi<float>() * (i + 0.3f) / 5.0f;
            const glm::vec3 out{std::sin(a), 0.0f, std::cos(a)};
            Rod(tent, out * 0.12f + glm::vec3(0, 2.2f, 0), out * 0.42f + glm::vec3(0, 3.1f, 0),
                0.04f, P::kBark, 5);
        }
        // The ring's radius is just under the hide's 1.5 at the ground, so the stones straddle its
        // hem.
        StoneRing(tent, {0, 0, 0}, 1.45f, 7, 0.22f, variant + 40);
        return tent.Build("Tent");
    });
}

MeshPtr PropModels::LeanTo() {
    return Cached("leanto", [] {
        MeshBuilder shelter;
        for (float x : {-1.0f, 1.0f}) {
            Rod(shelter, {x, 0, 0.9f}, {x, 1.6f, 0.9f}, 0.07f, P::kBark, 6);
            Rod(shelter, {x, 0, -0.9f}, {x, 0.5f, -0.9f}, 0.06f, P::kBark, 6);
        }
        Rod(shelter, {-1.2f, 1.6f, 0.9f}, {1.2f, 1.6f, 0.9f}, 0.06f, P::kBarkDark, 6);
        // Seven branches 0.35 apart, from x -1.05 to 1.05, slope down from front to back. Their
        // line passes height 1.59 at the front posts and 0.48 at the back ones, close to the tops
        // at 1.6 and 0.5, so posts and slope have to be changed together.
        for (int i = 0; i < 7; ++i) {
            const float x = -1.05f + 0.35f * i;
            Rod(shelter, {x, 1.65f, 1.0f}, {x + 0.05f, 0.3f, -1.2f}, 0.05f,
                i % 2 ? P::kBark : Tint(P::kBark, 1.15f), 5);
        }
        const glm::vec4 leaf = P::kLeaf;
        // At z -0.1 the branches are at about 0.98, so clumps centred at 1.05 and 1.13 lie over
        // them as a roof. Each has its own seed, so the four are not copies of one another.
        for (int i = 0; i < 4; ++i)
            Foliage(shelter, {-0.8f + 0.55f * i, 1.05f + 0.08f * (i % 2), -0.1f},
                    {0.5f, 0.22f, 1.0f}, Tint(leaf, 0.7f), Tint(leaf, 1.15f), 600 + i, 0.2f, 10, 6);
        shelter.Color(Tint(P::kHide, 1.1f))
            .Place({0.2f, 0.08f, 0.1f}, {0, 15, 0}, {0.8f, 0.08f, 0.6f})
            .Sphere(1.0f, 10, 5);
        return shelter.Build("LeanTo");
    });
}

MeshPtr PropModels::DryingRack() {
    return Cached("rack", [] {
        MeshBuilder rack;
        for (float x : {-1.1f, 1.1f}) {
            Rod(rack, {x, 0, 0}, {x, 1.7f, 0}, 0.06f, P::kBark, 6);
            // A short prong leans outward from just below the top of each post, making a fork for
            // the pole at 1.62.
            Rod(rack, {x, 1.5f, 0}, {x + (x < 0 ? -0.2f : 0.2f), 1.85f, 0}, 0.04f, P::kBark, 5);
        }
        Rod(rack, {-1.25f, 1.62f, 0}, {1.25f, 1.62f, 0}, 0.045f, P::kBarkDark, 6);
        // A hide is placed by its centre, so its height and its position go together: 1.15 plus
        // half of 0.95 puts the top edge at 1.625, level with the pole. The other two end at 1.6
        // in the same way.
        rack.Color(P::kHide)
            .Place({-0.5f, 1.15f, 0.02f}, {0, 0, 4}, {0.7f, 0.95f, 0.05f})
            .Box(glm::vec3(1.0f));
        rack.Color(P::kHideDark)
            .Place({0.35f, 1.2f, 0.02f}, {0, 0, -3}, {0.55f, 0.8f, 0.05f})
            .Box(glm::vec3(1.0f));
        rack.Color(kCream)
            .Place({0.8f, 1.3f, 0.03f}, {0, 0, 2}, {0.3f, 0.6f, 0.05f})
            .Box(glm::vec3(1.0f));
        return rack.Build("DryingRack");
    });
}

MeshPtr PropModels::LogSeat(float length) {
    // The key holds the length in whole hundredths, cut off rather than rounded. Lengths of 1.501
    // and 1.509 both give 150 and so share one mesh.
    return Cached(ModelKey("seat", static_cast<int>(length * 100.0f)), [=] {
        MeshBuilder seat;
        const glm::vec3 a{-length * 0.5f, 0.22f, 0}, b{length * 0.5f, 0.22f, 0};
        Rod(seat, a, b, 0.22f, P::kBark, 10);
        for (const glm::vec3& end : {a, b}) {
            // The sign points away from the middle, so both discs grow outward from the log. At
            // radius 0.19 against the log's 0.22 they leave a rim of bark showing.
            const float side = end.x < 0.0f ? -1.0f : 1.0f;
            seat.Color(P::kCutWood)
                .Transform(Between(end, end + glm::vec3(side * 0.02f, 0, 0)))
                .Cylinder(0.19f, 1.0f, 10);
        }
        // The worn top is a slab nine tenths of the log's length, since the box is 2 wide and
        // scaled by 0.45 of it. It spans heights 0.42 to 0.44, level with the log's crest at 0.22
        // + 0.22.
        seat.Color(Tint(P::kCutWood, 1.05f))
            .Place({0, 0.43f, 0}, {}, {length * 0.45f, 0.02f, 0.14f})
            .Box(glm::vec3(2.0f, 1.0f, 1.0f));
        return seat.Build("LogSeat");
    });
}

MeshPtr PropModels::ChoppingBlock() {
    return Cached("block", [] {
        MeshBuilder block;
        block.Add(Cone({{0.36f, 0.0f}, {0.32f, 0.1f}, {0.3f, 0.5f}}, Tint(P::kBark, 0.8f), P::kBark,
                       10, 0.08f, 3));
        // The cut face is a thin disc standing on the block's top at 0.5, a little narrower than
        // the 0.3 of the bark.
        block.Color(P::kCutWood).Place({0, 0.5f, 0}).Cylinder(0.28f, 0.02f, 10);
        Rod(block, {0.05f, 0.52f, 0}, {0.35f, 1.05f, 0.1f}, 0.035f, P::kPlank, 6);
        block.Color(glm::vec4(1.0f))
            .Place({0.03f, 0.56f, 0.0f}, {0, 0, 30}, {0.1f, 0.14f, 0.06f})
            .Add(Stone(77, 0.15f, P::kRockDark, false, 6, 4));
        // The 90 degree roll lays each split piece on its side, so 0.08 is the height of its axis;
        // with a radius of 0.07 it lies just clear of the ground.
        for (int i = 0; i < 3; ++i)
            block.Color(P::kCutWood)
                .Place({-0.55f + 0.12f * i, 0.08f, 0.3f - 0.2f * i}, {0, 30.0f * i, 90}, {1, 1, 1})
                .Cylinder(0.07f, 0.45f, 6);
        return block.Build("ChoppingBlock");
    });
}

MeshPtr PropModels::Firewood() {
    return Cached("firewood", [] {
        MeshBuilder stack;
        for (int row = 0; row < 4; ++row)
            for (int i = 0; i < 5 - row; ++i) {
                // Rows of 5, 4, 3 and 2 logs, each shifted by half the 0.26 spacing so that its
                // logs rest in the hollows below. A log's centre is about 0.256 from the two
                // beneath it, just over two radii of 0.12, so the logs nearly touch without
                // cutting into each other.
                const float x = -0.52f + 0.26f * i + 0.13f * row;
                const float y = 0.13f + 0.22f * row;
                const glm::vec4 bark = (i + row) % 2 ? P::kBark : Tint(P::kBark, 1.12f);
                Rod(stack, {x, y, -0.55f}, {x, y, 0.55f}, 0.12f, bark, 8);
                // Only the ends toward +z get a cut face, slightly smaller than the log so that
                // bark rings it.
                stack.Color(P::kCutWood)
                    .Transform(Between({x, y, 0.55f}, {x, y, 0.57f}))
                    .Cylinder(0.1f, 1.0f, 8);
            }
        // The stakes stand outside the bottom row, whose outermost logs reach 0.64.
        for (float x : {-0.75f, 0.75f})
            Rod(stack, {x, 0, 0}, {x, 1.05f, 0}, 0.05f, P::kBarkDark, 5);
        return stack.Build("Firewood");
    });
}

MeshPtr PropModels::Totem() {
    return Cached("totem", [] {
        MeshBuilder totem;
        const std::array<glm::vec4, 3> colors{kOchre, kTeal, P::kRed};
        for (int i = 0; i < 3; ++i) {
            // The blocks are 0.54 tall on a 0.55 step, which leaves a thin gap between one face
            // and the next.
            const float y = 0.55f * i;
            const glm::vec4 c = colors[i];
            totem.Color(c).Place({0, y + 0.27f, 0}).Box({0.55f, 0.54f, 0.5f});
            // The second eye of each pair sets no colour and takes the one before it, so the order
            // of these lines matters. The pupils reach z 0.345 against 0.33 for the whites; any
            // further back and they would be swallowed.
            totem.Color(P::kWhite).Place({-0.12f, y + 0.34f, 0.26f}).Sphere(0.07f, 8, 5);
            totem.Place({0.12f, y + 0.34f, 0.26f}).Sphere(0.07f, 8, 5);
            totem.Color(P::kBarkDark).Place({-0.12f, y + 0.34f, 0.31f}).Sphere(0.035f, 6, 4);
            totem.Place({0.12f, y + 0.34f, 0.31f}).Sphere(0.035f, 6, 4);
            totem.Color(Tint(c, 0.7f)).Place({0, y + 0.15f, 0.26f}).Box({0.26f, 0.06f, 0.04f});
        }
        // The wings span heights 1.63 to 1.81 and so overlap the top block, which ends at 1.64.
        totem.Color(kOchre).Place({0, 1.72f, 0}, {}, {1.5f, 0.18f, 0.35f}).Box(glm::vec3(1.0f));
        totem.Color(P::kRed).Place({0, 1.9f, 0.0f}).Cone(0.18f, 0.3f, 6);
        return totem.Build("Totem");
    });
}

MeshPtr PropModels::Pots() {
    return Cached("pots", [] {
        MeshBuilder pots;
        pots.Add(Cone({{0.12f, 0.0f}, {0.26f, 0.2f}, {0.22f, 0.42f}, {0.13f, 0.5f}, {0.15f, 0.56f}},
                      Tint(P::kClay, 0.8f), P::kClay, 12));
        // A second pot from the same profile at three quarters of the size. White comes first
        // because the pot already carries its own graded clay colours.
        pots.Color(glm::vec4(1.0f))
            .Place({0.45f, 0, 0.15f}, {}, glm::vec3(0.75f))
            .Add(Cone({{0.12f, 0.0f}, {0.26f, 0.2f}, {0.22f, 0.42f}, {0.13f, 0.5f}, {0.15f, 0.56f}},
                      Tint(P::kClay, 0.75f), Tint(P::kClay, 1.1f), 12));
        // The basket is four coils, each 0.08 tall and starting where the last one ends, widening
        // from 0.22 to 0.265 with alternating shades.
        for (int i = 0; i < 4; ++i)
            pots.Color(i % 2 ? P::kHay : Tint(P::kHay, 0.8f))
                .Place({-0.42f, 0.08f * i, 0.2f})
                .Cylinder(0.22f + 0.015f * i, 0.08f, 12);
        return pots.Build("Pots");
    });
}

// ---- the farm ------------------------------------------------------------------------------

MeshPtr PropModels::Fence(float length) {
    return Cached(ModelKey("fence", static_cast<int>(length * 100.0f)), [=] {
        MeshBuilder fence;
        // Posts stand roughly 1.3 apart, with one at either end: a length of 4 gives 3 gaps and 4
        // posts, 1.33 apart. The minimum of two also keeps the division by posts - 1 below from
        // being by zero.
        const int posts = std::max(2, static_cast<int>(std::round(length / 1.3f)) + 1);
        for (int i = 0; i < posts; ++i) {
            const float x = -length * 0.5f + length * i / (posts - 1);
            fence.Color(Tint(P::kPlank, 0.92f)).Place({x, 0.5f, 0}).Box({0.14f, 1.0f, 0.14f});
            // The cap keeps the post's colour. Its four-sided base is turned 45 degrees to line up
            // with the post, and its half side of about 0.078 just covers the post's 0.07.
            fence.Place({x, 1.02f, 0}, {0, 45, 0}).Cone(0.11f, 0.12f, 4);
        }
        // The rails run 0.05 past the outer post centres, stopping short of the posts' outer faces
        // at 0.07. Their backs at z 0.055 are sunk into the posts, whose fronts are at 0.07.
        for (float y : {0.42f, 0.78f})
            fence.Color(P::kPlank).Place({0, y, 0.08f}).Box({length + 0.1f, 0.1f, 0.05f});
        return fence.Build("Fence");
    });
}

MeshPtr PropModels::Barn() {
    return Cached("barn", [] {
        MeshBuilder barn;
        constexpr float w = 4.6f, d = 4.0f, wall = 2.6f;
        barn.Color(P::kBarnRed).Place({0, wall * 0.5f, 0}).Box({w, wall, d});
        // The gable: a square turned 45 degrees, its lower half hidden in the walls.
        const float side = w / std::sqrt(2.0f);
        // A square with side w / √2 has a diagonal of w, so its side corners meet the tops of the
        // walls at x ±2.3 and its upper corner makes the ridge at 4.9. The depth is cut by 0.02 so
        // that its ends don't share a plane with the walls and flicker.
        barn.Place({0, wall, 0}, {0, 0, 45}, {1, 1, 1}).Box({side, side, d - 0.02f});
        // Rise and half width are both w / 2, so the slope is 45 degrees for any w, matching the
        // turned square.
        const float slope = glm::degrees(std::atan2(w * 0.5f, w * 0.5f));
        // The slope is 3.25 long; the extra 0.3 is shared between both ends because each roof
        // panel is centred on the middle of its slope.
        const float run = std::sqrt(2.0f) * w * 0.5f + 0.3f;
        for (float s : {-1.0f, 1.0f})
            barn.Color(P::kRoof)
                .Place({s * w * 0.25f, wall + w * 0.25f + 0.08f, 0}, {0, 0, -s * slope},
                       {run, 0.14f, d + 0.4f})
                .Box(glm::vec3(1.0f));
        // White trim: corners, the big door with its cross and the loft window.
        for (float x : {-w * 0.5f, w * 0.5f})
            for (float z : {-d * 0.5f, d * 0.5f})
                barn.Color(P::kTrim).Place({x, wall * 0.5f, z}).Box({0.16f, wall, 0.16f});
        // The door parts are layered outward from here, with fronts at z 2.05 for the door, 2.075
        // for its trim and 2.09 for the cross. Keeping the steps in this order stops one from
        // hiding or flickering against another. The loft's hay likewise stands 0.01 in front of
        // its frame.
        const float front = d * 0.5f + 0.03f;
        barn.Color(Tint(P::kBarnRed, 0.85f)).Place({0, 0.95f, front}).Box({1.7f, 1.9f, 0.04f});
        barn.Color(P::kTrim).Place({0, 1.9f, front + 0.02f}).Box({1.86f, 0.12f, 0.05f});
        for (float x : {-0.87f, 0.87f})
            barn.Place({x, 0.95f, front + 0.02f}).Box({0.12f, 1.9f, 0.05f});
        Beam(barn, {-0.8f, 0.05f, front + 0.04f}, {0.8f, 1.85f, front + 0.04f}, {0.1f, 0.04f},
             P::kTrim);
        Beam(barn, {0.8f, 0.05f, front + 0.04f}, {-0.8f, 1.85f, front + 0.04f}, {0.1f, 0.04f},
             P::kTrim);
        barn.Color(P::kTrim).Place({0, wall + 0.75f, front}).Box({0.9f, 0.75f, 0.05f});
        barn.Color(P::kHay).Place({0, wall + 0.72f, front + 0.01f}).Box({0.7f, 0.55f, 0.05f});
        return barn.Build("Barn");
    });
}

MeshPtr PropModels::WindmillTower() {
    return Cached("mill", [] {
        MeshBuilder mill;
        Mesh tower = Facets(Lathe({{1.3f, 0.0f}, {1.15f, 2.0f}, {0.85f, 4.6f}}, 8));
        // The grade runs over the same heights as the profile, 0 to 4.6, so both have to change
        // together.
        Grade(tower, Tint(kCream, 0.86f), kCream, 0.0f, 4.6f);
        mill.Add(tower);
        // The cap begins at 4.5, below the tower's top at 4.6, and is wider, so it forms eaves and
        // leaves no gap.
        mill.Color(P::kRed).Add(Facets(Lathe({{1.0f, 4.5f}, {0.95f, 4.8f}, {0.0f, 5.9f}}, 8)));
        // The door and the window lean back a few degrees to follow the taper of the wall. The
        // door's height is 0.7 × 1.7 = 1.19 about a centre of 0.6, so it starts almost at the
        // ground.
        mill.Color(P::kBarkDark)
            .Place({0, 0.6f, 1.22f}, {-3, 0, 0}, {0.5f, 0.7f, 0.06f})
            .Box(glm::vec3(1, 1.7f, 1));
        mill.Color(P::kBlue).Place({0, 3.0f, 1.02f}, {-5, 0, 0}).Box({0.4f, 0.5f, 0.06f});
        mill.Color(P::kTrim).Place({0, 3.0f, 1.04f}, {-5, 0, 0}).Box({0.46f, 0.06f, 0.06f});
        // At height 5.0 the cap is about 0.78 wide, so the axle starts inside it and comes out
        // toward +z.
        Rod(mill, {0, 5.0f, 0.6f}, {0, 5.0f, 1.25f}, 0.1f, P::kBarkDark, 8);
        return mill.Build("WindmillTower");
    });
}

MeshPtr PropModels::WindmillSails() {
    return Cached("sails", [] {
        MeshBuilder sails;
        // The hub is at the mesh's own origin, with the cylinder turned to lie along z, so turning
        // the object about z spins the sails in place.
        sails.Color(P::kBarkDark).Place({0, 0, 0}, {90, 0, 0}).Cylinder(0.2f, 0.2f, 10);
        for (int i = 0; i < 4; ++i) {
            const float a = glm::half_pi<float>() * i + 0.3f;
            const glm::vec3 dir{std::cos(a), std::sin(a), 0.0f};
            // The arm's direction turned a quarter turn in the x-y plane; the cloth hangs on this
            // side only.
            const glm::vec3 side{-dir.y, dir.x, 0.0f};
            Beam(sails, dir * 0.15f, dir * 3.0f, {0.09f, 0.09f}, P::kPlank);
            // The cloth's centre. With a length of 2.1 it covers 0.8 to 2.9 of the 3.0 arm, and
            // with a width of 0.5 it reaches from 0.07 to 0.57 beside it.
            const glm::vec3 mid = dir * 1.85f + side * 0.32f;
            const float roll = glm::degrees(a);
            sails.Color(kCream)
                .Place(mid + glm::vec3(0, 0, 0.04f), {0, 0, roll}, {2.1f, 0.5f, 0.03f})
                .Box(glm::vec3(1.0f));
            // The battens lie across the cloth, with fronts at z 0.08 against the cloth's 0.055,
            // so they show on top of it.
            for (float u : {1.0f, 1.7f, 2.4f})
                Beam(sails, dir * u + glm::vec3(0, 0, 0.06f),
                     dir * u + side * 0.58f + glm::vec3(0, 0, 0.06f), {0.04f, 0.04f}, P::kPlank);
        }
        return sails.Build("WindmillSails");
    });
}

MeshPtr PropModels::HayBale() {
    return Cached("bale", [] {
        MeshBuilder bale;
        // The bale lies along x with its axis at the height of its radius, so it touches the
        // ground.
        bale.Color(P::kHay)
            .Transform(Between({-0.55f, 0.45f, 0}, {0.55f, 0.45f, 0}))
            .Cylinder(0.45f, 1.0f, 14);
        // Two discs on each end, the darker and smaller one standing 0.01 further out so that it
        // isn't hidden by the paler one.
        for (float x : {-0.56f, 0.56f}) {
            const float s = x < 0.0f ? -1.0f : 1.0f;
            bale.Color(Tint(P::kHay, 1.08f))
                .Transform(Between({x, 0.45f, 0}, {x + s * 0.01f, 0.45f, 0}))
                .Cylinder(0.36f, 1.0f, 14);
            bale.Color(Tint(P::kHay, 0.88f))
                .Transform(Between({x, 0.45f, 0}, {x + s * 0.02f, 0.45f, 0}))
                .Cylinder(0.16f, 1.0f, 10);
        }
        // The bands are only 0.01 wider than the bale, enough to show around it.
        for (float x : {-0.25f, 0.25f})
            bale.Color(P::kBarnRed)
                .Transform(Between({x, 0.45f, 0}, {x + 0.05f, 0.45f, 0}))
                .Cylinder(0.46f, 1.0f, 14);
        return bale.Build("HayBale");
    });
}

MeshPtr PropModels::HayStack() {
    return Cached("haystack", [] {
        MeshBuilder stack;
        // The last radius is zero, which closes the stack to a point at 1.8. The pole starts
        // inside it at 1.4.
        stack.Add(Cone({{1.0f, 0.0f}, {1.05f, 0.4f}, {0.85f, 1.1f}, {0.45f, 1.6f}, {0.0f, 1.8f}},
                       Tint(P::kHay, 0.82f), Tint(P::kHay, 1.1f), 12, 0.12f, 5));
        Rod(stack, {0.05f, 1.4f, 0}, {0.15f, 2.3f, 0.05f}, 0.04f, P::kBark, 5);
        return stack.Build("HayStack");
    });
}

MeshPtr PropModels::Scarecrow() {
    return Cached("scarecrow", [] {
        MeshBuilder crow;
        Rod(crow, {0, 0, 0}, {0, 1.7f, 0}, 0.05f, P::kBark, 6);
        Rod(crow, {-0.7f, 1.3f, 0}, {0.7f, 1.3f, 0}, 0.04f, P::kBark, 6);
        crow.Color(P::kBlue).Place({0, 1.1f, 0}).Box({0.5f, 0.6f, 0.26f});
        crow.Color(P::kBarnRed).Place({0, 1.32f, 0}).Box({1.1f, 0.22f, 0.28f});
        // The sleeves end at x ±0.55, so the straw hands centred at ±0.62 stick out while their
        // inner sides stay hidden in them.
        crow.Color(P::kHay).Place({-0.62f, 1.3f, 0}).Sphere(0.1f, 8, 5);
        crow.Place({0.62f, 1.3f, 0}).Sphere(0.1f, 8, 5);
        crow.Place({0, 0.78f, 0}, {}, {1, 0.6f, 1}).Sphere(0.18f, 8, 5);
        crow.Color(P::kSand).Place({0, 1.66f, 0}).Sphere(0.22f, 12, 8);
        // The eyes are centred almost exactly on the head's surface, about 0.219 from its centre
        // against a radius of 0.22, so half of each shows.
        crow.Color(P::kBarkDark).Place({-0.08f, 1.7f, 0.2f}).Sphere(0.03f, 6, 4);
        crow.Place({0.08f, 1.7f, 0.2f}).Sphere(0.03f, 6, 4);
        // The brim sits at 1.82, below the top of the head at 1.88, so the hat looks worn rather
        // than balanced. Its band is 0.005 wider than the crown.
        crow.Color(P::kHay).Place({0, 1.82f, 0}).Cylinder(0.38f, 0.03f, 14);
        crow.Place({0, 1.82f, 0}).Cylinder(0.18f, 0.2f, 12);
        crow.Color(P::kBarnRed).Place({0, 1.86f, 0}).Cylinder(0.185f, 0.05f, 12);
        return crow.Build("Scarecrow");
    });
}

MeshPtr PropModels::Well() {
    return Cached("well", [] {
        MeshBuilder well;
        well.Add(Facets(Cone({{0.75f, 0.0f}, {0.75f, 0.7f}}, Tint(P::kRock, 0.8f), P::kRock, 10)));
        // The water is a thin disc at the rim rather than down a shaft.
        well.Color(P::kWaterDeep).Place({0, 0.71f, 0}).Cylinder(0.6f, 0.01f, 10);
        for (float x : {-0.7f, 0.7f})
            Beam(well, {x, 0.6f, 0}, {x, 1.9f, 0}, {0.1f, 0.1f}, P::kPlank);
        Rod(well, {-0.75f, 1.6f, 0}, {0.75f, 1.6f, 0}, 0.05f, P::kBarkDark, 6);
        // Each panel slopes down and away from the middle. Half its depth is 0.45, which covers
        // 0.37 sideways at 35 degrees, so from centres at ±0.35 the two just cross at the ridge.
        for (float s : {-1.0f, 1.0f})
            well.Color(P::kRoof)
                .Place({0, 2.05f, s * 0.35f}, {s * 35.0f, 0, 0}, {1.8f, 0.07f, 0.9f})
                .Box(glm::vec3(1.0f));
        // The bucket's foot is at 1.1 and its rim at 1.32, where the rope begins; the rope ends at
        // the bar at 1.6.
        well.Color(P::kPlank).Place({0.2f, 1.1f, 0}).Cylinder(0.14f, 0.22f, 8);
        Rod(well, {0.2f, 1.32f, 0}, {0.2f, 1.6f, 0}, 0.01f, P::kBarkDark, 4);
        return well.Build("Well");
    });
}

MeshPtr PropModels::Cart() {
    return Cached("cart", [] {
        MeshBuilder cart;
        cart.Color(P::kPlank).Place({0, 0.7f, 0}).Box({1.6f, 0.12f, 1.0f});
        for (float z : {-0.5f, 0.5f}) cart.Place({0, 0.9f, z}).Box({1.6f, 0.35f, 0.06f});
        for (float x : {-0.8f, 0.8f}) cart.Place({x, 0.9f, 0}).Box({0.06f, 0.35f, 1.0f});
        // The wheels touch the ground because their axis is as high as their radius. The hubs run
        // 0.01 past both wheel faces so that they show on either side.
        for (float z : {-0.56f, 0.56f}) {
            cart.Color(P::kBarkDark)
                .Transform(Between({0, 0.45f, z}, {0, 0.45f, z + 0.08f}))
                .Cylinder(0.45f, 1.0f, 14);
            cart.Color(P::kPlank)
                .Transform(Between({0, 0.45f, z - 0.01f}, {0, 0.45f, z + 0.09f}))
                .Cylinder(0.12f, 1.0f, 8);
        }
        Beam(cart, {0.8f, 0.7f, 0.3f}, {1.8f, 0.35f, 0.3f}, {0.07f, 0.07f}, P::kPlank);
        Beam(cart, {0.8f, 0.7f, -0.3f}, {1.8f, 0.35f, -0.3f}, {0.07f, 0.07f}, P::kPlank);
        // The load is spread over z by i % 3 - 1, giving -0.1, 0, 0.1, -0.1, 0. Its tops at 1.17
        // show over the cart's sides, which end at 1.075.
        for (int i = 0; i < 5; ++i)
            cart.Color(i % 2 ? P::kOrange : P::kRed)
                .Place({-0.5f + 0.25f * i, 1.0f, 0.1f * (i % 3 - 1)})
                .Sphere(0.17f, 10, 6);
        return cart.Build("Cart");
    });
}

MeshPtr PropModels::CropRow(float length, int variant) {
    // The key packs the variant in thousands and the length in whole tenths: variant 1 at 4.25
    // gives 1042. Lengths have to stay under 100 for the variants to keep separate keys.
    return Cached(ModelKey("crops", variant * 1000 + static_cast<int>(length * 10)), [=] {
        MeshBuilder row;
        row.Color(P::kSoil)
            .Place({0, 0.04f, 0}, {}, {length * 0.5f, 0.08f, 0.35f})
            .Sphere(1.0f, 12, 5);
        // A length of 4 gives 6 plants, 0.68 apart from x -1.7 to 1.7, which leaves 0.3 free at
        // each end. The minimum of two keeps plants - 1 from being zero.
        const int plants = std::max(2, static_cast<int>(length / 0.6f));
        for (int i = 0; i < plants; ++i) {
            const float x = -length * 0.5f + 0.3f + (length - 0.6f) * i / (plants - 1);
            if (variant == 0) {  // cabbages
                Foliage(row, {x, 0.2f, 0}, {0.24f, 0.2f, 0.24f}, Tint(P::kLeafLight, 0.8f),
                        Tint(P::kLeafLight, 1.15f), 900 + i, 0.2f, 9, 6);
            } else if (variant == 1) {  // wheat
                // Three stalks per plant, the middle one set forward. The ear spans 0.52 to 0.72
                // above the foot, overlapping the stalk's end at 0.55.
                for (int k = 0; k < 3; ++k) {
                    const glm::vec3 foot{x + 0.12f * (k - 1), 0.05f, 0.08f * (k % 2)};
                    Rod(row, foot, foot + glm::vec3(0, 0.55f, 0), 0.012f, P::kHay, 4);
                    row.Color(Tint(P::kHay, 1.05f))
                        .Place(foot + glm::vec3(0, 0.62f, 0), {}, {0.035f, 0.1f, 0.035f})
                        .Sphere(1.0f, 6, 4);
                }
            } else {  // carrots
                // Any variant other than 0 and 1 ends up here. The leaves fan out from a single
                // point, to the left, upright and to the right.
                for (int k = 0; k < 3; ++k)
                    Leaf(row, {x, 0.05f, 0}, {0.4f * (k - 1), 1.0f, 0.2f * (k % 2)}, 0.3f, 0.05f,
                         0.02f, P::kLeaf);
                row.Color(P::kOrange).Place({x, 0.07f, 0}).Cone(0.06f, 0.08f, 6);
            }
        }
        return row.Build("CropRow");
    });
}

MeshPtr PropModels::Beehive() {
    return Cached("hive", [] {
        MeshBuilder hive;
        hive.Color(P::kPlank).Place({0, 0.2f, 0}).Box({0.6f, 0.4f, 0.6f});
        // The first box starts at 0.40, right on the stand, and the 0.25 step leaves a fine gap
        // between boxes 0.24 tall.
        for (int i = 0; i < 3; ++i)
            hive.Color(i % 2 ? P::kYellow : P::kTrim)
                .Place({0, 0.52f + 0.25f * i, 0})
                .Box({0.56f, 0.24f, 0.56f});
        hive.Color(P::kRoof).Place({0, 1.3f, 0}, {0, 45, 0}).Cone(0.5f, 0.3f, 4);
        hive.Color(P::kBarkDark).Place({0, 0.55f, 0.29f}).Box({0.2f, 0.04f, 0.02f});
        return hive.Build("Beehive");
    });
}

MeshPtr PropModels::Mailbox() {
    return Cached("mailbox", [] {
        MeshBuilder box;
        Beam(box, {0, 0, 0}, {0, 1.0f, 0}, {0.1f, 0.1f}, P::kPlank);
        // The box's underside is at 0.98, just below the top of the post, so the two join without
        // a gap.
        box.Color(P::kBlue).Place({0, 1.1f, 0}).Box({0.26f, 0.24f, 0.45f});
        box.Place({0, 1.22f, 0}, {0, 0, 90}, {1, 1, 1}).Cylinder(0.13f, 0.26f, 10);
        box.Color(P::kRed).Place({0.15f, 1.25f, 0.05f}).Box({0.02f, 0.22f, 0.06f});
        return box.Build("Mailbox");
    });
}

}  // namespace content::art
