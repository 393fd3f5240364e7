/*
 * Pins the balance tables, and the text, colour, screen and date helpers of Constants, to exact
 * expected values. Most tests run a list of cases through one static function and compare the
 * result, with warnings and errors caught by a Log::Capture that is alive during the call. Number
 * formatting depends on the process-wide LC_NUMERIC setting, so those tests first create a
 * NumericLocale, which restores the previous setting when it goes out of scope. The last test ties
 * the rule functions, such as UpgradeValue and SceneLevelOf, back to the tables they read.
 */
#include "game/progress/Constants.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "game/progress/ListExtensions.h"

namespace game {
namespace {

// Switches LC_NUMERIC for one test and puts the previous locale back.
class NumericLocale {
public:
    // A null name only queries the current locale. The returned text may be overwritten by the
    // next setlocale call, so it is copied into saved_ before the body switches.
    explicit NumericLocale(const char* name) : saved_(std::setlocale(LC_NUMERIC, nullptr)) {
        // For a locale that is not installed setlocale returns null and changes nothing; active()
        // lets the caller tell this apart from a real switch.
        active_ = std::setlocale(LC_NUMERIC, name) != nullptr;
    }
    ~NumericLocale() { std::setlocale(LC_NUMERIC, saved_.c_str()); }
    // A copy would restore the locale a second time, possibly after another switch, so copying is
    // ruled out.
    NumericLocale(const NumericLocale&) = delete;
    NumericLocale& operator=(const NumericLocale&) = delete;
    bool active() const { return active_; }

private:
    std::string saved_;
    bool active_ = false;
};

// A locale whose separators differ from the fallbacks: "," for decimals, "." for groups.
const char* installedGermanLocale() {
    // The temporary lives only until the condition has been evaluated, so probing a name leaves
    // the locale as it was, also when the function returns that name.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"})
        if (NumericLocale(name).active()) return name;
    return nullptr;
}

// ---- Balance tables -----------------------------------------------------------------------

TEST(BalanceTables, HaveTheirListedSizes) {
    EXPECT_EQ(Constants::TilePrice.size(), 13u);
    EXPECT_EQ(Constants::ImageCoinPrice.size(), 17u);
    EXPECT_EQ(Constants::IdleIncome.size(), 17u);
    EXPECT_EQ(Constants::ImageGemPrice.size(), 17u);
    EXPECT_EQ(Constants::EvolutionNames.size(), 13u);
    EXPECT_EQ(Constants::MergesRequiredToLevelUp.size(), 34u);
    EXPECT_EQ(Constants::ImageLevelRequiredToSceneChange.size(), 5u);
    EXPECT_EQ(Constants::NewAnimalCoins.size(), 20u);
    EXPECT_EQ(Constants::NewAnimalGems.size(), 22u);
    EXPECT_EQ(Constants::Levelup.size(), 22u);
    EXPECT_EQ(Constants::isTileUnlockOnLevelUp.size(), 19u);
    EXPECT_EQ(Constants::UpgradeStartValue.size(), 6u);
    EXPECT_EQ(Constants::UpgradeIncrementValue.size(), 6u);
    EXPECT_EQ(Constants::UpgradeMaxLevel.size(), 6u);
}

TEST(BalanceTables, AnimalPricesGrowEightfold) {
    // power is 8 to the i: entry 0 costs 100 coins or 15 gems, entry 1 costs 800 or 120. The
    // largest value, 100 * 8^16, still fits well into 64 bits.
    int64_t power = 1;
    for (size_t i = 0; i < Constants::ImageCoinPrice.size(); ++i, power *= 8) {
        EXPECT_EQ(Constants::ImageCoinPrice[i], 100 * power) << "entry " << i;
        EXPECT_EQ(Constants::ImageGemPrice[i], 15 * power) << "entry " << i;
    }
}

TEST(BalanceTables, LevelUpGemsDoubleFromLevelTwo) {
    EXPECT_EQ(Constants::Levelup[0], 0);
    EXPECT_EQ(Constants::Levelup[1], 0);
    // The index is the player level itself, so entries 0 and 1 are fillers worth nothing. Level 2
    // gives 100, level 3 gives 200, and the last entry, level 21, gives 100 * 2^19 = 52428800.
    int64_t gems = 100;
    for (size_t level = 2; level < Constants::Levelup.size(); ++level, gems *= 2)
        EXPECT_EQ(Constants::Levelup[level], gems) << "player level " << level;
}

TEST(BalanceTables, TilePricesArePowersOfTenFromTileTwo) {
    EXPECT_EQ(Constants::TilePrice[0], 0);
    EXPECT_EQ(Constants::TilePrice[1], 0);
    // Tile ids start at 1 and index the table directly. Tile 2 costs 100, and tile 12, the last
    // one, costs 10^12, which needs a 64-bit price.
    int64_t price = 100;
    for (size_t id = 2; id < Constants::TilePrice.size(); ++id, price *= 10)
        EXPECT_EQ(Constants::TilePrice[id], price) << "tile " << id;
}

TEST(BalanceTables, LevelsTwoToNineUnlockATile) {
    // Both ends count: 2 and 9 unlock a tile, 1 and 10 do not. Entries 0 and 1 are checked as
    // well, so a table shifted by one fails.
    for (size_t level = 0; level < Constants::isTileUnlockOnLevelUp.size(); ++level)
        EXPECT_EQ(Constants::isTileUnlockOnLevelUp[level], level >= 2 && level <= 9)
            << "player level " << level;
}

TEST(BalanceTables, ListedEntries) {
    EXPECT_EQ(Constants::EvolutionNames[0], "Spider Monkey");
    EXPECT_EQ(Constants::EvolutionNames[11], "Hunter-Gatherer");
    EXPECT_EQ(Constants::EvolutionNames[12], "Farmer");
    EXPECT_EQ(Constants::IdleIncome[0], 15);
    EXPECT_EQ(Constants::IdleIncome[12], 180847);
    EXPECT_EQ(Constants::IdleIncome[16], 4236448);
    EXPECT_EQ(Constants::NewAnimalCoins[0], 200);
    EXPECT_EQ(Constants::NewAnimalCoins[15], 1862643899);
    EXPECT_EQ(Constants::NewAnimalCoins[19], 72759527312);
    for (int64_t gems : Constants::NewAnimalGems) EXPECT_EQ(gems, 10);
    EXPECT_EQ(Constants::MergesRequiredToLevelUp[1], 3);
    EXPECT_EQ(Constants::MergesRequiredToLevelUp[28], 57);
    EXPECT_EQ(Constants::MergesRequiredToLevelUp[33], 60);
    EXPECT_EQ(Constants::GemsRequiredToUpgrade, 10);
    for (int32_t maxLevel : Constants::UpgradeMaxLevel) EXPECT_EQ(maxLevel, 101);
}

TEST(BalanceTables, UpgradeValuesAtTheLastLevel) {
    // Level 1 is the start value, so level 101 lies 100 increments above it. For type 5 that is 2
    // + 0.02 * 100 = 4.
    const float atLevel101[6] = {300.0f, 10.0f, 300.0f, 500.0f, 15.0f, 4.0f};
    for (size_t type = 0; type < 6; ++type) {
        const float value =
            Constants::UpgradeStartValue[type] + Constants::UpgradeIncrementValue[type] * 100.0f;
        // Increments such as 0.1f are not exact decimals, so the sum is compared with a tolerance
        // of a few float steps instead of exactly.
        EXPECT_FLOAT_EQ(value, atLevel101[type]) << "upgrade type " << type;
    }
    // Single-precision steps, not the decimal ones.
    EXPECT_EQ(Constants::UpgradeIncrementValue[1], 0.1f);
    EXPECT_EQ(Constants::UpgradeIncrementValue[5], 0.02f);
}

TEST(BalanceTables, SceneLevelOfEachAnimalLevel) {
    const auto& thresholds = Constants::ImageLevelRequiredToSceneChange;
    // The count UpperBound returns is used directly as the scene number. The scene changes at
    // levels 4, 8 and 12: level 3 gives 1, level 4 gives 2, level 12 gives 4.
    for (int level = 1; level <= 13; ++level) {
        const int expected = level <= 3 ? 1 : level <= 7 ? 2 : level <= 11 ? 3 : 4;
        EXPECT_EQ(ListExtensions::UpperBound(thresholds, level), expected) << "level " << level;
    }
}

TEST(BalanceTables, LockedImageColorIsBlackWithAlphaOf156) {
    // glm compares vectors exactly, so the alpha has to come from the same float division, 156 /
    // 255; a rounded decimal such as 0.61 would fail.
    EXPECT_EQ(Constants::lockedImageColor, glm::vec4(0.0f, 0.0f, 0.0f, 156.0f / 255.0f));
}

// ---- Denominations --------------------------------------------------------------------------

struct DenominationCase {
    int64_t coins;
    const char* text;
};

class Denomination : public ::testing::TestWithParam<DenominationCase> {};

TEST_P(Denomination, InTheCLocale) {
    // The expected texts use "." for decimals and "," for groups, so the locale is fixed here
    // instead of taken from the environment.
    NumericLocale locale("C");
    ASSERT_TRUE(locale.active());
    EXPECT_EQ(Constants::GetDenomination(GetParam().coins), GetParam().text);
}

// The unit is chosen before rounding, so 999999 stays in thousands as "1000.0k". A quotient within
// a tiny distance of a whole number prints without decimals but with group separators: 1000050 is
// 1.00005 million, "1m", while 1000500 is 1.0005 million, "1.0m", and 999999999 becomes "1,000m".
// Ties round away from zero, 1150 to "1.2k" and 1250 to "1.3k". Negative amounts keep their plain
// digits, as in "-5000".
INSTANTIATE_TEST_SUITE_P(
    Amounts, Denomination,
    ::testing::Values(DenominationCase{0, "0"}, DenominationCase{999, "999"},
                      DenominationCase{-5000, "-5000"}, DenominationCase{1000, "1k"},
                      DenominationCase{1150, "1.2k"}, DenominationCase{1234, "1.2k"},
                      DenominationCase{1250, "1.3k"}, DenominationCase{1500, "1.5k"},
                      DenominationCase{12345, "12.3k"}, DenominationCase{16984, "17.0k"},
                      DenominationCase{180847, "180.8k"}, DenominationCase{999999, "1000.0k"},
                      DenominationCase{1000000, "1m"}, DenominationCase{1000050, "1m"},
                      DenominationCase{1000500, "1.0m"}, DenominationCase{2500000, "2.5m"},
                      DenominationCase{999999999, "1,000m"}, DenominationCase{1000000000, "1b"},
                      DenominationCase{999999999999, "1,000b"},
                      DenominationCase{1000000000000, "1qd"},
                      DenominationCase{1500000000000000, "1.5qt"},
                      DenominationCase{1000000000000000000, "1s"},
                      DenominationCase{std::numeric_limits<int64_t>::max(), "9.2s"}));

TEST(FormatNumber, RoundsTheShownDecimalAwayFromZero) {
    NumericLocale locale("C");
    // Called directly, FormatNumber does scale negative amounts, unlike GetDenomination. -1.25 is
    // a tie and goes away from zero to -1.3.
    EXPECT_EQ(Constants::FormatNumber(-1250, 1000, "k"), "-1.3k");
    EXPECT_EQ(Constants::FormatNumber(-1000, 1000, "k"), "-1k");
    // 0.025 rounds to zero, yet it is not close enough to a whole number to drop its decimal,
    // hence "0.0k" and not "0k".
    EXPECT_EQ(Constants::FormatNumber(25, 1000, "k"), "0.0k");
    EXPECT_EQ(Constants::FormatNumber(150, 1000, "k"), "0.2k");
    EXPECT_EQ(Constants::FormatNumber(1234567, 1, ""), "1,234,567");
}

TEST(FormatNumber, UsesTheLocaleSeparators) {
    const char* name = installedGermanLocale();
    // The result depends on what the machine has installed, so a missing locale skips the test
    // instead of failing it.
    if (!name) GTEST_SKIP() << "no German locale installed (see locale -a)";
    NumericLocale locale(name);
    ASSERT_TRUE(locale.active());
    EXPECT_EQ(Constants::GetDenomination(1234), "1,2k");
    // The form with a decimal carries no group separator, even at 1000; only the whole-number form
    // below groups its digits, here with a dot.
    EXPECT_EQ(Constants::GetDenomination(999999), "1000,0k");
    EXPECT_EQ(Constants::GetDenomination(999999999), "1.000m");
    EXPECT_EQ(Constants::GetDenomination(1000000), "1m");
}

// ---- Timer text -----------------------------------------------------------------------------

TEST(FormatTime, MinutesAreNotLimitedTo59) {
    // Minutes simply run on instead of turning into hours: 6000 s / 60 = 100 gives "100:00". Two
    // digits are a minimum width, not a limit.
    const std::pair<int, const char*> cases[] = {{0, "00:00"},    {5, "00:05"},   {59, "00:59"},
                                                 {75, "01:15"},   {180, "03:00"}, {3600, "60:00"},
                                                 {6000, "100:00"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(Constants::FormatTime(seconds), text) << seconds << " s";
}

TEST(FormatTime, NegativeSpanHasOneMinusSign) {
    // The sign must be taken off before splitting: -75 / 60 and -75 % 60 are both negative in C++
    // and would put a minus on each half. For -5 the minutes are 0, so the sign cannot come from
    // them either.
    EXPECT_EQ(Constants::FormatTime(-75), "-01:15");
    EXPECT_EQ(Constants::FormatTime(-5), "-00:05");
}

// ---- Colours --------------------------------------------------------------------------------

TEST(GetColorFromHex, ParsesSixHexDigits) {
    struct Case {
        const char* code;
        float alpha;
        glm::vec4 colour;
    };
    // Every leading "#" is dropped, and a digit pair may begin with a space, so " A" reads as 10.
    // Alpha is cut to a byte, not rounded or clamped: 0.5 * 255 = 127.5 gives 127, 2 * 255 = 510
    // wraps to 254, 100 * 255 = 25500 wraps to 156, and -255 wraps to 1.
    const Case cases[] = {
        {"#FF8000", 1.0f, {1.0f, 128.0f / 255.0f, 0.0f, 1.0f}},
        {"ff8000", 1.0f, {1.0f, 128.0f / 255.0f, 0.0f, 1.0f}},
        {"##0000FF", 0.5f, {0.0f, 0.0f, 1.0f, 127.0f / 255.0f}},
        {" A0A0A", 0.0f, {10.0f / 255.0f, 10.0f / 255.0f, 10.0f / 255.0f, 0.0f}},
        {"000000", 100.0f, {0.0f, 0.0f, 0.0f, 156.0f / 255.0f}},
        {"000000", 2.0f, {0.0f, 0.0f, 0.0f, 254.0f / 255.0f}},
        {"000000", -1.0f, {0.0f, 0.0f, 0.0f, 1.0f / 255.0f}},
        {"000000", 1e10f, {0.0f, 0.0f, 0.0f, 0.0f}},
    };
    engine::Log::Capture log;
    for (const Case& c : cases)
        EXPECT_EQ(Constants::GetColorFromHex(c.code, c.alpha), c.colour)
            << c.code << " " << c.alpha;
    // Out-of-range alphas wrap silently; none of these cases may log a warning.
    EXPECT_TRUE(log.lines().empty());
}

TEST(GetColorFromHex, WrongLengthWarnsAndGivesWhite) {
    // The length is counted after the leading "#" is removed, so "#FF800" is too short although it
    // has six characters. The result is opaque white, and the alpha argument of 0.5 is ignored.
    for (const char* code : {"FFF", "", "#", "FF80001", "#FF800"}) {
        engine::Log::Capture log;
        EXPECT_EQ(Constants::GetColorFromHex(code, 0.5f), glm::vec4(1.0f)) << code;
        EXPECT_EQ(log.lines(),
                  std::vector<std::string>{
                      "warning: Invalid hex code provided. Hex code must be 6 characters long."})
            << code;
    }
}

TEST(GetColorFromHex, NonHexDigitsThrow) {
    // Each code is exactly six characters long, so it passes the length check and fails on its
    // digits. Signs, a 0x prefix and a pair made only of spaces are refused as well.
    for (const char* code : {"GGGGGG", "12345Z", "  0000", "-10000", "+10000", "0x1000"})
        EXPECT_THROW(Constants::GetColorFromHex(code, 1.0f), std::invalid_argument) << code;
}

// ---- On-screen test -------------------------------------------------------------------------

TEST(IsCanvasObjectOnScreen, EdgesAreIncluded) {
    struct Case {
        glm::vec3 point;
        bool onScreen;
    };
    // The origin is the screen centre and the default size is 1080 by 1920, so x runs from -540 to
    // 540 and y from -960 to 960. Depth plays no part, and 540.5 is outside because the point is
    // not rounded first.
    const Case cases[] = {{{540, 0, 0}, true},  {{541, 0, 0}, false},   {{-540, 960, 0}, true},
                          {{0, -960, 0}, true}, {{0, 961, 0}, false},   {{-541, 0, 0}, false},
                          {{0, 0, 1e9f}, true}, {{540.5f, 0, 0}, false}};
    for (const Case& c : cases)
        EXPECT_EQ(Constants::IsCanvasObjectOnScreen(c.point), c.onScreen)
            << c.point.x << ", " << c.point.y;
}

TEST(IsCanvasObjectOnScreen, UsesTheGivenScreenSize) {
    // Half of 100 by 50 is 50 and 25, so this point sits exactly on the corner and still counts.
    EXPECT_TRUE(Constants::IsCanvasObjectOnScreen({50, 25, 0}, {100, 50}));
    EXPECT_FALSE(Constants::IsCanvasObjectOnScreen({50, 26, 0}, {100, 50}));
    EXPECT_FALSE(Constants::IsCanvasObjectOnScreen({541, 0, 0}, {1080, 1920}));
}

// ---- Date differences -----------------------------------------------------------------------

TEST(CalculateDayDifference, WholeDaysEitherWay) {
    struct Case {
        const char* first;
        const char* second;
        int days;
    };
    // Dates are day/month/year, and the order of the two does not affect the result. Leap days
    // count: from 28 February to 1 March is 2 days in 2024 but 1 in 2023, and the year 2000 has
    // 366.
    const Case cases[] = {{"01/01/2000", "02/01/2000", 1},  {"02/01/2000", "01/01/2000", 1},
                          {"01/01/2000", "01/02/2000", 31}, {"28/02/2024", "01/03/2024", 2},
                          {"28/02/2023", "01/03/2023", 1},  {"01/01/2000", "01/01/2001", 366},
                          {"15/06/2021", "15/06/2021", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(Constants::CalculateDayDifference(c.first, c.second), c.days)
            << c.first << " " << c.second;
}

TEST(CalculateDayDifference, MalformedDateThrows) {
    // The form is strict: two-digit day and month, slashes, no spaces or signs, and a day that
    // exists in that month and year. Each bad text is tried in both positions, so neither argument
    // may skip the check.
    for (const char* bad :
         {"1/01/2000", "31/02/2024", "29/02/2023", "01/13/2000", "00/01/2000", "01-01-2000",
          "aa/01/2000", "01/01/2000 ", " 1/01/2000", "+1/01/2000", "01/01/0000", ""}) {
        EXPECT_THROW(Constants::CalculateDayDifference(bad, "01/01/2000"), std::invalid_argument)
            << bad;
        EXPECT_THROW(Constants::CalculateDayDifference("01/01/2000", bad), std::invalid_argument)
            << bad;
    }
}

TEST(CalculateHoursDifference, WholeHoursRoundedDown) {
    struct Case {
        const char* time1;
        const char* time2;
        const char* date1;
        const char* date2;
        int hours;
    };
    // The result is signed, second stamp minus first, and rounds towards minus infinity: 12:00 to
    // 11:30 is -0.5 h and gives -1, not 0. 59 min 59 s gives 0, and 24 h 1 s across the leap day
    // gives 24.
    const Case cases[] = {
        {"00:00:00", "01:00:00", "01/01/2000", "01/01/2000", 1},
        {"23:30:00", "00:29:59", "01/01/2000", "02/01/2000", 0},
        {"23:30:00", "00:30:00", "01/01/2000", "02/01/2000", 1},
        {"00:00:00", "00:00:00", "01/01/2000", "03/01/2000", 48},
        {"12:00:00", "11:30:00", "01/01/2000", "01/01/2000", -1},
        {"00:00:00", "00:00:00", "02/01/2000", "01/01/2000", -24},
        {"23:59:59", "00:00:00", "28/02/2024", "01/03/2024", 24},
    };
    engine::Log::Capture log;
    for (const Case& c : cases)
        EXPECT_EQ(Constants::CalculateHoursDifference(c.time1, c.time2, c.date1, c.date2), c.hours)
            << c.date1 << " " << c.time1 << " to " << c.date2 << " " << c.time2;
    EXPECT_TRUE(log.lines().empty());
}

TEST(CalculateHoursDifference, MalformedStampLogsAndGivesZero) {
    struct Case {
        const char* time1;
        const char* time2;
        const char* date1;
        const char* date2;
        const char* line;
    };
    // Unlike the day difference, a bad stamp here is logged and gives 0 instead of throwing. The
    // first stamp is checked first: in the last case both are bad, and only the first is reported.
    const Case cases[] = {
        {"24:00:00", "00:00:00", "01/01/2000", "01/01/2000",
         "error: Invalid date1 or time1 format"},
        {"1:00:00", "00:00:00", "01/01/2000", "01/01/2000", "error: Invalid date1 or time1 format"},
        {"00:00:00", "00:60:00", "01/01/2000", "01/01/2000",
         "error: Invalid date2 or time2 format"},
        {"00:00:00", "00:00:00", "01/01/2000", "32/01/2000",
         "error: Invalid date2 or time2 format"},
        {"00:00:00", "00:00:00", "2000/01/01", "xx/01/2000",
         "error: Invalid date1 or time1 format"},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps the comparison below to the lines of this one call.
        engine::Log::Capture log;
        EXPECT_EQ(Constants::CalculateHoursDifference(c.time1, c.time2, c.date1, c.date2), 0);
        EXPECT_EQ(log.lines(), std::vector<std::string>{c.line}) << c.date1 << " " << c.time1;
    }
}

}  // namespace
}  // namespace game

// The one definition of an upgrade's value, of the price growth and of the scene of a level.
TEST(ConstantsRules, UpgradeValuesPriceGrowthAndScenes) {
    using game::Constants;
    // Level 1 must add nothing to the start value, and level 51 adds 50 increments.
    for (int type = 0; type < 6; ++type)
        for (int level : {1, 2, 51, 101}) {
            const float gain =
                Constants::UpgradeIncrementValue[type] * static_cast<float>(level - 1);
            // The comparison is exact, so UpgradeValue has to multiply and add in the same
            // single-precision steps as this test.
            EXPECT_EQ(Constants::UpgradeValue(type, level),
                      Constants::UpgradeStartValue[type] + gain)
                << type << " " << level;
        }
    // There are six types, 0 to 5; a number outside gives 0 instead of reading past the tables.
    EXPECT_EQ(Constants::UpgradeValue(6, 3), 0.0f);
    EXPECT_EQ(Constants::UpgradeValue(-1, 3), 0.0f);
    EXPECT_EQ(Constants::PriceGrowth(0), 1.0f);
    // The cast cuts off the fraction, so this accepts a growth factor from about 1.33 up to just
    // below 1.34.
    EXPECT_EQ(static_cast<std::int64_t>(Constants::PriceGrowth(3) * 100.0f), 133);
    EXPECT_EQ(Constants::SceneLevelOf(3), 1);
    EXPECT_EQ(Constants::SceneLevelOf(4), 2);
    EXPECT_EQ(Constants::SceneLevelOf(12), 4);
    EXPECT_EQ(Constants::MergesToLevelUp(1), 3);
    // Level 99 is far beyond the 34 entries, so the last one, 60, goes on applying.
    EXPECT_EQ(Constants::MergesToLevelUp(99), Constants::MergesRequiredToLevelUp.back());
    // Adding a name without raising AnimalLevels, or the reverse, fails here.
    EXPECT_EQ(Constants::AnimalLevels, static_cast<int>(Constants::EvolutionNames.size()));
}
