/*
 * Models a scene's scenery in code: trees, plants, stones, wood and ponds, put together from
 * simple shapes and kept once built. A variant number feeds Hash, Rand and the shape helpers, so
 * it decides sizes, turns and counts. Variant, colour or size also go into the cache key wherever
 * they alter the mesh, and a new parameter that changes the shape must join the key, or two looks
 * would share one mesh. Trees pass through CachedTree and come out as a trunk, a crown modelled
 * about its own origin, and the point where that crown sits. The other models are single meshes
 * from Cached. Ground is at y = 0, and many feet are sunk slightly below it.
 */
#include "content/art/SceneryModels.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <future>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <memory>
#include <mutex>
#include <string>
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

// Points spread over the upper part of a blob, for fruit and flowers.
std::vector<glm::vec3> Dots(int seed, int count, glm::vec3 centre, glm::vec3 radii) {
    // The turn is spread by slices of 1/count, shifted within the circle by Hash, so dots do not
    // bunch on one side as free random angles could. The elevation runs from -10 to 55 degrees,
    // which leaves the underside bare. The factor 0.97 puts each centre just inside the ellipsoid,
    // so a small sphere there is half sunk and stays attached. A count of zero gives an empty
    // list.
    std::vector<glm::vec3> dots;
    for (int i = 0; i < count; ++i) {
        const float a = glm::two_pi<float>() * (static_cast<float>(i) + Hash(seed, i)) / count;
        const float e = glm::radians(Rand(seed, i + 50, -10.0f, 55.0f));
        const glm::vec3 dir{std::cos(e) * std::sin(a), std::sin(e), std::cos(e) * std::cos(a)};
        dots.push_back(centre + dir * radii * 0.97f);
    }
    return dots;
}

// Each lambda passed as `build` has its own type, so each tree kind gets its own instance of this
// function, with its own mutex and map. The returned reference points into the future's shared
// state; the map keeps a copy of that future and erases nothing, so the reference outlives the
// call. A build must not ask for its own kind and variant, as it would wait for itself.
template <class Build>
const TreeModel& CachedTree(const char* kind, int variant, Build build) {
    // As the meshes' cache: the first thread to ask makes the tree, others asking meanwhile wait.
    static std::mutex guard;
    static std::map<std::string, std::shared_future<TreeModel>> cache;
    std::promise<TreeModel> making;
    std::shared_future<TreeModel> made;
    // Only the thread whose try_emplace added the entry sets this, so the promise that is
    // fulfilled is the one whose future is in the map. In the other threads the local promise goes
    // unused.
    bool ours = false;
    {
        const std::lock_guard<std::mutex> lock(guard);
        auto [it, added] = cache.try_emplace(ModelKey(kind, variant));
        if (added) {
            it->second = making.get_future().share();
            ours = true;
        }
        // The future is copied while the lock is held, since the map may be changed by another
        // thread as soon as it is released.
        made = it->second;
    }
    // The tree is built after the lock is released, so a slow build holds up those who want this
    // same variant but not requests for another one.
    if (ours) making.set_value(build(variant));
    return made.get();
}

// A polar patch lying flat: rings at fractions of an irregular outline, each with its height and
// colour, from the middle out.
struct Ring {
    // Multiplies the patch's radius and may exceed 1: a pond's bank reaches 1.38. A first ring at
    // 0 falls together with the middle point.
    float fraction;
    float height;
    glm::vec4 color;
};

// Makes rings.size() * segments vertices, ring after ring, and one more for the middle. `stretch`
// scales z alone, turning the circle into an oval. There must be at least one ring, because the
// middle takes its height and colour from the first.
Mesh PolarPatch(float radius, float stretch, int seed, const std::vector<Ring>& rings,
                int segments = 28) {
    Mesh mesh;
    const auto row = static_cast<std::uint32_t>(segments);
    for (const Ring& ring : rings)
        for (int s = 0; s < segments; ++s) {
            const float a = glm::two_pi<float>() * static_cast<float>(s) / segments;
            const glm::vec3 dir{std::sin(a), 0.0f, std::cos(a)};
            // The wobble depends on direction and seed but not on the ring, so all rings bulge
            // together and cannot cross. Two patches with the same seed, radius and stretch also
            // get matching outlines, which is how a pond's water fits its shore. Sampling by
            // direction rather than by index makes the outline close without a step.
            const float wobble = 1.0f + 0.28f * (Noise(dir * 1.3f + glm::vec3(seed * 3.1f)) - 0.5f);
            const float r = radius * ring.fraction * wobble;
            mesh.positions.emplace_back(dir.x * r, ring.height, dir.z * r * stretch);
            // A placeholder that keeps the arrays the same length; RecalculateNormals works out
            // the real slopes once the triangles exist.
            mesh.normals.emplace_back(0, 1, 0);
            mesh.colors.push_back(ring.color);
        }
    for (std::uint32_t r = 0; r + 1 < rings.size(); ++r)
        for (std::uint32_t s = 0; s < row; ++s) {
            // The modulo joins the last point of a ring to its first. With 28 segments, ring 2 and
            // s = 27 give a = 83 and b = 56. The corners run so that the triangles face up, as do
            // those of the fan below; swapping two of them would turn the face to the ground.
            const std::uint32_t a = r * row + s, b = r * row + (s + 1) % row;
            mesh.indices.insert(mesh.indices.end(), {a, a + row, b + row, a, b + row, b});
        }
    // The middle, closed by a fan.
    const auto centre = static_cast<std::uint32_t>(mesh.positions.size());
    mesh.positions.emplace_back(0.0f, rings.front().height, 0.0f);
    mesh.normals.emplace_back(0, 1, 0);
    mesh.colors.push_back(rings.front().color);
    for (std::uint32_t s = 0; s < row; ++s)
        mesh.indices.insert(mesh.indices.end(), {centre, s, (s + 1) % row});
    mesh.RecalculateNormals();
    return mesh;
}

}  // namespace

