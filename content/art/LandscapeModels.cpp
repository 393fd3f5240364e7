/*
 * Makes the surroundings of the scenes: rolling land, ground, farm fields, mountains, clouds and
 * the sky. The public model calls go through Cached with a key made from their arguments, and the
 * matching Build function does the work when a mesh is needed. Height and Tone are the shared
 * base, both functions of world x and z: the land takes its shape and colour from them, the fields
 * follow the same height, and the ground fades into the same tone at its border. Changing either
 * one therefore changes several meshes together.
 */
#include "content/art/LandscapeModels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <memory>

#include "content/WorldContent.h"
#include "content/art/ModelKit.h"
#include "content/art/SceneryPalette.h"
#include "content/art/Sculpt.h"
#include "engine/render/MeshBuilder.h"

namespace content::art {
namespace {

using P = SceneryPalette;

// The land's tone at each scene's middle, scene 1 to 4, side by side along x.
constexpr std::array<glm::vec4, 4> kTones{P::kJungleGrass, P::kMeadow, P::kCampGrass,
                                          P::kFarmGrass};
constexpr float kSpacing = WorldLayout::kSceneSpacing;
// Where the flat floor of the scenes ends and the hills begin, on the far side.
constexpr float kHillsFrom = 17.0f;

// Eases from 0 at `e0` to 1 at `e1` and stays flat outside; a quarter of the way gives about 0.16,
// halfway 0.5. The edges may be given in falling order, which Height and the mountains use to fade
// the other way, but they must differ because their difference is a divisor.
float Smooth(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

glm::vec4 Shade(glm::vec4 c, float k) {
    return glm::vec4(glm::vec3(c) * k, c.a);
}

// Takes the nearest point on each segment in turn and keeps the smallest distance. A path with
// fewer than two points has no segments and returns the huge starting value, so it leaves no mark
// on the ground.
float DistanceToPath(glm::vec2 p, const std::vector<glm::vec2>& path) {
    float best = 1e9f;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const glm::vec2 a = path[i], ab = path[i + 1] - a;
        // The clamp keeps the nearest point on the segment: for (0,0) to (4,0) and the point (5,3)
        // the raw value 1.25 becomes 1, giving a distance of about 3.16. The floor on the divisor
        // handles two equal points, which then act as a single one.
        const float t =
            std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.f, 1.f);
        best = std::min(best, glm::distance(p, a + ab * t));
    }
    return best;
}

glm::vec4 GroundColor(const GroundLook& look, glm::vec2 p) {
    const glm::vec3 q{p.x, 0.0f, p.y};
    // `patchShare` is a threshold on the noise, so a higher value leaves fewer patches.
    glm::vec4 c = glm::mix(look.grass, look.patches,
                           Smooth(look.patchShare, look.patchShare + 0.07f, Noise2(q * 0.16f)));
    c = glm::mix(c, look.speckle, Smooth(0.62f, 0.8f, Noise(q * 0.9f + glm::vec3(5.0f))) * 0.6f);
    float trodden = 0.0f;
    for (const auto& path : look.paths) {
        const float wobble = (Noise(q * 0.5f) - 0.5f) * 0.6f;
        // Taking the maximum, here and for clearings, stops overlaps from adding up where paths
        // cross. Without the wobble, a path 2 wide is fully worn out to 0.85 from its middle line
        // and gone at 1.2.
        trodden = std::max(
            trodden, 1.0f - Smooth(look.pathWidth * 0.5f - 0.15f, look.pathWidth * 0.5f + 0.2f,
                                   DistanceToPath(p, path) + wobble));
    }
    for (const auto& clearing : look.clearings) {
        const float wobble = (Noise(q * 0.7f) - 0.5f) * 0.8f;
        trodden = std::max(trodden, 1.0f - Smooth(clearing.radius - 0.25f, clearing.radius + 0.15f,
                                                  glm::distance(p, clearing.centre) + wobble));
    }
    // Even fully worn ground keeps a tenth of the grass colour beneath it.
    return glm::mix(c, look.path, trodden * 0.9f);
}

glm::vec4 CloudShade(glm::vec3 p) {
    return glm::mix(P::kCloudShade, P::kCloud, Smooth(-0.2f, 0.6f, p.y));
}

}  // namespace

