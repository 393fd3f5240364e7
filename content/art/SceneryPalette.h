#pragma once
// SceneryPalette: the colours of the four places and their sky, and the few materials the
// scenery is drawn with. Materials are shared by every model that uses them.
#include <glm/glm.hpp>

#include "engine/render/Material.h"

namespace content::art {

struct SceneryPalette {
    // The sky, from the haze at the horizon to the top.
    static constexpr glm::vec4 kHorizon{0.99f, 0.93f, 0.84f, 1.0f};
    static constexpr glm::vec4 kSkyLow{0.72f, 0.87f, 0.97f, 1.0f};
    static constexpr glm::vec4 kSkyHigh{0.44f, 0.69f, 0.94f, 1.0f};
    static constexpr glm::vec4 kCloud{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr glm::vec4 kCloudShade{0.84f, 0.88f, 0.97f, 1.0f};
    // Far away everything fades toward this.
    static constexpr glm::vec4 kHaze{0.78f, 0.86f, 0.94f, 1.0f};

    // Greens, from the jungle's deep ones to the farm's fresh ones.
    static constexpr glm::vec4 kJungleGrass{0.30f, 0.60f, 0.28f, 1.0f};
    static constexpr glm::vec4 kJungleMoss{0.22f, 0.50f, 0.26f, 1.0f};
    static constexpr glm::vec4 kLeafDeep{0.13f, 0.42f, 0.22f, 1.0f};
    static constexpr glm::vec4 kLeaf{0.24f, 0.58f, 0.26f, 1.0f};
    static constexpr glm::vec4 kLeafLight{0.48f, 0.76f, 0.32f, 1.0f};
    static constexpr glm::vec4 kPalm{0.36f, 0.66f, 0.24f, 1.0f};
    static constexpr glm::vec4 kMeadow{0.58f, 0.74f, 0.34f, 1.0f};
    static constexpr glm::vec4 kDryGrass{0.84f, 0.76f, 0.42f, 1.0f};
    static constexpr glm::vec4 kCampGrass{0.50f, 0.66f, 0.32f, 1.0f};
    static constexpr glm::vec4 kFarmGrass{0.50f, 0.78f, 0.34f, 1.0f};
    static constexpr glm::vec4 kPine{0.18f, 0.44f, 0.30f, 1.0f};

    // Earth and stone.
    static constexpr glm::vec4 kDirt{0.70f, 0.52f, 0.32f, 1.0f};
    static constexpr glm::vec4 kDirtDark{0.52f, 0.36f, 0.22f, 1.0f};
    static constexpr glm::vec4 kSand{0.92f, 0.82f, 0.58f, 1.0f};
    static constexpr glm::vec4 kSoil{0.48f, 0.32f, 0.20f, 1.0f};
    static constexpr glm::vec4 kRock{0.66f, 0.64f, 0.62f, 1.0f};
    static constexpr glm::vec4 kRockDark{0.48f, 0.47f, 0.50f, 1.0f};
    static constexpr glm::vec4 kRockWarm{0.78f, 0.66f, 0.52f, 1.0f};
    static constexpr glm::vec4 kClay{0.82f, 0.54f, 0.34f, 1.0f};

    // Wood and cloth.
    static constexpr glm::vec4 kBark{0.50f, 0.34f, 0.22f, 1.0f};
    static constexpr glm::vec4 kBarkDark{0.36f, 0.24f, 0.16f, 1.0f};
    static constexpr glm::vec4 kPalmBark{0.66f, 0.52f, 0.36f, 1.0f};
    static constexpr glm::vec4 kPlank{0.80f, 0.62f, 0.40f, 1.0f};
    static constexpr glm::vec4 kCutWood{0.94f, 0.80f, 0.56f, 1.0f};
    static constexpr glm::vec4 kHide{0.80f, 0.62f, 0.42f, 1.0f};
    static constexpr glm::vec4 kHideDark{0.62f, 0.44f, 0.28f, 1.0f};
    static constexpr glm::vec4 kBarnRed{0.82f, 0.26f, 0.22f, 1.0f};
    static constexpr glm::vec4 kRoof{0.40f, 0.30f, 0.30f, 1.0f};
    static constexpr glm::vec4 kTrim{0.98f, 0.96f, 0.90f, 1.0f};
    static constexpr glm::vec4 kHay{0.95f, 0.80f, 0.38f, 1.0f};

    // Flowers, fruit and water.
    static constexpr glm::vec4 kRed{0.92f, 0.26f, 0.28f, 1.0f};
    static constexpr glm::vec4 kPink{0.98f, 0.56f, 0.70f, 1.0f};
    static constexpr glm::vec4 kOrange{0.99f, 0.58f, 0.18f, 1.0f};
    static constexpr glm::vec4 kYellow{0.99f, 0.86f, 0.26f, 1.0f};
    static constexpr glm::vec4 kWhite{0.99f, 0.98f, 0.94f, 1.0f};
    static constexpr glm::vec4 kViolet{0.64f, 0.48f, 0.92f, 1.0f};
    static constexpr glm::vec4 kBlue{0.40f, 0.62f, 0.98f, 1.0f};
    static constexpr glm::vec4 kWater{0.36f, 0.72f, 0.86f, 1.0f};
    static constexpr glm::vec4 kWaterDeep{0.20f, 0.50f, 0.72f, 1.0f};

    // Lit, outlined: everything that stands in the world.
    static engine::MaterialPtr Solid();
    // Lit, without outlines: small and thin things (grass, flowers, fronds) that outlines would
    // turn into scribbles at a distance.
    static engine::MaterialPtr Soft();
    // Lit, without outlines: wide ground, where edges would only draw noise.
    static engine::MaterialPtr Land();
    // Flat colour, no outlines: the sky and what floats in it.
    static engine::MaterialPtr Sky();
    // See-through water.
    static engine::MaterialPtr Water();
};

}  // namespace content::art
