#pragma once
// SceneryModels: the living things and stones of the four places, low-poly and softly shaded
// (colour graded from shade at the bottom to light at the top), in the family look of the
// characters. Each stands on y = 0 at its foot. Models are built once per variant and shared;
// meshes may be held across frames.
#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace content::art {

// A tree in two parts: its trunk (what stands in the way) and its crown, which sits on the
// trunk at `crownAt`.
struct TreeModel {
    engine::MeshPtr trunk;
    engine::MeshPtr crown;
    glm::vec3 crownAt{0.0f};
    bool softCrown = false;  // thin fronds: drawn without outlines
};

struct SceneryModels {
    // Trees.
    static const TreeModel& JungleTree(int variant);  // a tall broadleaf with buttress roots
    static const TreeModel& Palm(int variant);        // a leaning palm with coconuts
    static const TreeModel& Acacia(int variant);      // flat-topped, for the grassland
    static const TreeModel& Pine(int variant);        // tiers of needles, for the camp
    static const TreeModel& RoundTree(int variant);   // a round crown, birch-like bark
    static const TreeModel& FruitTree(int variant);   // an orchard tree with red fruit

    // Plants.
    static engine::MeshPtr Bush(int variant, glm::vec4 leaf);
    static engine::MeshPtr FloweringBush(int variant, glm::vec4 flower);
    static engine::MeshPtr BananaPlant(int variant);
    static engine::MeshPtr Fern(int variant);
    static engine::MeshPtr GrassTuft(int variant, glm::vec4 grass);
    static engine::MeshPtr TallGrass(int variant, glm::vec4 grass);
    static engine::MeshPtr Flowers(int variant, glm::vec4 petal);  // a little clump of blooms
    static engine::MeshPtr BigFlower(glm::vec4 petal);             // a jungle bloom
    static engine::MeshPtr Mushrooms(int variant);
    static engine::MeshPtr Reeds(int variant);
    static engine::MeshPtr LilyPad(int variant, bool bloom);

    // A butterfly's body and open wings, about 0.3 m across (wings spread along x).
    static engine::MeshPtr Butterfly(glm::vec4 wing);

    // Stone and wood.
    static engine::MeshPtr Rock(int variant, glm::vec4 stone, bool mossy);
    static engine::MeshPtr Boulders(int variant);   // a heap of big rounded stones
    static engine::MeshPtr RockSpire(int variant);  // a tall weathered stack
    static engine::MeshPtr Pebbles(int variant);
    static engine::MeshPtr Log(float length, bool mossy);
    static engine::MeshPtr Stump();
    static engine::MeshPtr TermiteMound();
    // A rocky hill with the dark mouth of a cave in its front (+z) face.
    static engine::MeshPtr CaveHill();

    // Still water with a shore, `radius` across at its widest; stretched by `stretch` in z.
    static engine::MeshPtr PondShore(float radius, float stretch);
    static engine::MeshPtr PondWater(float radius, float stretch);
};

}  // namespace content::art