// ---- trees ---------------------------------------------------------------------------------

const TreeModel& SceneryModels::JungleTree(int variant) {
    return CachedTree("jungle", variant, [](int v) {
        // Three heights take turns: 5.0, 5.7 and 6.4 for v % 3 of 0, 1 and 2.
        const float h = 5.0f + 0.7f * static_cast<float>(v % 3);
        Mesh trunk = Trunk(h, 0.34f, 2.0f, v, P::kBark);
        MeshBuilder roots;
        roots.Add(trunk);
        // Four buttress roots, one to each quarter turn, start 0.7 up near the trunk's axis and
        // run outward and down. The shift from Hash keeps them from forming an exact cross.
        for (int i = 0; i < 4; ++i) {
            const float a = glm::radians(45.0f + 90.0f * i + 20.0f * Hash(v, i));
            const glm::vec3 dir{std::sin(a), 0.0f, std::cos(a)};
            Leaf(roots, dir * 0.15f + glm::vec3(0, 0.7f, 0), dir + glm::vec3(0, -1.1f, 0), 1.1f,
                 0.09f, 0.3f, Tint(P::kBark, 0.85f));
        }
        // These two branches belong to the trunk mesh but end inside the side blobs of the crown:
        // the first stops at (1.3, h + 0.2, 0.3), near the blob centred at (1.6, h + 0.2, 0.5)
        // once the crown is raised by h. Moving a blob means moving its branch too.
        Rod(roots, {0, h * 0.62f, 0}, {1.3f, h + 0.2f, 0.3f}, 0.12f, P::kBark);
        Rod(roots, {0, h * 0.7f, 0}, {-1.1f, h + 0.4f, -0.4f}, 0.11f, P::kBark);
        MeshBuilder crown;
        const glm::vec4 low = P::kLeafDeep, high = P::kLeafLight;
        // Each blob has its own seed. The step of 7 between variants is larger than the five
        // blobs, so variant 0 uses 0 to 4, variant 1 uses 7 to 11, and no two share a blob's
        // shape.
        Foliage(crown, {0, 0.5f, 0}, {2.3f, 1.5f, 2.1f}, low, high, v * 7);
        Foliage(crown, {1.6f, 0.2f, 0.5f}, {1.5f, 1.1f, 1.4f}, low, high, v * 7 + 1);
        Foliage(crown, {-1.5f, 0.3f, -0.3f}, {1.6f, 1.2f, 1.5f}, low, high, v * 7 + 2);
        Foliage(crown, {0.2f, 1.5f, -0.2f}, {1.5f, 1.1f, 1.4f}, low, high, v * 7 + 3);
        Foliage(crown, {-0.4f, 0.4f, 1.5f}, {1.3f, 1.0f, 1.2f}, low, high, v * 7 + 4);
        return TreeModel{roots.Build("JungleTree"), crown.Build("JungleCrown"), {0, h, 0}};
    });
}

const TreeModel& SceneryModels::Palm(int variant) {
    return CachedTree("palm", variant, [](int v) {
        const float h = 4.6f + 0.6f * static_cast<float>(v % 3);
        // Even variants lean towards +x and odd ones towards -x, so neighbouring numbers do not
        // bend the same way.
        const float lean = (v % 2 == 0 ? 1.0f : -1.0f) * (0.9f + 0.3f * Hash(v, 1));
        MeshBuilder trunk;
        constexpr int kRings = 9;
        glm::vec3 top{0.0f};
        for (int i = 0; i < kRings; ++i) {
            const float t0 = static_cast<float>(i) / kRings,
                        t1 = static_cast<float>(i + 1) / kRings;
            // The trunk follows x = lean * t * t: upright at the foot and bending more towards the
            // top. Nine straight pieces trace the curve, each starting where the last one ended.
            const glm::vec3 a{lean * t0 * t0, h * t0, 0.0f}, b{lean * t1 * t1, h * t1, 0.0f};
            const float r = 0.24f - 0.08f * t0;
            // A cone wider than the rod wraps each piece and runs 8 percent past its end, so the
            // pieces read as overlapping collars of bark and the joints in the bend are covered.
            // The tint alternates to set the rings apart.
            trunk.Color(i % 2 ? P::kPalmBark : Tint(P::kPalmBark, 0.85f))
                .Transform(Between(a, b + (b - a) * 0.08f))
                .Cone(r * 1.25f, 1.0f, 9);
            Rod(trunk, a, b, r, Tint(P::kPalmBark, 0.92f), 9);
            // After the last piece this is (lean, h, 0), the trunk's true end. The crown is placed
            // there, so a change to the curve carries the crown along.
            top = b;
        }
        MeshBuilder crown;
        constexpr int kFronds = 8;
        for (int f = 0; f < kFronds; ++f) {
            const float a = glm::two_pi<float>() * (f + 0.3f * Hash(v, f)) / kFronds;
            const glm::vec3 out{std::sin(a), 0.0f, std::cos(a)};
            const float reach = 2.3f + 0.4f * Hash(v, f, 2);
            for (int s = 0; s < 3; ++s) {
                const float u0 = s / 3.0f, u1 = (s + 1) / 3.0f;
                auto at = [&](float u) {
                    // A frond first rises and then falls: its height is about 0.09 at a third of
                    // the reach, -0.24 at two thirds and -1.0 at the tip.
                    return out * reach * u + glm::vec3(0, 0.9f * u - 1.9f * u * u, 0);
                };
                const glm::vec3 q = at(u1);
                const glm::vec4 c = glm::mix(P::kPalm, Tint(P::kPalm, 0.75f), u0);
                // Each of the three leaves is 1.25 times as long as its stretch of the arc, so it
                // overlaps the next and no gap opens at the bend. The widths go down by 0.07:
                // 0.34, 0.27, 0.20.
                Leaf(crown, at(u0), q - at(u0), glm::distance(q, at(u0)) * 1.25f, 0.34f - 0.07f * s,
                     0.05f, c);
            }
        }
        for (int i = 0; i < 3; ++i) {
            const float a = glm::radians(120.0f * i + 30.0f);
            crown.Color(Tint(P::kBarkDark, 0.9f))
                .Place({0.22f * std::sin(a), -0.22f, 0.22f * std::cos(a)})
                .Sphere(0.17f, 10, 7);
        }
        return TreeModel{trunk.Build("Palm"), crown.Build("PalmCrown"), top, true};
    });
}

