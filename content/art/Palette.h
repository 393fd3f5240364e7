#pragma once
// Palette: the colours of the procedural art (soft and warm, so every model sits in one family)
// and the one material all of it is drawn with.
#include <glm/glm.hpp>

#include "engine/render/Material.h"

namespace content::art {

struct Palette {
    // Eyes and faces, shared by every creature.
    static constexpr glm::vec4 kEyeWhite{1.0f, 0.99f, 0.96f, 1.0f};
    static constexpr glm::vec4 kPupil{0.16f, 0.10f, 0.08f, 1.0f};
    static constexpr glm::vec4 kSparkle{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr glm::vec4 kMouth{0.36f, 0.16f, 0.14f, 1.0f};
    static constexpr glm::vec4 kBlush{1.0f, 0.60f, 0.58f, 1.0f};
    static constexpr glm::vec4 kNose{0.30f, 0.18f, 0.16f, 1.0f};
    // People.
    static constexpr glm::vec4 kSkinLight{1.0f, 0.82f, 0.68f, 1.0f};
    static constexpr glm::vec4 kSkin{0.96f, 0.74f, 0.58f, 1.0f};
    static constexpr glm::vec4 kSkinTan{0.84f, 0.60f, 0.44f, 1.0f};
    static constexpr glm::vec4 kHairAuburn{0.62f, 0.30f, 0.16f, 1.0f};
    static constexpr glm::vec4 kHairBrown{0.38f, 0.24f, 0.15f, 1.0f};
    static constexpr glm::vec4 kHairDark{0.22f, 0.15f, 0.12f, 1.0f};
    static constexpr glm::vec4 kHide{0.62f, 0.40f, 0.22f, 1.0f};
    static constexpr glm::vec4 kHideDark{0.46f, 0.29f, 0.16f, 1.0f};
    static constexpr glm::vec4 kPelt{0.96f, 0.74f, 0.38f, 1.0f};
    static constexpr glm::vec4 kFurTrim{0.92f, 0.86f, 0.74f, 1.0f};
    static constexpr glm::vec4 kShirt{0.90f, 0.36f, 0.30f, 1.0f};
    static constexpr glm::vec4 kOveralls{0.32f, 0.50f, 0.80f, 1.0f};
    static constexpr glm::vec4 kBoots{0.42f, 0.28f, 0.18f, 1.0f};
    static constexpr glm::vec4 kStraw{0.98f, 0.84f, 0.46f, 1.0f};
    static constexpr glm::vec4 kStrawBand{0.86f, 0.32f, 0.30f, 1.0f};
    // Things.
    static constexpr glm::vec4 kWood{0.62f, 0.42f, 0.24f, 1.0f};
    static constexpr glm::vec4 kWoodLight{0.80f, 0.60f, 0.38f, 1.0f};
    static constexpr glm::vec4 kWoodDark{0.46f, 0.30f, 0.17f, 1.0f};
    static constexpr glm::vec4 kStone{0.62f, 0.62f, 0.66f, 1.0f};
    static constexpr glm::vec4 kFlint{0.50f, 0.52f, 0.60f, 1.0f};
    static constexpr glm::vec4 kMetal{0.74f, 0.78f, 0.84f, 1.0f};
    static constexpr glm::vec4 kFlame{1.0f, 0.56f, 0.16f, 1.0f};
    static constexpr glm::vec4 kFlameCore{1.0f, 0.90f, 0.36f, 1.0f};
    static constexpr glm::vec4 kFeather{0.95f, 0.40f, 0.32f, 1.0f};
    static constexpr glm::vec4 kBone{0.98f, 0.95f, 0.86f, 1.0f};
    static constexpr glm::vec4 kLeaf{0.42f, 0.74f, 0.36f, 1.0f};

    // Lit, with vertex colours and outlines: shared by every model in the world.
    static engine::MaterialPtr Material();
    // Unlit vertex colours with outlines: pictures carry their own shading, so they look the same
    // whatever light the world has.
    static engine::MaterialPtr PictureMaterial();
};

}  // namespace content::art