float LandscapeModels::Height(float x, float z) {
    const glm::vec3 q{x * 0.035f, 0.0f, z * 0.035f};
    // Zero up to z 17 and full from z 45, so hills cannot reach into the scenes' floor.
    const float rise = Smooth(kHillsFrom, kHillsFrom + 28.0f, z);
    const float rolling = 2.0f + 7.0f * Noise2(q);
    const float far = Smooth(55.0f, 140.0f, z) * 9.0f * Noise(q * 0.6f + glm::vec3(3.0f));
    const float behind = Smooth(-34.0f, -60.0f, z) * 6.0f;  // out of sight behind the cameras
    // On the floor both other terms are zero, which leaves the land at -0.05, just under the
    // height of 0 at which scene pieces are placed.
    return rise * (rolling + far) + behind - 0.05f;
}

glm::vec4 LandscapeModels::Tone(float x, float z) {
    const float u = std::clamp(x / kSpacing, 0.0f, 3.0f);
    // Capped at 2 so that `i + 1` stays inside the four tones. At the far end u is 3, i is 2 and
    // the blend is 1, which gives the last tone exactly.
    const int i = std::min(static_cast<int>(u), 2);
    // The tone holds steady within a quarter of the spacing around each scene and changes only
    // between them: u of 1.5 is an even mix of the second and third.
    const float k = Smooth(0.25f, 0.75f, u - static_cast<float>(i));
    glm::vec4 c = glm::mix(kTones[i], kTones[i + 1], k);
    const float patch = Noise2(glm::vec3(x, 0, z) * 0.05f);
    c = Shade(c, 0.9f + 0.2f * patch);
    return c;
}

engine::MeshPtr LandscapeModels::SkyDome(glm::vec3 centre, float radius) {
    return Cached(ModelKey("sky", static_cast<int>(radius), glm::vec4(centre, 0.0f)),
                  [=] { return BuildSkyDome(centre, radius); });
}

engine::MeshPtr LandscapeModels::BuildSkyDome(glm::vec3 centre, float radius) {
    // Rings crowd near the horizon, where the camera sees the sky.
    static constexpr std::array<float, 12> kElevations{-30, -4, 0,  1.5f, 3,  5,
                                                       8,   12, 20, 35,   60, 90};
    constexpr int kSegments = 40;
    engine::Mesh mesh;
    for (float e : kElevations) {
        const float a = glm::radians(e);
        // The power below 1 makes the colour change quickly near the horizon: 20 degrees is under
        // a quarter of the way up but already gives about 0.51. Rings below the horizon are raised
        // to 0 first, as a negative base has no real result here.
        const float k = Smooth(0.0f, 1.0f, std::pow(std::max(e, 0.0f) / 90.0f, 0.45f));
        const glm::vec4 low = glm::mix(P::kHorizon, P::kSkyLow, Smooth(0.0f, 9.0f, e));
        const glm::vec4 color = glm::mix(low, P::kSkyHigh, Smooth(0.15f, 1.0f, k));
        // Each ring has 41 vertices, the last repeating the first position, so the index loop can
        // close the circle without wrapping. The row length below must match this count.
        for (int s = 0; s <= kSegments; ++s) {
            const float t = glm::two_pi<float>() * static_cast<float>(s) / kSegments;
            const glm::vec3 dir{std::cos(a) * std::sin(t), std::sin(a), std::cos(a) * std::cos(t)};
            mesh.positions.push_back(centre + dir * radius);
            mesh.normals.push_back(-dir);
            mesh.colors.push_back(color);
        }
    }
    const auto row = static_cast<std::uint32_t>(kSegments + 1);
    for (std::uint32_t r = 0; r + 1 < kElevations.size(); ++r)
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(kSegments); ++s) {
            const std::uint32_t a = r * row + s;
            // Wound to face the middle: the dome is seen from inside.
            mesh.indices.insert(mesh.indices.end(),
                                {a, a + 1, a + row + 1, a, a + row + 1, a + row});
        }
    return std::make_shared<engine::Mesh>(std::move(mesh));
}

engine::MeshPtr LandscapeModels::Cloud(int variant) {
    return Cached(ModelKey("cloud", variant), [=] { return BuildCloud(variant); });
}