const TreeModel& SceneryModels::Acacia(int variant) {
    return CachedTree("acacia", variant, [](int v) {
        const float h = 3.0f + 0.4f * static_cast<float>(v % 3);
        MeshBuilder trunk;
        Rod(trunk, {0, 0, 0}, {0.1f, h * 0.5f, 0}, 0.2f, P::kBark, 9);
        trunk.Color(P::kBark).Place({0, 0, 0}).Cone(0.36f, 0.5f, 9);
        // The two main limbs start at 0.48 of the height, just below the trunk's end at 0.5, so
        // the fork is buried in wood. Their ends reach the crown's origin height h, under the side
        // blobs.
        Rod(trunk, {0.1f, h * 0.48f, 0}, {1.1f, h, 0.3f}, 0.12f, P::kBark);
        Rod(trunk, {0.1f, h * 0.48f, 0}, {-0.9f, h, -0.3f}, 0.12f, P::kBark);
        Rod(trunk, {0.1f, h * 0.6f, 0}, {0.2f, h, 0.9f}, 0.1f, P::kBark);
        MeshBuilder crown;
        const glm::vec4 low = Tint(glm::vec4(0.40f, 0.58f, 0.24f, 1), 0.8f);
        const glm::vec4 high = glm::vec4(0.62f, 0.78f, 0.32f, 1);
        // The blobs are four to five times as wide as they are high or nearly so, and their
        // centres stay within half a unit of each other in height, which gives the flat, spreading
        // top.
        Foliage(crown, {0.0f, 0.25f, 0.0f}, {2.6f, 0.55f, 2.1f}, low, high, v * 5, 0.1f);
        Foliage(crown, {1.5f, 0.05f, 0.5f}, {1.6f, 0.45f, 1.4f}, low, high, v * 5 + 1, 0.1f);
        Foliage(crown, {-1.4f, 0.1f, -0.4f}, {1.7f, 0.45f, 1.4f}, low, high, v * 5 + 2, 0.1f);
        Foliage(crown, {0.3f, 0.55f, 0.3f}, {1.5f, 0.4f, 1.3f}, low, high, v * 5 + 3, 0.1f);
        return TreeModel{trunk.Build("Acacia"), crown.Build("AcaciaCrown"), {0, h, 0}};
    });
}

const TreeModel& SceneryModels::Pine(int variant) {
    return CachedTree("pine", variant, [](int v) {
        const float scale = 1.0f + 0.15f * static_cast<float>(v % 3);
        Mesh trunk = Trunk(1.4f * scale, 0.2f * scale, 1.5f, v, P::kBark);
        MeshBuilder crown;
        constexpr int kTiers = 4;
        for (int t = 0; t < kTiers; ++t) {
            // Tiers rise by 1.25 but are at least 1.45 high, so each one covers the foot of the
            // next. At scale 1 the lowest spans 0 to 1.9 and the second starts at 1.25; the last
            // starts at 3.75 and ends at 5.2.
            const float y = 1.25f * t * scale, r = (1.7f - 0.33f * t) * scale;
            const float hgt = (1.9f - 0.15f * t) * scale;
            Mesh tier = Facets(Lathe(
                {{r * 0.45f, y - 0.12f}, {r, y}, {r * 0.42f, y + hgt * 0.6f}, {0.0f, y + hgt}}, 9,
                0.14f, v * 4 + t));
            // Each tier is graded over its own height, so every one goes from dark below to light
            // at its point. Grading the finished crown instead would give one long ramp and lose
            // the layers.
            Grade(tier, Tint(P::kPine, 0.7f), Tint(P::kPine, 1.25f), y - 0.1f, y + hgt);
            // White leaves the graded colours as they are. The tiers have nine sides of 40 degrees
            // each, so turns of 17 degrees keep their corners from lining up.
            crown.Color(glm::vec4(1.0f)).Place({0, 0, 0}, {0, 17.0f * t, 0}).Add(tier);
        }
        // The crown sits at 1.0 * scale while the trunk is 1.4 * scale high, so the trunk's top is
        // hidden inside the lowest tier.
        return TreeModel{
            Finish(std::move(trunk), "Pine"), crown.Build("PineCrown"), {0, 1.0f * scale, 0}};
    });
}

const TreeModel& SceneryModels::RoundTree(int variant) {
    return CachedTree("round", variant, [](int v) {
        const float h = 2.6f + 0.4f * static_cast<float>(v % 3);
        const glm::vec4 bark{0.86f, 0.84f, 0.78f, 1.0f};
        MeshBuilder trunk;
        trunk.Add(Trunk(h, 0.17f, 1.4f, v, bark));
        // Dark marks on the pale bark, turned 70 degrees from one to the next so that they do not
        // form a column. The highest is at 2.2, still on the shortest trunk of 2.6; more marks or
        // a wider step would need that checked.
        for (int i = 0; i < 5; ++i)
            trunk.Color(P::kBarkDark)
                .Place({0.0f, 0.4f + 0.45f * i, 0.0f}, {0, 70.0f * i, 0}, {1.0f, 0.3f, 1.0f})
                .Box({0.35f, 0.08f, 0.12f});
        MeshBuilder crown;
        const glm::vec4 low = P::kLeaf, high = glm::vec4(0.66f, 0.84f, 0.36f, 1);
        Foliage(crown, {0, 0.9f, 0}, {1.5f, 1.7f, 1.5f}, low, high, v * 3 + 40);
        Foliage(crown, {0.6f, 0.3f, 0.4f}, {1.0f, 1.0f, 1.0f}, low, high, v * 3 + 41);
        Foliage(crown, {-0.6f, 0.5f, -0.3f}, {1.0f, 1.1f, 1.0f}, low, high, v * 3 + 42);
        return TreeModel{trunk.Build("RoundTree"), crown.Build("RoundCrown"), {0, h, 0}};
    });
}

