/*
 * Builds the small icon meshes by stacking coloured primitives in a MeshBuilder and naming the
 * result. Colour is carried along as builder state: a shape takes the last colour set before it,
 * so the order of calls matters and helpers such as Star draw in whatever colour the caller chose.
 * Coin, Paw and Hand add their parts to a builder they are handed, which lets the gift tag reuse
 * the coin and the paw. Gem instead writes its triangles into a bare mesh, which callers then add
 * to a builder. The functions after the unnamed namespace are the entry points and do little more
 * than forward to these helpers.
 */
#include "content/art/IconModels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <vector>

#include "content/art/ArtShapes.h"
#include "engine/render/MeshBuilder.h"

namespace content::art {

namespace {

using engine::MeshBuilder;

constexpr glm::vec4 kGold{1.0f, 0.80f, 0.24f, 1.0f};
constexpr glm::vec4 kGoldDeep{0.94f, 0.62f, 0.14f, 1.0f};
constexpr glm::vec4 kGoldLight{1.0f, 0.90f, 0.45f, 1.0f};
constexpr glm::vec4 kShine{1.0f, 0.98f, 0.80f, 1.0f};
constexpr glm::vec4 kGemBlue{0.30f, 0.72f, 1.0f, 1.0f};
constexpr glm::vec4 kGemPale{0.62f, 0.90f, 1.0f, 1.0f};
constexpr glm::vec4 kGemDeep{0.18f, 0.50f, 0.92f, 1.0f};
constexpr glm::vec4 kTag{1.0f, 0.98f, 0.94f, 1.0f};
constexpr glm::vec4 kSteel{0.74f, 0.78f, 0.84f, 1.0f};
constexpr glm::vec4 kSteelDark{0.52f, 0.56f, 0.64f, 1.0f};
constexpr glm::vec4 kInk{0.26f, 0.20f, 0.22f, 1.0f};

// A five-pointed star of flat rays lying in the x-y plane at depth z, facing +z.
void Star(MeshBuilder& m, glm::vec3 centre, float radius, float thickness) {
    // The rays turn about z by 0, 72, 144, 216 and 288 degrees, so the first one stays unrotated.
    for (int k = 0; k < 5; ++k) {
        const float a = 72.0f * static_cast<float>(k);
        // A ray's base radius is 0.3 of the star's, so this z scale brings its half-depth to
        // exactly `thickness`. For radius 0.275 and thickness 0.04 the base is 0.0825 and the
        // scale about 0.48. The radius must not be zero, as it is a divisor.
        m.Place(centre, {0, 0, a}, {1.0f, 1.0f, thickness / (0.3f * radius)})
            .Cone(0.3f * radius, radius, 4);
    }
    // Fills the middle where the rays meet. It is slightly wider than their bases, 0.32 against
    // 0.3, and is flattened to the same half-depth.
    m.Place(centre, {}, {1.0f, 1.0f, thickness / (0.32f * radius)}).Sphere(0.32f * radius, 10, 6);
}

// A coin standing face to +z, `radius` wide, centred on `centre`.
void Coin(MeshBuilder& m, glm::vec3 centre, float radius) {
    const float depth = 0.24f * radius;
    // The quarter turn about x lays the cylinder's axis along z. Starting half a depth behind the
    // centre keeps the coin centred: radius 0.5 gives a depth of 0.12 and a start at z -0.06.
    m.Color(kGoldDeep)
        .Place(centre - glm::vec3(0, 0, depth / 2), {90, 0, 0})
        .Cylinder(radius, depth, 28);
    // The inlay starts 0.01 radius inside the disc, so no gap shows, and its 0.05 thickness leaves
    // it 0.04 proud. The star below is centred at that same height, so both offsets must change
    // together.
    m.Color(kGold)
        .Place(centre + glm::vec3(0, 0, depth / 2 - 0.01f * radius), {90, 0, 0})
        .Cylinder(0.8f * radius, 0.05f * radius, 28);
    m.Color(kGoldLight);
    Star(m, centre + glm::vec3(0, 0, depth / 2 + 0.04f * radius), 0.55f * radius, 0.08f * radius);
}

// A cut gem: a ring of facets up to a flat table, and a point below; its facets alternate in
// tone so it sparkles.
engine::Mesh Gem(float radius) {
    constexpr int kSides = 8;
    engine::Mesh mesh;
    auto tri = [&](glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec4 color) {
        // The normal comes from the corner order, so corners must run counter-clockwise seen from
        // outside; swapping two would turn the facet's normal inward.
        const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
        for (glm::vec3 p : {a, b, c}) {
            mesh.indices.push_back(static_cast<std::uint32_t>(mesh.positions.size()));
            // Scaling happens after the normal is taken from the unit-sized shape, so the radius
            // does not affect the normals.
            mesh.positions.push_back(p * radius);
            mesh.normals.push_back(n);
            mesh.colors.push_back(color);
        }
    };
    // The index is a float, so the division is not an integer one. Index 8 gives a full turn and
    // lands back on index 0, which closes the ring without wrapping.
    auto ring = [](float r, float y, float i) {
        const float a = glm::two_pi<float>() * i / kSides;
        return glm::vec3(r * std::sin(a), y, r * std::cos(a));
    };
    // The top shares the height 0.42 with the inner ring, which is what makes the table flat.
    const glm::vec3 top{0, 0.42f, 0}, point{0, -0.9f, 0};
    for (int i = 0; i < kSides; ++i) {
        const float f = static_cast<float>(i);
        const glm::vec3 g0 = ring(1.0f, 0.0f, f), g1 = ring(1.0f, 0.0f, f + 1);
        const glm::vec3 t0 = ring(0.62f, 0.42f, f), t1 = ring(0.62f, 0.42f, f + 1);
        const glm::vec4 tone = i % 2 ? kGemBlue : kGemPale;
        // This triangle and the next split one sloping side. They take opposite tones, and the
        // pair swaps from side to side: pale then blue for even sides, blue then pale for odd
        // ones.
        tri(g0, g1, t1, tone);
        tri(g0, t1, t0, i % 2 ? kGemPale : kGemBlue);
        tri(t0, t1, top, kGemPale);
        // The girdle corners are passed in reverse here, since this facet faces downward and would
        // otherwise get an inward normal.
        tri(g1, g0, point, i % 2 ? kGemDeep : kGemBlue);
    }
    return mesh;
}

// A paw print on a surface facing +z: a big pad and four toes.
void Paw(MeshBuilder& m, glm::vec3 centre, float size, glm::vec4 color) {
    m.Color(color);
    Ellipsoid(m, centre + glm::vec3(0, -0.18f, 0) * size, glm::vec3(0.36f, 0.3f, 0.1f) * size);
    // Toe offsets are fractions of `size`, mirrored in x with the outer pair lower. At size 0.3
    // the outer toes sit 0.126 to each side.
    const std::array<glm::vec2, 4> toes{
        {{-0.42f, 0.18f}, {-0.15f, 0.42f}, {0.15f, 0.42f}, {0.42f, 0.18f}}};
    for (glm::vec2 t : toes)
        Ellipsoid(m, centre + glm::vec3(t.x, t.y, 0) * size, glm::vec3(0.14f, 0.17f, 0.08f) * size);
}

struct GiftLook {
    glm::vec4 box, shade, ribbon;
};

// Any type other than 0 and 1 takes the last set, matching the final branch in Gift that draws the
// paw.
GiftLook GiftColours(int giftType) {
    switch (giftType) {
        case 0:
            return {{1.0f, 0.78f, 0.26f, 1}, {0.94f, 0.64f, 0.18f, 1}, {0.90f, 0.30f, 0.30f, 1}};
        case 1:
            return {{0.42f, 0.66f, 0.98f, 1}, {0.30f, 0.52f, 0.90f, 1}, {1.0f, 0.84f, 0.30f, 1}};
        default:
            return {{0.98f, 0.56f, 0.70f, 1}, {0.90f, 0.42f, 0.58f, 1}, {0.62f, 0.42f, 0.86f, 1}};
    }
}

// A box with a lid, a ribbon crossing it and a bow on top; a round tag on its front shows
// what is inside.
engine::MeshPtr Gift(int giftType) {
    const GiftLook look = GiftColours(giftType);
    MeshBuilder m;
    m.Color(look.box).Place({0, 0.3f, 0}).Box({0.8f, 0.6f, 0.8f});
    m.Color(look.shade).Place({0, 0.68f, 0}).Box({0.9f, 0.18f, 0.9f});
    m.Color(look.ribbon);
    // The bands are 0.82 long against the box's 0.8, so they stand 0.01 proud on each side; equal
    // sizes would put two faces in one plane. The lid's bands do the same with 0.92 against 0.9.
    m.Place({0, 0.38f, 0}).Box({0.16f, 0.78f, 0.82f});
    m.Place({0, 0.38f, 0}).Box({0.82f, 0.78f, 0.16f});
    m.Place({0, 0.68f, 0}).Box({0.18f, 0.2f, 0.92f});
    m.Place({0, 0.68f, 0}).Box({0.92f, 0.2f, 0.18f});
    // The sign mirrors both the offset and the tilt, giving the two loops and two tails of the
    // bow.
    for (float side : {-1.0f, 1.0f}) {
        Ellipsoid(m, {side * 0.17f, 0.88f, 0}, {0.19f, 0.11f, 0.09f}, {0, 0, side * 28.0f}, 14, 8);
        Ellipsoid(m, {side * 0.1f, 0.78f, 0.1f}, {0.05f, 0.12f, 0.04f}, {20, 0, side * 35.0f}, 8,
                  5);
    }
    m.Place({0, 0.82f, 0}).Sphere(0.08f, 12, 8);
    // The tag starts at z 0.41, the front of the ribbon, and is 0.03 thick, so its face is at
    // 0.44. The emblems are placed from 0.45 onward to stay in front of it.
    m.Color(kTag).Place({0, 0.32f, 0.41f}, {90, 0, 0}).Cylinder(0.25f, 0.03f, 24);
    const glm::vec3 face{0, 0.32f, 0.45f};
    if (giftType == 0) {
        Coin(m, face + glm::vec3(0, 0, 0.02f), 0.18f);
    } else if (giftType == 1) {
        m.Color(glm::vec4(1.0f)).Place(face + glm::vec3(0, 0.06f, 0.05f)).Add(Gem(0.17f));
    } else {
        Paw(m, face + glm::vec3(0, 0.01f, 0.01f), 0.3f, look.shade);
    }
    return m.Build("gift." + std::to_string(giftType));
}

// A can of soft steel with ribs, a lid and a handle.
engine::MeshPtr Trash() {
    MeshBuilder m;
    m.Color(kSteel).Place({0, -0.4f, 0}).Add(Frustum(0.3f, 0.36f, 0.72f, 20));
    m.Color(kSteelDark);
    for (int i = 0; i < 5; ++i) {
        const float x = -0.2f + 0.1f * static_cast<float>(i);
        // Puts the rib on a circle of radius 0.33, taking the positive root so that ribs appear
        // only on the front. At x 0.2 this gives z of about 0.26. An x beyond 0.33 would take the
        // root of a negative number.
        const float z = std::sqrt(0.33f * 0.33f - x * x);
        // The lower end is pulled in to 0.92 of the upper one so the rib leans with the widening
        // can.
        Capsule(m, {x * 0.92f, -0.28f, z * 0.92f}, {x, 0.2f, z}, 0.022f, 8);
    }
    // The lid begins at 0.32, where the can that starts at -0.4 and is 0.72 tall ends.
    m.Color(kSteel).Place({0, 0.32f, 0}).Cylinder(0.4f, 0.07f, 24);
    m.Color(kSteelDark).Place({0, 0.3f, 0}).Cylinder(0.41f, 0.025f, 24);
    m.Color(kSteelDark);
    Capsule(m, {-0.12f, 0.42f, 0}, {-0.12f, 0.48f, 0}, 0.03f, 8);
    Capsule(m, {0.12f, 0.42f, 0}, {0.12f, 0.48f, 0}, 0.03f, 8);
    Capsule(m, {-0.12f, 0.5f, 0}, {0.12f, 0.5f, 0}, 0.035f, 8);
    return m.Build("trash");
}

// A golden padlock with a steel shackle and a keyhole.
engine::MeshPtr Lock() {
    MeshBuilder m;
    m.Color(kSteel);
    std::vector<glm::vec3> arc;
    // Seventeen points, both ends included, trace a half circle from left to right: step 0 is
    // (-0.22, 0.12), step 8 the top at (0, 0.36), step 16 is (0.22, 0.12).
    for (int i = 0; i <= 16; ++i) {
        const float a = glm::pi<float>() * static_cast<float>(i) / 16.0f;
        arc.push_back({-0.22f * std::cos(a), 0.12f + 0.24f * std::sin(a), 0});
    }
    // Straight legs are added at both ends, the left one in front so the points stay in order
    // along the curve. They end at y 0, inside the body, whose top is at 0.09.
    arc.insert(arc.begin(), glm::vec3(-0.22f, 0.0f, 0));
    arc.push_back({0.22f, 0.0f, 0});
    Beads(m, Curve(arc, 40), 0.06f, 0.06f, kSteel, kSteel);
    m.Color(kGoldDeep).Place({0, -0.16f, 0}).Box({0.68f, 0.5f, 0.26f});
    m.Color(kGold).Place({0, -0.16f, 0.13f}).Box({0.58f, 0.4f, 0.02f});
    m.Color(kInk).Place({0, -0.1f, 0.14f}, {90, 0, 0}).Cylinder(0.065f, 0.02f, 14);
    m.Place({0, -0.2f, 0.145f}).Box({0.05f, 0.16f, 0.02f});
    return m.Build("lock");
}

// A pointing hand in a round glove: the index finger up, the others curled, the thumb aside.
void Hand(MeshBuilder& m, glm::vec4 glove, glm::vec4 cuff) {
    m.Color(glove);
    Ellipsoid(m, {0, -0.08f, 0}, {0.26f, 0.26f, 0.17f}, {}, 16, 10);
    Capsule(m, {-0.06f, 0.1f, 0.04f}, {-0.06f, 0.46f, 0.04f}, 0.085f, 14);
    // The curled fingers step outward and down: x 0.05, 0.15, 0.25 with y 0.08, 0.04, 0.
    for (int i = 0; i < 3; ++i) {
        const float x = 0.05f + 0.1f * static_cast<float>(i);
        m.Place({x, 0.08f - 0.04f * static_cast<float>(i), 0.1f}).Sphere(0.085f, 12, 8);
    }
    Capsule(m, {-0.18f, -0.1f, 0.06f}, {-0.3f, 0.04f, 0.1f}, 0.075f, 12);
    m.Color(cuff).Place({0, -0.4f, 0}).Cylinder(0.2f, 0.12f, 18);
    m.Color(kInk);
    for (float x : {0.0f, 0.1f}) Capsule(m, {x, -0.05f, 0.16f}, {x, -0.12f, 0.16f}, 0.012f, 6);
}

engine::MeshPtr AutoClick(bool on) {
    MeshBuilder m;
    if (on) {
        Hand(m, {1.0f, 0.98f, 0.94f, 1}, {1.0f, 0.78f, 0.24f, 1});
        // Sparks round the fingertip: it is tapping.
        m.Color({1.0f, 0.80f, 0.22f, 1});
        for (float a : {-55.0f, 0.0f, 55.0f}) {
            // Angles are measured from straight up, hence sine for x and cosine for y. The sparks
            // start from a point just above the index finger's end in Hand, so moving that finger
            // means moving this point too. At angle 0 the spark runs from y 0.62 to 0.74.
            const float r = glm::radians(a);
            const glm::vec3 dir{std::sin(r), std::cos(r), 0};
            Capsule(m, glm::vec3(-0.06f, 0.5f, 0.04f) + dir * 0.12f,
                    glm::vec3(-0.06f, 0.5f, 0.04f) + dir * 0.24f, 0.03f, 8);
        }
    } else {
        Hand(m, {0.74f, 0.74f, 0.78f, 1}, {0.56f, 0.56f, 0.62f, 1});
    }
    return m.Build(on ? "autoclick.on" : "autoclick.off");
}

}  // namespace

engine::MeshPtr CoinModel() {
    MeshBuilder m;
    Coin(m, {0, 0, 0}, 0.5f);
    return m.Build("coin");
}

engine::MeshPtr GemModel() {
    MeshBuilder m;
    m.Place({0, 0.24f, 0}).Add(Gem(0.5f));
    return m.Build("gem");
}

engine::MeshPtr GiftModel(int giftType) {
    // Clamping comes before the call because the type also goes into the mesh name: -1 builds
    // gift.0 and 7 builds gift.2.
    return Gift(std::clamp(giftType, 0, 2));
}

engine::MeshPtr TrashModel() {
    return Trash();
}

engine::MeshPtr LockModel() {
    return Lock();
}

engine::MeshPtr AutoClickModel(bool on) {
    return AutoClick(on);
}

}  // namespace content::art