engine::MeshPtr LandscapeModels::BuildCloud(int variant) {
    engine::MeshBuilder cloud;
    // Gives 4, 5 or 6 puffs for variants from 0 upward; the spacing below divides by one less than
    // this number.
    const int puffs = 4 + variant % 3;
    for (int i = 0; i < puffs; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(puffs - 1) - 0.5f;
        // Middle puffs are the largest: before the random part of the size the centre gets 5.8 and
        // the two ends 3.72.
        const float r = 3.2f + 2.6f * (1.0f - std::abs(u) * 1.6f) + 1.2f * Hash(variant, i);
        // Multiplying by 11 keeps the seeds of different variants apart, since a cloud has at most
        // six puffs.
        engine::Mesh puff = Lumpy(0.08f, 1.3f, variant * 11 + i, 10, 7);
        for (std::size_t v = 0; v < puff.positions.size(); ++v) {
            // Flat underneath, like a real heap of cloud.
            puff.positions[v].y = std::max(puff.positions[v].y, -0.35f);
            // Shaded after flattening, from the puff's own unsized coordinates, so the flat
            // underside at -0.35 gets the full shade colour whatever the puff's size.
            puff.colors.push_back(CloudShade(puff.positions[v]));
        }
        cloud
            .Place({u * 20.0f, r * 0.35f + 1.4f * Hash(i, variant, 3), 0.0f}, {},
                   glm::vec3(r, r * 0.75f, r * 0.8f))
            .Add(puff);
    }
    return cloud.Build("Cloud");
}

engine::MeshPtr LandscapeModels::Mountains() {
    return Cached("mountains", BuildMountains);
}

engine::MeshPtr LandscapeModels::BuildMountains() {
    HeightField range;
    range.min = {-260.0f, 190.0f};
    range.max = {380.0f, 300.0f};
    range.cells = {96, 14};
    range.height = [](float x, float z) {
        // Folds the noise so that 0.5 becomes the crest at 1 while 0 and 1 drop to 0. Only x is
        // sampled, so a crest keeps its place through the depth of the range; squaring it later
        // narrows the peaks.
        const float ridge = 1.0f - std::abs(Noise(glm::vec3(x * 0.012f, 0, 1.7f)) * 2.0f - 1.0f);
        const float bumps = Noise2(glm::vec3(x * 0.03f, 0, z * 0.03f));
        // Rises from z 190 to 240 and falls from 255 to 300. At both edges it is zero, and the 4
        // subtracted below then sinks the borders under the ground.
        const float across = Smooth(190.0f, 240.0f, z) * Smooth(300.0f, 255.0f, z);
        return across * (10.0f + 26.0f * ridge * ridge + 10.0f * bumps) - 4.0f;
    };
    range.color = [](float, float, float y) {
        const glm::vec4 foot = glm::mix(P::kLeaf, P::kHaze, 0.72f);
        const glm::vec4 rock = glm::mix(glm::vec4(0.56f, 0.58f, 0.74f, 1), P::kHaze, 0.45f);
        const glm::vec4 c = glm::mix(foot, rock, Smooth(4.0f, 18.0f, y));
        return glm::mix(c, glm::vec4(0.97f, 0.98f, 1.0f, 1.0f), Smooth(27.0f, 31.0f, y));
    };
    auto mesh = std::make_shared<engine::Mesh>(Facets(Terrain(range)));
    mesh->name = "Mountains";
    return mesh;
}

engine::MeshPtr LandscapeModels::Land() {
    return Cached("land", BuildLand);
}

engine::MeshPtr LandscapeModels::BuildLand() {
    HeightField land;
    land.min = {-140.0f, -90.0f};
    land.max = {260.0f, 200.0f};
    land.cells = {100, 72};
    land.height = Height;
    land.color = [](float x, float z, float y) {
        glm::vec4 c = Tone(x, z);
        // The two halves multiply, so dry grass never exceeds a quarter of the colour, reached at
        // height 12 and above.
        c = glm::mix(c, glm::mix(c, P::kDryGrass, 0.5f), Smooth(3.0f, 12.0f, y) * 0.5f);
        return glm::mix(c, P::kHaze, Smooth(30.0f, 190.0f, z) * 0.55f);
    };
    auto mesh = std::make_shared<engine::Mesh>(Terrain(land));
    mesh->name = "Land";
    return mesh;
}

engine::MeshPtr LandscapeModels::Patchwork(glm::vec3 sceneCentre, glm::vec2 min, glm::vec2 max) {
    return Cached(ModelKey("patchwork", static_cast<int>(sceneCentre.x), glm::vec4(min, max)),
                  [=] { return BuildPatchwork(sceneCentre, min, max); });
}