const TreeModel& SceneryModels::FruitTree(int variant) {
    return CachedTree("fruit", variant, [](int v) {
        MeshBuilder trunk;
        trunk.Add(Trunk(1.6f, 0.17f, 1.6f, v, P::kBark));
        Rod(trunk, {0, 1.2f, 0}, {0.6f, 1.9f, 0.2f}, 0.08f, P::kBark);
        MeshBuilder crown;
        const glm::vec4 low = P::kLeaf, high = P::kLeafLight;
        const glm::vec3 radii{1.5f, 1.25f, 1.4f};
        Foliage(crown, {0, 0.7f, 0}, radii, low, high, v * 9 + 70);
        Foliage(crown, {0.7f, 0.4f, 0.5f}, {0.9f, 0.8f, 0.9f}, low, high, v * 9 + 71);
        const glm::vec4 fruit = v % 2 ? P::kOrange : P::kRed;
        // The fruit is spread over the same centre and radii as the first blob of foliage. If the
        // two stop matching, fruit floats in the air or disappears among the leaves.
        for (const glm::vec3& d : Dots(v + 90, 12, {0, 0.7f, 0}, radii))
            crown.Color(fruit).Place(d).Sphere(0.13f, 8, 6);
        return TreeModel{trunk.Build("FruitTree"), crown.Build("FruitCrown"), {0, 1.6f, 0}};
    });
}

// ---- plants --------------------------------------------------------------------------------

MeshPtr SceneryModels::Bush(int variant, glm::vec4 leaf) {
    return Cached(ModelKey("bush", variant, leaf), [=] {
        MeshBuilder bush;
        // Gives 3, 4 or 5 blobs. The first stands in the middle and the others around it at 0.5.
        const int blobs = 3 + variant % 3;
        for (int i = 0; i < blobs; ++i) {
            const float a = glm::two_pi<float>() * i / blobs + Hash(variant, i);
            const float r = Rand(variant, i, 0.45f, 0.7f);
            const float d = i == 0 ? 0.0f : 0.5f;
            // The centre is at 0.8 r and the vertical radius is 0.85 r, so each blob dips slightly
            // into the ground and no gap shows beneath it, whatever its size.
            Foliage(bush, {d * std::sin(a), r * 0.8f, d * std::cos(a)}, glm::vec3(r, r * 0.85f, r),
                    Tint(leaf, 0.68f), Tint(leaf, 1.2f), variant * 13 + i, 0.14f, 12, 8);
        }
        return bush.Build("Bush");
    });
}

MeshPtr SceneryModels::FloweringBush(int variant, glm::vec4 flower) {
    return Cached(ModelKey("fbush", variant, flower), [=] {
        MeshBuilder bush;
        const glm::vec4 leaf = P::kLeaf;
        Foliage(bush, {0, 0.55f, 0}, {0.8f, 0.65f, 0.75f}, Tint(leaf, 0.68f), Tint(leaf, 1.2f),
                variant * 3 + 200, 0.12f, 12, 8);
        Foliage(bush, {0.55f, 0.4f, 0.2f}, {0.5f, 0.45f, 0.5f}, Tint(leaf, 0.68f), Tint(leaf, 1.2f),
                variant * 3 + 201, 0.12f, 10, 7);
        for (const glm::vec3& d : Dots(variant + 300, 11, {0, 0.55f, 0}, {0.8f, 0.65f, 0.75f})) {
            bush.Color(flower).Place(d, {}, {1.0f, 0.6f, 1.0f}).Sphere(0.11f, 8, 5);
            // The yellow centre must rise above the flattened petals to be seen: petals end 0.066
            // above the dot, while this sphere reaches 0.05 + 0.045 = 0.095.
            bush.Color(P::kYellow).Place(d + glm::vec3(0, 0.05f, 0)).Sphere(0.045f, 6, 4);
        }
        return bush.Build("FloweringBush");
    });
}

MeshPtr SceneryModels::BananaPlant(int variant) {
    return Cached(ModelKey("banana", variant), [=] {
        MeshBuilder plant;
        Rod(plant, {0, 0, 0}, {0, 0.9f, 0}, 0.11f, Tint(P::kPalm, 0.8f));
        constexpr int kLeaves = 7;
        for (int i = 0; i < kLeaves; ++i) {
            const float a = glm::two_pi<float>() * (i + 0.4f * Hash(variant, i)) / kLeaves;
            const glm::vec3 out{std::sin(a), 0.0f, std::cos(a)};
            const float rise = Rand(variant, i, 0.5f, 1.2f);
            // Leaves leave the stem at 0.7, 0.8 or 0.9 in turn, the last being the stem's top.
            // Each is made of two pieces meeting at `mid`: one climbing from the stem, one
            // carrying on outward and drooping.
            const glm::vec3 base{0, 0.7f + 0.1f * (i % 3), 0};
            const glm::vec3 mid = base + out * 0.7f + glm::vec3(0, rise * 0.6f, 0);
            Leaf(plant, base, mid - base, 0.9f, 0.26f, 0.04f, Tint(P::kPalm, 1.05f));
            Leaf(plant, mid, out + glm::vec3(0, -0.35f, 0), 0.8f, 0.24f, 0.04f,
                 Tint(P::kPalm, 0.9f));
        }
        return plant.Build("BananaPlant");
    });
}

