#pragma once
// Look: the game's colours, sprite names and fonts in one place, so the art can change them
// without touching the layout.
#include <string>

#include <glm/glm.hpp>

namespace content {

struct Look {
    static constexpr glm::vec4 kInk{0.20f, 0.16f, 0.14f, 1.0f};
    static constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr glm::vec4 kClear{1.0f, 1.0f, 1.0f, 0.0f};
    static constexpr glm::vec4 kBoardFrame{0.36f, 0.55f, 0.30f, 0.92f};
    static constexpr glm::vec4 kTile{0.93f, 0.89f, 0.78f, 1.0f};
    static constexpr glm::vec4 kTileLocked{0.52f, 0.48f, 0.44f, 1.0f};
    static constexpr glm::vec4 kShadow{0.0f, 0.0f, 0.0f, 0.22f};
    static constexpr glm::vec4 kBadge{0.98f, 0.76f, 0.22f, 1.0f};
    static constexpr glm::vec4 kButton{0.99f, 0.80f, 0.30f, 1.0f};
    static constexpr glm::vec4 kButtonBlue{0.42f, 0.70f, 0.95f, 1.0f};
    static constexpr glm::vec4 kButtonGreen{0.50f, 0.82f, 0.42f, 1.0f};
    static constexpr glm::vec4 kBar{0.25f, 0.22f, 0.20f, 0.75f};
    static constexpr glm::vec4 kScreen{0.99f, 0.96f, 0.90f, 1.0f};
    static constexpr glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.55f};
    static constexpr glm::vec4 kCoin{1.0f, 0.82f, 0.20f, 1.0f};
    static constexpr glm::vec4 kGem{0.45f, 0.85f, 1.0f, 1.0f};
    static constexpr glm::vec4 kTrash{0.82f, 0.36f, 0.32f, 1.0f};

    // Sprites the renderer makes at start.
    static constexpr const char* kPanel = "RoundedRect";
    static constexpr const char* kPanelSmall = "RoundedRectSmall";
    static constexpr const char* kPill = "Pill";
    static constexpr const char* kCircle = "Circle";
    static constexpr const char* kSoftCircle = "SoftCircle";
    static constexpr const char* kSquare = "White";
    static constexpr const char* kStar = "Star";
    static constexpr const char* kTriangle = "Triangle";
    // Pictures drawn from the art's models at start (content/art/Pictures): show them in white,
    // they carry their own colours.
    static constexpr const char* kCoinIcon = "icon.coin";
    static constexpr const char* kGemIcon = "icon.gem";
    static constexpr const char* kLockIcon = "icon.lock";
    static constexpr const char* kTrashIcon = "icon.trash";
    static constexpr const char* kAutoClickOn = "autoclick.on";
    static constexpr const char* kAutoClickOff = "autoclick.off";

    static constexpr const char* kFont = "Quicksand-Medium";
    static constexpr const char* kFontBold = "Quicksand-Bold";

    // The colour that tells an animal level apart at a glance (warm to cool along the line).
    static glm::vec4 LevelColor(int level);
    // The soft disc a piece's picture sits on: its level's colour, paled.
    static glm::vec4 LevelDiscColor(int level);
    // The picture of the animal of a level ("animal.N"), and of a gift box of a kind ("gift.N").
    static std::string AnimalSprite(int level);
    static std::string GiftSprite(int giftType);
    // The colour a gift box's picture is drawn in: white, the picture carries its colours.
    static glm::vec4 GiftColor(int giftType);
};

}  // namespace content
