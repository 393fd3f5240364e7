/*
 * Turns animal levels and gift kinds into the colours and sprite names they are drawn with. Disc
 * colours derive from the level table, so editing it changes both.
 */
#include "content/Look.h"

#include <array>

namespace content {

glm::vec4 Look::LevelColor(int level) {
    // Warm to cool along the evolution line.
    static constexpr std::array<glm::vec4, 13> colors{{
        {0.95f, 0.62f, 0.35f, 1},
        {0.93f, 0.50f, 0.42f, 1},
        {0.86f, 0.43f, 0.55f, 1},
        {0.74f, 0.42f, 0.70f, 1},
        {0.58f, 0.45f, 0.80f, 1},
        {0.44f, 0.52f, 0.86f, 1},
        {0.34f, 0.62f, 0.86f, 1},
        {0.28f, 0.70f, 0.76f, 1},
        {0.30f, 0.74f, 0.60f, 1},
        {0.42f, 0.76f, 0.44f, 1},
        {0.60f, 0.76f, 0.34f, 1},
        {0.78f, 0.72f, 0.30f, 1},
        {0.90f, 0.66f, 0.26f, 1},
    }};
    // Levels repeat every 13: level 1 gives index 0, level 14 gives 0 again, and level 0 gives 12.
    // Levels below -12 would make the index negative.
    return colors[static_cast<std::size_t>((level - 1 + 13) % 13)];
}

glm::vec4 Look::LevelDiscColor(int level) {
    const glm::vec4 c = LevelColor(level);
    // Mixes 45% colour with 55% white, so a channel of 0.40 becomes 0.73.
    return {0.45f * c.r + 0.55f, 0.45f * c.g + 0.55f, 0.45f * c.b + 0.55f, 1.0f};
}

std::string Look::AnimalSprite(int level) {
    return "animal." + std::to_string(level);
}
std::string Look::GiftSprite(int giftType) {
    return "gift." + std::to_string(giftType);
}

glm::vec4 Look::GiftColor(int /*giftType*/) {
    return kWhite;
}

}  // namespace content