MeshPtr SceneryModels::Fern(int variant) {
    return Cached(ModelKey("fern", variant), [=] {
        MeshBuilder fern;
        constexpr int kFronds = 7;
        const glm::vec4 green = glm::vec4(0.26f, 0.56f, 0.26f, 1);
        for (int i = 0; i < kFronds; ++i) {
            const float a = glm::two_pi<float>() * (i + 0.5f * Hash(variant, i)) / kFronds;
            const glm::vec3 out{std::sin(a), 0.0f, std::cos(a)};
            glm::vec3 p{0, 0.05f, 0};
            for (int s = 0; s < 2; ++s) {
                // The vertical part is 0.8 for the first piece and -0.3 for the second, so the
                // frond arches up and then over.
                const glm::vec3 dir = out + glm::vec3(0, 0.8f - 1.1f * s, 0);
                Leaf(fern, p, dir, 0.6f, 0.13f - 0.03f * s, 0.03f, Tint(green, 1.0f + 0.15f * s));
                // The direction is not of unit length, so it is normalized before the step. A step
                // of 0.55 is shorter than the 0.6 leaf, which lets the second piece start inside
                // the first.
                p += glm::normalize(dir) * 0.55f;
            }
        }
        return fern.Build("Fern");
    });
}

MeshPtr SceneryModels::GrassTuft(int variant, glm::vec4 grass) {
    return Cached(ModelKey("tuft", variant, grass), [=] {
        MeshBuilder tuft;
        const int blades = 7 + variant % 4;
        for (int i = 0; i < blades; ++i) {
            const float a = glm::two_pi<float>() * i / blades + Hash(variant, i);
            const float tilt = Rand(variant, i + 20, 0.15f, 0.5f);
            const float h = Rand(variant, i + 40, 0.28f, 0.5f);
            const glm::vec3 foot{0.06f * std::sin(a), 0.0f, 0.06f * std::cos(a)};
            tuft.Color(glm::vec4(1.0f))
                .Transform(Between(
                    foot, foot + glm::vec3(std::sin(a) * tilt * h, h, std::cos(a) * tilt * h)))
                .Cone(0.075f, 1.0f, 5);
        }
        // The built mesh is copied out of its pointer so that it can be graded as a whole. All
        // blades then share one ramp by height, dark at the root, and taller blades end lighter.
        Mesh mesh = *tuft.Build();
        Grade(mesh, Tint(grass, 0.7f), Tint(grass, 1.22f), 0.0f, 0.45f);
        return Finish(std::move(mesh), "GrassTuft");
    });
}

MeshPtr SceneryModels::TallGrass(int variant, glm::vec4 grass) {
    return Cached(ModelKey("tall", variant, grass), [=] {
        MeshBuilder tall;
        const int blades = 12;
        for (int i = 0; i < blades; ++i) {
            const float a = glm::two_pi<float>() * i / blades + Hash(variant, i, 5);
            const float tilt = Rand(variant, i + 60, 0.1f, 0.35f);
            const float h = Rand(variant, i + 80, 0.7f, 1.1f);
            const glm::vec3 foot{0.12f * std::sin(a), 0.0f, 0.12f * std::cos(a)};
            const glm::vec3 tip = foot + glm::vec3(std::sin(a) * tilt, h, std::cos(a) * tilt);
            tall.Color(glm::vec4(1.0f)).Transform(Between(foot, tip)).Cone(0.05f, 1.0f, 4);
            // Blades 0, 3, 6 and 9 carry a seed head. It starts 0.02 below the tip, so it stays
            // joined to a leaning blade, and its colour is brighter than the blades' white before
            // the grading.
            if (i % 3 == 0)
                tall.Color(glm::vec4(1.25f, 1.2f, 1.1f, 1.0f))
                    .Transform(Between(tip - glm::vec3(0, 0.02f, 0), tip + glm::vec3(0, 0.2f, 0)))
                    .Cylinder(0.035f, 1.0f, 5);
        }
        Mesh mesh = *tall.Build();
        Grade(mesh, Tint(grass, 0.72f), Tint(grass, 1.15f), 0.0f, 1.0f);
        return Finish(std::move(mesh), "TallGrass");
    });
}

MeshPtr SceneryModels::Flowers(int variant, glm::vec4 petal) {
    return Cached(ModelKey("flowers", variant, petal), [=] {
        MeshBuilder clump;
        const glm::vec4 stem = glm::vec4(0.34f, 0.62f, 0.26f, 1);
        const int count = 3 + variant % 3;
        for (int i = 0; i < count; ++i) {
            const float a = glm::two_pi<float>() * i / count + Hash(variant, i, 9);
            // The first flower stands in the middle and the others 0.12 to 0.28 away, so the clump
            // has no empty centre.
            const float d = i == 0 ? 0.0f : Rand(variant, i, 0.12f, 0.28f);
            const float h = Rand(variant, i + 10, 0.22f, 0.42f);
            const glm::vec3 foot{d * std::sin(a), 0.0f, d * std::cos(a)};
            const glm::vec3 head = foot + glm::vec3(0.04f * std::sin(a), h, 0.04f * std::cos(a));
            Rod(clump, foot, head, 0.014f, stem, 3);
            clump.Color(petal).Place(head, {}, {0.09f, 0.03f, 0.09f}).Sphere(1.0f, 7, 3);
            clump.Color(P::kYellow)
                .Place(head + glm::vec3(0, 0.022f, 0), {}, {0.035f, 0.02f, 0.035f})
                .Sphere(1.0f, 5, 3);
        }
        for (int i = 0; i < 3; ++i) {
            const float a = glm::two_pi<float>() * i / 3.0f;
            clump.Color(stem)
                .Transform(Between({0, 0, 0}, {0.12f * std::sin(a), 0.16f, 0.12f * std::cos(a)}))
                .Cone(0.03f, 1.0f, 3);
        }
        return clump.Build("Flowers");
    });
}