engine::MeshPtr LandscapeModels::BuildPatchwork(glm::vec3 sceneCentre, glm::vec2 min,
                                                glm::vec2 max) {
    static constexpr std::array<glm::vec4, 5> kCrops{
        P::kHay, P::kLeafLight, P::kSoil, P::kFarmGrass, glm::vec4(0.80f, 0.86f, 0.40f, 1.0f)};
    HeightField fields;
    fields.min = min;
    fields.max = max;
    fields.cells = glm::ivec2(glm::max((max - min) * 1.6f, glm::vec2(1.0f)));
    fields.height = [sceneCentre](float x, float z) {
        // The fields are built in scene coordinates, so the centre is added before asking for the
        // height. The extra 0.08 lifts them off the land, which follows the same function.
        return Height(sceneCentre.x + x, sceneCentre.z + z) + 0.08f;
    };
    fields.color = [min, max](float x, float z, float) {
        // Fields about 7 by 5 metres, their edges wandering a little.
        const float u = (x - min.x) / 7.0f + 0.25f * Noise(glm::vec3(x, 0, z) * 0.2f);
        const float v = (z - min.y) / 5.0f + 0.25f * Noise(glm::vec3(z, 0, x) * 0.2f);
        const int i = static_cast<int>(std::floor(u)), j = static_cast<int>(std::floor(v));
        // The hash of the cell numbers gives a field one crop across its whole area. The remainder
        // keeps the index valid if the hash should come out as exactly 1.
        const glm::vec4 crop =
            kCrops[static_cast<std::size_t>(Hash(i, j, 5) * kCrops.size()) % kCrops.size()];
        const float furrows = 0.92f + 0.08f * std::sin(z * 5.0f);
        // Distance to the nearer field edge as a fraction of the field: u of 2.9 gives 0.1.
        const float du = std::min(u - std::floor(u), std::ceil(u) - u);
        const float dv = std::min(v - std::floor(v), std::ceil(v) - v);
        // Fields are 7 by 5, so `du` is rescaled to fifths to give hedges equal width on all
        // sides: 0.1 of 7 is 0.7 units, or 0.14. The hedge is solid to 0.1 units from the edge and
        // gone at 0.35.
        const float hedge = 1.0f - Smooth(0.02f, 0.07f, std::min(du * 7.0f / 5.0f, dv));
        glm::vec4 c = glm::mix(Shade(crop, furrows), P::kLeafDeep, hedge * 0.9f);
        // Faded toward the edges of the patch, so it melts into the land.
        const float edge = std::min({x - min.x, max.x - x, z - min.y, max.y - z});
        c.a = 1.0f;
        return glm::mix(Tone(x, z), c, Smooth(0.0f, 3.0f, edge));
    };
    auto mesh = std::make_shared<engine::Mesh>(Terrain(fields));
    mesh->name = "Patchwork";
    return mesh;
}

engine::MeshPtr LandscapeModels::Ground(const GroundLook& look, float size, glm::vec3 sceneCentre) {
    // One ground per place: its look belongs to the scene standing there.
    return Cached(ModelKey("ground", static_cast<int>(size), glm::vec4(sceneCentre, 0.0f)),
                  [&] { return BuildGround(look, size, sceneCentre); });
}

engine::MeshPtr LandscapeModels::BuildGround(const GroundLook& look, float size,
                                             glm::vec3 sceneCentre) {
    HeightField ground;
    ground.min = glm::vec2(-size * 0.5f);
    ground.max = glm::vec2(size * 0.5f);
    // One and a half cells per unit, so a size of 40 gives 60 cells each way; the colours are
    // worked out per point, and paths need this density to show.
    ground.cells = glm::ivec2(static_cast<int>(size * 1.5f));
    ground.color = [&look, size, sceneCentre](float x, float z, float) {
        // Distance to the nearest side of the square. The outer 4 units blend into the land's
        // tone, looked up in world coordinates, so the border of the ground does not show as a
        // line.
        const float edge = size * 0.5f - std::max(std::abs(x), std::abs(z));
        const glm::vec4 land = Tone(sceneCentre.x + x, sceneCentre.z + z);
        return glm::mix(land, GroundColor(look, {x, z}), Smooth(0.0f, 4.0f, edge));
    };
    auto mesh = std::make_shared<engine::Mesh>(Terrain(ground));
    mesh->name = "Ground";
    return mesh;
}

}  // namespace content::art
