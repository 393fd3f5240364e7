// Scenario scripts as text: what parses, what is refused with its line, and how state paths read.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/Json.h"
#include "app/Scenario.h"

using app::Json;

TEST(Scenario, ParsesCommandsPresetsAndComments) {
    const auto parsed = app::ParseScenario(
        "set Coins 5000\nset LastOnlineDate 21/12/2026  # a stamp\n\n# a comment\nwait 1.5\n"
        "drag tile 1 tile 3\ndrag tile 2 trash\ndrag 10 20 30 40\nclick shop.open\n"
        "expect alerts.0 == \"Not enough coins!\"\nstate\n",
        "s.play");
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    // Refers into parsed, which has to stay alive as long as s is used.
    const auto& s = parsed.scenario;
    ASSERT_EQ(s.presets.size(), 2u);
    // The comment after the value on the same line is cut off, and so are the spaces before it.
    EXPECT_EQ(s.presets[1].second, "21/12/2026");
    ASSERT_EQ(s.commands.size(), 7u);
    EXPECT_EQ(s.commands[0].line, 5);
    // The quotes group the words into one argument and are not kept in it.
    EXPECT_EQ(s.commands[5].args,
              (std::vector<std::string>{"alerts.0", "==", "Not enough coins!"}));
}

TEST(Scenario, RefusesBadLinesWithTheirNumberAndText) {
    // Each message is looked for inside the error, which begins with the script's name; the number
    // after the colon is the line. 4294967297 is 2^32 + 1 and would turn into tile 1 if it were
    // cut to 32 bits, so it has to be refused before it is narrowed. For wait, inf and nan are
    // refused as well as finite numbers past a day.
    const std::pair<const char*, const char*> cases[] = {
        {"wait\n", ":1: wait"},
        {"frames 2\nwait -1\n", ":2: wait"},
        {"drag tile 1\n", ":1: drag"},
        {"drag tile x tile 2\n", ":1: drag"},
        {"expect coins =~ 3\n", ":1: expect"},
        {"state now\n", ":1: state"},
        {"frames 1\nset Coins 3\n", ":2: set must come before"},
        {"fly away\n", ":1: fly unknown command"},
        {"wait inf\n", ":1: wait expects seconds from 0 to 86400"},
        {"wait nan\n", ":1: wait"},
        {"wait 1e300\n", ":1: wait"},
        {"wait 1e9\n", ":1: wait"},
        {"frames 99999999999\n", ":1: frames"},
        {"drag tile 4294967297 tile 2\n", ":1: drag"},
        {"down tile 0\n", ":1: down"},
        {"move tile 13\n", ":1: move"},
        {"click tile.13.unlock\n", ":1: click control names tiles 1 to 12, not '13'"},
        {"click gift.4294967297\n", ":1: click control names tiles"},
        {"click shop.14\n", ":1: click control names levels 1 to 13"},
        {"click upgrade.6\n", ":1: click control names upgrades 0 to 5"},
        {"click collection.0.view\n", ":1: click control names levels"},
    };
    for (const auto& [script, message] : cases) {
        const auto parsed = app::ParseScenario(script, "s.play");
        EXPECT_NE(parsed.error.find(message), std::string::npos)
            << script << " gave: " << parsed.error;
    }
}

// The limits of the board and tables are accepted; so are controls without a number.
TEST(Scenario, AcceptsTheEdgesOfTheRanges) {
    // Both ends of the ranges: wait takes 0 to 86400 seconds, tiles run from 1 to 12 and levels
    // from 1 to 13, but upgrades are counted from 0.
    const auto parsed = app::ParseScenario(
        "wait 86400\nwait 0\ndrag tile 12 tile 1\nclick tile.12.unlock\nclick shop.13\n"
        "click upgrade.0\nclick collection.13.view\nclick shop.open\nclick autoclick\n",
        "s.play");
    EXPECT_TRUE(parsed.error.empty()) << parsed.error;
}

// A huge bad line is named but not echoed whole.
TEST(Scenario, CutsALongBadLineInItsMessage) {
    // Five characters of "drag " and ten million more make the 10000005 in the message; the line
    // break isn't counted.
    const std::string line = "drag " + std::string(10'000'000, 'x');
    const auto parsed = app::ParseScenario(line + "\n", "s.play");
    EXPECT_NE(parsed.error.find("s.play:1: drag"), std::string::npos);
    EXPECT_LT(parsed.error.size(), 600u);
    EXPECT_NE(parsed.error.find("10000005 characters"), std::string::npos) << parsed.error;
}

TEST(Scenario, AFolderIsNoScenario) {
    // The temporary folder exists, so this is a path that can be found but not read as a script;
    // it has to end in an error, not in an empty scenario.
    const auto parsed = app::LoadScenario(std::filesystem::temp_directory_path());
    EXPECT_NE(parsed.error.find("is a folder"), std::string::npos) << parsed.error;
}

TEST(StatePaths, FindMembersAndElementsByTheirKey) {
    Json tiles = Json::array();
    // The levels run against the ids: tile 1 has level 3 and tile 3 has level 1, so a lookup by
    // the wrong key gives a different answer.
    for (int id = 1; id <= 3; ++id) tiles.push(Json::object().set("id", id).set("level", 4 - id));
    Json cards = Json::array();
    cards.push(Json::object().set("level", 1).set("price", 100));
    cards.push(Json::object().set("level", 2).set("price", 800));
    Json state = Json::object()
                     .set("tiles", tiles)
                     .set("shopCards", cards)
                     .set("coins", std::int64_t{1} << 40);
    state.set("popup", Json::object().set("shop", true));
    // "tile" finds the member "tiles", and the number after it picks an element by its id.
    EXPECT_EQ(state.find("tile.3.level")->asInteger(), 1)
        << "tile 3 by id, not the tile whose level is 3";
    // The cards have no id, so here the number is matched against their level.
    EXPECT_EQ(state.find("shopCards.2.price")->asInteger(), 800);
    EXPECT_TRUE(state.find("popup.shop")->asBool());
    // A path that leads nowhere gives a null pointer, so a result has to be checked before it is
    // used when the path may be missing.
    EXPECT_EQ(state.find("tiles.9"), nullptr);
    EXPECT_EQ(state.find("nothing.here"), nullptr);
    // Both searches have to stop at the same place, which means the key is followed at once by the
    // whole of 2^40.
    EXPECT_EQ(state.dump().find("\"coins\":1099511627776"), state.dump().find("\"coins\""))
        << "balances print whole, beyond 32 bits";
    EXPECT_EQ(Json("a\"b\n").dump(), "\"a\\\"b\\n\"");
}