MeshPtr SceneryModels::BigFlower(glm::vec4 petal) {
    return Cached(ModelKey("bigflower", 0, petal), [=] {
        MeshBuilder flower;
        const glm::vec4 green = glm::vec4(0.22f, 0.52f, 0.24f, 1);
        for (int i = 0; i < 5; ++i) {
            const float a = glm::two_pi<float>() * i / 5.0f;
            Leaf(flower, {0, 0.02f, 0}, {std::sin(a), 0.25f, std::cos(a)}, 0.55f, 0.2f, 0.03f,
                 green);
        }
        Rod(flower, {0, 0, 0}, {0, 0.35f, 0}, 0.025f, green, 5);
        for (int i = 0; i < 5; ++i) {
            // The petals are turned 0.3 radians from the five leaves at the foot, so that they do
            // not lie straight above them.
            const float a = glm::two_pi<float>() * i / 5.0f + 0.3f;
            Leaf(flower, {0, 0.36f, 0}, {std::sin(a), 0.7f, std::cos(a)}, 0.3f, 0.13f, 0.03f,
                 petal);
        }
        flower.Color(P::kYellow).Place({0, 0.46f, 0}, {}, {0.05f, 0.12f, 0.05f}).Sphere(1.0f, 6, 4);
        return flower.Build("BigFlower");
    });
}

MeshPtr SceneryModels::Mushrooms(int variant) {
    return Cached(ModelKey("mushrooms", variant), [=] {
        MeshBuilder group;
        const int count = 2 + variant % 2;
        for (int i = 0; i < count; ++i) {
            const float s = i == 0 ? 1.0f : Rand(variant, i, 0.55f, 0.8f);
            const glm::vec3 at{i == 0 ? 0.0f : 0.22f * (i == 1 ? 1.0f : -1.0f), 0.0f,
                               i == 0 ? 0.0f : 0.12f};
            // Colour and placement are set here and used by the Add that follows; a shape put
            // between the two would take them instead. The cap starts at 0.18, below the stem's
            // end at 0.2, and so hides the join.
            group.Color(P::kWhite).Place(at, {}, glm::vec3(s));
            group.Add(Lathe({{0.06f, 0.0f}, {0.05f, 0.16f}, {0.045f, 0.2f}}, 8));
            Mesh cap = Lathe({{0.17f, 0.18f}, {0.16f, 0.24f}, {0.1f, 0.3f}, {0.0f, 0.32f}}, 12);
            group.Color(P::kRed).Place(at, {}, glm::vec3(s)).Add(cap);
            for (int d = 0; d < 4; ++d) {
                const float a = glm::two_pi<float>() * d / 4.0f + i;
                group.Color(P::kWhite)
                    .Place(at + s * glm::vec3(0.1f * std::sin(a), 0.27f, 0.1f * std::cos(a)), {},
                           glm::vec3(s * 0.03f, s * 0.012f, s * 0.03f))
                    .Sphere(1.0f, 6, 4);
            }
        }
        return group.Build("Mushrooms");
    });
}

MeshPtr SceneryModels::Reeds(int variant) {
    return Cached(ModelKey("reeds", variant), [=] {
        MeshBuilder reeds;
        const glm::vec4 green = glm::vec4(0.42f, 0.62f, 0.28f, 1);
        for (int i = 0; i < 7; ++i) {
            const float a = glm::two_pi<float>() * i / 7.0f + Hash(variant, i);
            const glm::vec3 foot{0.15f * std::sin(a), 0.0f, 0.15f * std::cos(a)};
            const float h = Rand(variant, i, 0.8f, 1.3f);
            const glm::vec3 tip = foot + glm::vec3(0.15f * std::sin(a), h, 0.15f * std::cos(a));
            Rod(reeds, foot, tip, 0.02f, green, 4);
            // Stems 0, 2, 4 and 6 carry a brown head, from 0.28 to 0.06 below the tip, which
            // leaves a thin point of stem above it.
            if (i % 2 == 0)
                reeds.Color(P::kBarkDark)
                    .Transform(Between(tip - glm::vec3(0, 0.28f, 0), tip - glm::vec3(0, 0.06f, 0)))
                    .Cylinder(0.05f, 1.0f, 6);
        }
        return reeds.Build("Reeds");
    });
}

MeshPtr SceneryModels::LilyPad(int variant, bool bloom) {
    // The bloom changes the mesh, so it has a kind of its own in the key; otherwise whichever pad
    // was asked for first would be returned for both.
    return Cached(ModelKey(bloom ? "lilyb" : "lily", variant), [=] {
        MeshBuilder pad;
        pad.Color(glm::vec4(0.34f, 0.66f, 0.30f, 1)).Place({0, 0, 0}).Cylinder(0.34f, 0.025f, 12);
        if (bloom)
            for (int i = 0; i < 6; ++i) {
                const float a = glm::two_pi<float>() * i / 6.0f;
                Leaf(pad, {0, 0.03f, 0}, {std::sin(a), 0.8f, std::cos(a)}, 0.16f, 0.06f, 0.02f,
                     P::kPink);
            }
        return pad.Build("LilyPad");
    });
}

MeshPtr SceneryModels::Butterfly(glm::vec4 wing) {
    return Cached(ModelKey("butterfly", 0, wing), [=] {
        MeshBuilder fly;
        fly.Color(P::kBarkDark).Place({0, 0, 0}, {}, {0.025f, 0.025f, 0.09f}).Sphere(1.0f, 6, 4);
        // `side` flips both the position and the turn, so the two halves mirror each other. The
        // body lies along z, with the larger wings towards +z.
        for (float side : {-1.0f, 1.0f}) {
            fly.Color(wing)
                .Place({side * 0.09f, 0.0f, 0.03f}, {0, side * 20.0f, 0}, {0.09f, 0.012f, 0.07f})
                .Sphere(1.0f, 8, 4);
            fly.Color(Tint(wing, 0.85f))
                .Place({side * 0.07f, 0.0f, -0.05f}, {0, side * -25.0f, 0}, {0.06f, 0.012f, 0.05f})
                .Sphere(1.0f, 8, 4);
        }
        return fly.Build("Butterfly");
    });
}

