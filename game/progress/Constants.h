#pragma once
// Constants: the fixed balance tables of the game and the small number, time and colour helpers
// that every screen shares. The tables are read-only; their users index them directly, so each
// one is a fixed-size array whose size() tells where it ends.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace game {

class Constants {
public:
    Constants() = delete;

    // Coin price of unlocking a tile, by tile ID (entry 0 has no tile).
    static constexpr std::array<int64_t, 13> TilePrice{
        0,        0,         100,        1000,        10000,        100000,       1000000,
        10000000, 100000000, 1000000000, 10000000000, 100000000000, 1000000000000};

    // Shop prices and income of an animal, by animal level - 1.
    static constexpr std::array<int64_t, 17> ImageCoinPrice{100,
                                                            800,
                                                            6400,
                                                            51200,
                                                            409600,
                                                            3276800,
                                                            26214400,
                                                            209715200,
                                                            1677721600,
                                                            13421772800,
                                                            107374182400,
                                                            858993459200,
                                                            6871947673600,
                                                            54975581388800,
                                                            439804651110400,
                                                            3518437208883200,
                                                            28147497671065600};
    static constexpr std::array<int64_t, 17> IdleIncome{
        15,    30,    66,    150,    360,    745,    1595,    3509,   7720,
        16984, 37365, 82203, 180847, 397863, 875299, 1925658, 4236448};
    static constexpr std::array<int64_t, 17> ImageGemPrice{15,
                                                           120,
                                                           960,
                                                           7680,
                                                           61440,
                                                           491520,
                                                           3932160,
                                                           31457280,
                                                           251658240,
                                                           2013265920,
                                                           16106127360,
                                                           128849018880,
                                                           1030792151040,
                                                           8246337208320,
                                                           65970697666560,
                                                           527765581332480,
                                                           4222124650659840};

    // Animal levels run from 1 to this one; two pieces of the top level merge into nothing.
    static constexpr int AnimalLevels = 13;

    static inline const std::array<std::string, AnimalLevels> EvolutionNames{
        "Spider Monkey", "Marmoset",        "Capuchin", "Drill",       "Mandrill",
        "Lesula",        "Baboon",          "Gorilla",  "Neanderthal", "Homo Erectus",
        "Homo Habilis",  "Hunter-Gatherer", "Farmer"};

    // Merges that take the player from level L to L + 1, by player level.
    static constexpr std::array<int32_t, 34> MergesRequiredToLevelUp{
        0,  3,  5,  7,  8,  10, 11, 12, 13, 14, 15, 16, 17, 20, 23, 25, 27,
        30, 31, 33, 35, 37, 40, 42, 45, 47, 50, 53, 57, 60, 60, 60, 60, 60};

    // Animal levels at which the 3D scene changes, ascending; searched with an upper bound.
    static constexpr std::array<int32_t, 5> ImageLevelRequiredToSceneChange{0, 4, 8, 12, 14};

    // Reward for reaching an animal level never reached before, by animal level - 1.
    static constexpr std::array<int64_t, 20> NewAnimalCoins{
        200,      500,        1250,       3120,        7810,        19531,      48828,
        122070,   305175,     762939,     1907348,     4768371,     11920928,   29802322,
        74505755, 1862643899, 4656609748, 11641524370, 29103810925, 72759527312};
    static constexpr std::array<int64_t, 22> NewAnimalGems{
        10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10};

    // Gems paid on reaching a player level, and whether that level also unlocks a tile.
    static constexpr std::array<int64_t, 22> Levelup{
        0,       0,       100,     200,      400,      800,     1600,   3200,
        6400,    12800,   25600,   51200,    102400,   204800,  409600, 819200,
        1638400, 3276800, 6553600, 13107200, 26214400, 52428800};
    static constexpr std::array<bool, 19> isTileUnlockOnLevelUp{
        false, false, true,  true,  true,  true,  true,  true,  true, true,
        false, false, false, false, false, false, false, false, false};

    // Picture tint of an animal not yet reached.
    static const glm::vec4 lockedImageColor;

    // Upgrade curves, by UpgradeType code: value at level n = start + increment * (n - 1).
    static constexpr std::array<float, 6> UpgradeStartValue{100.0f, 0.0f, 100.0f,
                                                            100.0f, 5.0f, 2.0f};
    static constexpr std::array<float, 6> UpgradeIncrementValue{2.0f, 0.1f, 2.0f,
                                                                4.0f, 0.1f, 0.02f};
    static constexpr std::array<int32_t, 6> UpgradeMaxLevel{101, 101, 101, 101, 101, 101};
    static constexpr int32_t GemsRequiredToUpgrade = 10;

    // Seconds from the board's creation to the first gift attempt, then between attempts.
    static constexpr float FirstGiftDelayMin = 40.0f, FirstGiftDelayMax = 50.0f;
    static constexpr float GiftDelayMin = 30.0f, GiftDelayMax = 40.0f;

    // A shop price grows by this factor with every earlier purchase of its level and currency.
    static constexpr float PurchasePriceGrowth = 1.1f;

    // The value of an upgrade (by UpgradeType code) at a level from 1: start + increment *
    // (level - 1) in single precision, the product rounded before the sum; 0 for an unknown code.
    static float UpgradeValue(int upgradeType, int level);
    // PurchasePriceGrowth to the power n, correctly rounded to single precision.
    static float PriceGrowth(int purchases);
    // The scene level of a highest animal level: the thresholds not above it.
    static int SceneLevelOf(int highestLevel);
    // Merges from a player level to the next; levels past the table need its last entry.
    static int MergesToLevelUp(int playerLevel);

    // Short text of an amount shown to the player: 1.2k, 17.0k, 1m, 1,000m, 9.2s.
    static std::string GetDenomination(int64_t coins);
    // number / divisor in single precision, as a whole number with group separators when it is
    // within 0.0001 of one, otherwise with one decimal; then the suffix.
    static std::string FormatNumber(int64_t number, int64_t divisor, std::string_view suffix);
    // "MM:SS" with the minutes not limited to 59: 75 gives "01:15", 6000 gives "100:00".
    static std::string FormatTime(int seconds);
    // Colour of "RRGGBB" (leading '#' ignored); alpha is a fraction of 1 whose byte wraps
    // (100 gives 156/255). A code of another length logs a warning and gives opaque white;
    // six characters that are not hex digits throw std::invalid_argument.
    static glm::vec4 GetColorFromHex(std::string_view hexCode, float alpha);
    // Whether a point relative to the screen centre lies on the screen, edges included.
    static bool IsCanvasObjectOnScreen(glm::vec3 screenPoint,
                                       glm::vec2 screenSize = {1080.0f, 1920.0f});
    // Whole days between two "dd/MM/yyyy" dates, never negative; throws std::invalid_argument
    // on a malformed date.
    static int CalculateDayDifference(std::string_view dateString1, std::string_view dateString2);
    // Hours from date1 time1 to date2 time2 ("dd/MM/yyyy", "HH:mm:ss"), rounded down; logs an
    // error and gives 0 when either stamp is malformed.
    static int CalculateHoursDifference(std::string_view time1, std::string_view time2,
                                        std::string_view date1, std::string_view date2);
};

// Defined here, after the class, so every file that includes this header initialises it before
// any of its own statics that might read it.
inline const glm::vec4 Constants::lockedImageColor = Constants::GetColorFromHex("000000", 100.0f);

}  // namespace game
