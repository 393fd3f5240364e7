#pragma once
// UiStyle: the interface's palette and the few built-in shapes it uses beside those in Look. Over
// the 3D world the heads-up parts are dark see-through pills with white text; pages and popups are
// cream cards with ink text; controls are bright faces standing on a darker lip.
#include <array>

#include <glm/glm.hpp>

namespace content {

struct UiStyle {
    // Heads-up display over the world.
    static constexpr glm::vec4 kHudTrack{0.10f, 0.08f, 0.07f, 0.72f};
    static constexpr glm::vec4 kLevelFill{0.55f, 0.86f, 0.32f, 1.0f};
    static constexpr glm::vec4 kSceneFill{0.40f, 0.74f, 1.0f, 1.0f};
    static constexpr glm::vec4 kShine{1.0f, 1.0f, 1.0f, 0.35f};
    static constexpr glm::vec4 kRim{1.0f, 1.0f, 1.0f, 0.85f};

    // Pages, cards and popups.
    static constexpr glm::vec4 kPage{0.99f, 0.95f, 0.87f, 1.0f};
    static constexpr glm::vec4 kCard{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr glm::vec4 kCardLip{0.87f, 0.80f, 0.69f, 1.0f};
    static constexpr glm::vec4 kCardLocked{0.90f, 0.87f, 0.82f, 1.0f};
    static constexpr glm::vec4 kMuted{0.56f, 0.48f, 0.41f, 1.0f};
    static constexpr glm::vec4 kWell{0.95f, 0.91f, 0.84f, 1.0f};
    static constexpr glm::vec4 kRibbon{1.0f, 0.58f, 0.24f, 1.0f};
    static constexpr glm::vec4 kDotIdle{0.84f, 0.78f, 0.69f, 1.0f};
    static constexpr glm::vec4 kTextShadow{0.0f, 0.0f, 0.0f, 0.45f};
    static constexpr glm::vec4 kAlert{0.16f, 0.12f, 0.10f, 0.9f};      // a floating message's pill
    static constexpr glm::vec4 kIncomeTag{1.0f, 0.98f, 0.93f, 0.88f};  // under a piece's income
    static constexpr glm::vec4 kIconDisc{1.0f, 1.0f, 1.0f, 0.6f};      // behind an icon on a face
    static constexpr glm::vec4 kVeil{0.0f, 0.0f, 0.0f, 0.26f};  // over a control not ready yet
    static constexpr glm::vec4 kLockBadge{0.42f, 0.38f, 0.35f, 1.0f};
    // The soft disc behind each upgrade's sign, by upgrade type.
    static constexpr std::array<glm::vec4, 6> kUpgradeDiscs{{
        {1.0f, 0.93f, 0.70f, 1.0f},
        {1.0f, 0.86f, 0.83f, 1.0f},
        {0.90f, 0.86f, 1.0f, 1.0f},
        {0.86f, 0.96f, 0.82f, 1.0f},
        {1.0f, 0.89f, 0.74f, 1.0f},
        {1.0f, 0.89f, 0.74f, 1.0f},
    }};

    // Control faces; each stands on a darker lip of its own colour.
    static constexpr glm::vec4 kYellow{1.0f, 0.79f, 0.22f, 1.0f};
    static constexpr glm::vec4 kGreen{0.36f, 0.74f, 0.30f, 1.0f};
    static constexpr glm::vec4 kBlue{0.27f, 0.59f, 0.93f, 1.0f};
    static constexpr glm::vec4 kPurple{0.62f, 0.45f, 0.90f, 1.0f};
    static constexpr glm::vec4 kCoral{0.93f, 0.38f, 0.33f, 1.0f};
    static constexpr glm::vec4 kGrey{0.66f, 0.62f, 0.58f, 1.0f};

    // Floating coins, rewards and the merge's spark.
    static constexpr glm::vec4 kGold{1.0f, 0.80f, 0.16f, 1.0f};
    static constexpr glm::vec4 kCriticalGlow{1.0f, 0.90f, 0.45f, 0.85f};
    static constexpr glm::vec4 kRays{1.0f, 0.86f, 0.36f, 0.55f};
    static constexpr glm::vec4 kGlow{1.0f, 0.92f, 0.60f, 0.9f};
    static constexpr glm::vec4 kSpark{1.0f, 0.93f, 0.55f, 1.0f};

    // Built-in shapes Look has no name for.
    static constexpr const char* kTriangle = "Triangle";  // points up
    static constexpr const char* kOutline = "RoundedRectOutline";

    // The lip under a face: the same hue, darker.
    static constexpr glm::vec4 Lip(glm::vec4 face) {
        return {face.r * 0.72f, face.g * 0.72f, face.b * 0.72f, face.a};
    }
    // Whether ink reads better than white on a face of this colour.
    static constexpr bool IsLight(glm::vec4 face) {
        return 0.2126f * face.r + 0.7152f * face.g + 0.0722f * face.b > 0.68f;
    }
};

}  // namespace content