// ---- stone and wood ------------------------------------------------------------------------

MeshPtr SceneryModels::Rock(int variant, glm::vec4 stone, bool mossy) {
    return Cached(ModelKey(mossy ? "mossrock" : "rock", variant, stone), [=] {
        MeshBuilder rock;
        // The centre is at 0.45 and the vertical scale is 0.62, so a stone of about unit radius is
        // partly sunk and looks bedded in the ground.
        rock.Place({0, 0.45f, 0}, {0, 30.0f * variant, 0}, {0.9f, 0.62f, 0.75f})
            .Add(Stone(variant * 17 + 3, 0.24f, stone, mossy));
        return rock.Build("Rock");
    });
}

MeshPtr SceneryModels::Boulders(int variant) {
    return Cached(ModelKey("boulders", variant), [=] {
        MeshBuilder heap;
        const int count = 3 + variant % 2;
        for (int i = 0; i < count; ++i) {
            const float a = glm::two_pi<float>() * i / count + Hash(variant, i, 3);
            // One boulder of 1.2 takes the middle. The smaller ones stand 1.05 from it, less than
            // its own radius, so they lean into it and the heap has no gaps.
            const float r = i == 0 ? 1.2f : Rand(variant, i, 0.55f, 0.85f);
            const float d = i == 0 ? 0.0f : 1.05f;
            const glm::vec4 c = glm::mix(P::kRockWarm, P::kRock, Hash(variant, i, 8));
            heap.Place({d * std::sin(a), r * 0.62f, d * std::cos(a)}, {0, 40.0f * i, 0},
                       glm::vec3(r, r * 0.78f, r * 0.9f))
                .Add(Stone(variant * 5 + i, 0.12f, c, false, 11, 8));
        }
        return heap.Build("Boulders");
    });
}

MeshPtr SceneryModels::RockSpire(int variant) {
    return Cached(ModelKey("spire", variant), [=] {
        MeshBuilder spire;
        float y = 0.0f;
        for (int i = 0; i < 4; ++i) {
            const float r = 1.1f - 0.18f * i + 0.15f * Hash(variant, i);
            const float h = r * 0.8f;
            const glm::vec4 c = i % 2 ? P::kRockWarm : Tint(P::kClay, 1.08f);
            spire
                .Place({0.12f * (Hash(variant, i, 1) - 0.5f), y + h * 0.5f, 0}, {0, 50.0f * i, 0},
                       glm::vec3(r, h * 0.55f, r * 0.9f))
                .Add(Stone(variant * 9 + i, 0.16f, c, false, 9, 6));
            // The next stone starts at 0.92 of this one's height, and each stretches a little past
            // its own slot. Without the Hash share the first stone reaches about 0.92 while the
            // second begins at about 0.77, so the pile stays joined.
            y += h * 0.92f;
        }
        return spire.Build("RockSpire");
    });
}

MeshPtr SceneryModels::Pebbles(int variant) {
    return Cached(ModelKey("pebbles", variant), [=] {
        MeshBuilder pebbles;
        for (int i = 0; i < 6; ++i) {
            const float a = glm::two_pi<float>() * i / 6.0f + Hash(variant, i);
            const float d = Rand(variant, i, 0.1f, 0.6f), r = Rand(variant, i + 9, 0.08f, 0.17f);
            pebbles
                .Place({d * std::sin(a), r * 0.35f, d * std::cos(a)}, {0, 60.0f * i, 0},
                       {r, r * 0.55f, r * 0.8f})
                .Add(Stone(variant * 3 + i + 500, 0.2f, P::kRock, false, 7, 5));
        }
        return pebbles.Build("Pebbles");
    });
}

MeshPtr SceneryModels::Log(float length, bool mossy) {
    // The length goes into the key in whole hundredths, so 2.501 and 2.509 both become 250 and
    // share one log.
    return Cached(ModelKey(mossy ? "mosslog" : "log", static_cast<int>(length * 100.0f)), [=] {
        MeshBuilder log;
        const glm::vec3 a{-length * 0.5f, 0.27f, 0}, b{length * 0.5f, 0.27f, 0};
        Rod(log, a, b, 0.27f, P::kBark, 12);
        for (const glm::vec3& end : {a, b}) {
            // The sign of x tells which way is outward at this end, so both cut faces are pushed
            // away from the wood.
            const float side = end.x < 0.0f ? -1.0f : 1.0f;
            log.Color(P::kCutWood)
                .Transform(Between(end, end + glm::vec3(side * 0.02f, 0, 0)))
                .Cylinder(0.23f, 1.0f, 12);
            // The inner disc sticks out 0.025 against the outer one's 0.02. At equal depth the two
            // faces would flicker through each other.
            log.Color(P::kPlank)
                .Transform(Between(end, end + glm::vec3(side * 0.025f, 0, 0)))
                .Cylinder(0.1f, 1.0f, 10);
        }
        if (mossy)
            for (int i = 0; i < 3; ++i)
                log.Color(P::kJungleMoss)
                    .Place({(i - 1) * length * 0.28f, 0.5f, 0.04f}, {}, {0.35f, 0.09f, 0.22f})
                    .Sphere(1.0f, 8, 5);
        return log.Build("Log");
    });
}

MeshPtr SceneryModels::Stump() {
    return Cached("stump", [] {
        MeshBuilder stump;
        Mesh body =
            Lathe({{0.52f, 0.0f}, {0.4f, 0.12f}, {0.34f, 0.3f}, {0.34f, 0.55f}}, 12, 0.1f, 4);
        Grade(body, Tint(P::kBark, 0.75f), P::kBark, 0.0f, 0.55f);
        stump.Add(body);
        stump.Color(P::kCutWood).Place({0, 0.55f, 0}).Cylinder(0.31f, 0.02f, 12);
        stump.Color(P::kPlank).Place({0, 0.56f, 0}).Cylinder(0.16f, 0.02f, 10);
        return stump.Build("Stump");
    });
}

MeshPtr SceneryModels::TermiteMound() {
    return Cached("mound", [] {
        MeshBuilder mound;
        Mesh body = Lathe({{0.95f, 0.0f},
                           {0.8f, 0.4f},
                           {0.55f, 1.2f},
                           {0.36f, 1.9f},
                           {0.14f, 2.45f},
                           {0.0f, 2.55f}},
                          12, 0.28f, 6);
        Grade(body, Tint(P::kClay, 0.8f), Tint(P::kClay, 1.12f), 0.0f, 2.5f);
        mound.Add(body);
        Mesh side = Lathe({{0.4f, 0.0f}, {0.3f, 0.5f}, {0.12f, 1.1f}, {0.0f, 1.2f}}, 9, 0.25f, 8);
        Grade(side, Tint(P::kClay, 0.8f), Tint(P::kClay, 1.1f), 0.0f, 1.2f);
        // The side cone stands about 0.76 from the axis, inside the main mound's base radius of
        // 0.95, so the two grow out of one foot.
        mound.Place({0.7f, 0.0f, 0.3f}).Add(side);
        return mound.Build("TermiteMound");
    });
}

MeshPtr SceneryModels::CaveHill() {
    return Cached("cave", [] {
        MeshBuilder hill;
        hill.Place({0, 0.3f, 0}, {}, {3.2f, 2.5f, 2.6f})
            .Add(Stone(321, 0.16f, P::kRock, false, 12, 8));
        hill.Place({2.4f, 0.2f, -0.6f}, {0, 40, 0}, {1.6f, 1.3f, 1.5f})
            .Add(Stone(322, 0.2f, P::kRockWarm, false, 9, 6));
        hill.Place({-2.6f, 0.1f, 0.2f}, {0, 80, 0}, {1.3f, 1.0f, 1.2f})
            .Add(Stone(323, 0.2f, P::kRock, true, 9, 6));
        // The mouth: a dark hollow in the front face, framed by stones.
        hill.Color(glm::vec4(0.14f, 0.11f, 0.12f, 1.0f))
            .Place({0.2f, 0.0f, 2.25f}, {-8, 0, 0}, {1.0f, 1.45f, 0.5f})
            .Sphere(1.0f, 14, 8);
        for (int i = 0; i < 6; ++i) {
            // Six stones from -80 to 80 degrees form an arch just outside the mouth's own radii.
            // The end ones rest near the ground at a height of about 0.26, and the two top ones
            // reach about 1.44.
            const float a = glm::radians(-80.0f + 32.0f * i);
            const float r = Rand(i, 91, 0.3f, 0.45f);
            hill.Color(glm::vec4(1.0f))
                .Place({0.2f + 1.15f * std::sin(a), 1.5f * std::cos(a), 2.45f}, {0, 30.0f * i, 0},
                       glm::vec3(r))
                .Add(Stone(i + 700, 0.2f, P::kRockWarm, false, 7, 5));
        }
        return hill.Build("CaveHill");
    });
}

MeshPtr SceneryModels::PondShore(float radius, float stretch) {
    return Cached(ModelKey("shore", static_cast<int>(radius * 100 + stretch * 10)), [=] {
        MeshBuilder shore;
        // The bed under the water, then a sandy bank rising out of it onto the grass.
        shore.Add(PolarPatch(radius, stretch, 7,
                             {{0.0f, 0.012f, P::kWaterDeep},
                              {0.7f, 0.012f, Tint(P::kWaterDeep, 1.15f)},
                              {0.98f, 0.02f, P::kWater},
                              {1.08f, 0.05f, P::kSand},
                              {1.25f, 0.03f, Tint(P::kSand, 0.92f)},
                              {1.38f, -0.02f, Tint(P::kSand, 0.85f)}}));
        for (int i = 0; i < 9; ++i) {
            const float a = glm::two_pi<float>() * (i + 0.5f * Hash(i, 3)) / 9.0f;
            // The stones follow the plain oval at 1.12, on the sand, and not the wobbling outline,
            // so some lie nearer the water than others. z takes the same stretch as the patch.
            const float r = radius * 1.12f, s = Rand(i, 7, 0.14f, 0.3f);
            shore
                .Place({r * std::sin(a), s * 0.3f, r * std::cos(a) * stretch}, {0, 40.0f * i, 0},
                       {s, s * 0.6f, s * 0.8f})
                .Add(Stone(i + 800, 0.2f, P::kRock, false, 7, 5));
        }
        return shore.Build("PondShore");
    });
}

MeshPtr SceneryModels::PondWater(float radius, float stretch) {
    return Cached(ModelKey("water", static_cast<int>(radius * 100 + stretch * 10)), [=] {
        // Seed 7 is the shore's, and radius and stretch must be the same as the shore's too, or
        // the outlines part. The edge at 1.02 lies about 0.008 above the bank there and stops just
        // short of where the sand rises through it.
        Mesh water = PolarPatch(radius, stretch, 7,
                                {{0.0f, 0.04f, P::kWater},
                                 {0.6f, 0.04f, Tint(P::kWater, 1.08f)},
                                 {1.02f, 0.04f, glm::vec4(0.7f, 0.9f, 0.96f, 1.0f)}});
        return Finish(std::move(water), "PondWater");
    });
}

}  // namespace content::art
