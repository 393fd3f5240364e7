// Personas: the three built in, one read from a file, and the faults a file can have; the bot's
// three options on the command line.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/CommandLine.h"
#include "app/Json.h"
#include "app/bot/Persona.h"

namespace {

// Both stages report through the same error string: text that is not JSON stops at Parse with an
// empty result, and valid JSON goes on to FromJson. A test sees one kind of failure, whichever
// stage refused.
std::optional<app::Persona> fromText(const std::string& text, std::string& error) {
    app::Json json;
    if (!app::Json::Parse(text, json, error)) return std::nullopt;
    return app::Persona::FromJson(json, error);
}

}  // namespace

TEST(Persona, TheBuiltInPlayers) {
    const auto active = app::Persona::Named("active");
    const auto casual = app::Persona::Named("casual");
    const auto idle = app::Persona::Named("idle");
    // The checks below dereference all three, so a missing name has to end the test here.
    ASSERT_TRUE(active && casual && idle);
    EXPECT_EQ(active->tapRate, 4.0);
    EXPECT_EQ(active->sessionLength, 0.0) << "the active player plays all the time";
    EXPECT_EQ(active->purchase, app::PurchaseRule::cheapest);
    EXPECT_EQ(active->upgrades, app::UpgradeRule::bestReturn);
    EXPECT_EQ(casual->tapRate, 0.0);
    EXPECT_TRUE(casual->autoClicker);
    // Three sessions of five minutes a day, away in between.
    EXPECT_EQ(casual->sessionLength, 300.0);
    // With sessions of 300 s this pins the gap at 28500 s: 3 * (300 + 28500) = 86400, one whole
    // day.
    EXPECT_EQ(3 * (casual->sessionLength + casual->sessionGap), 24 * 3600.0);
    EXPECT_TRUE(casual->awayBetweenSessions);
    // Half a minute every half hour, the app open.
    EXPECT_EQ(idle->sessionLength, 30.0);
    // The gap is the rest of the half hour after the session: 30 + 1770 = 1800.
    EXPECT_EQ(idle->sessionLength + idle->sessionGap, 1800.0);
    EXPECT_FALSE(idle->awayBetweenSessions);
    // An unknown name gives an empty result, not the default persona.
    EXPECT_FALSE(app::Persona::Named("speedy"));
}

TEST(Persona, ReadFromJsonAndWrittenBackTheSame) {
    std::string error;
    const auto p = fromText(R"({"name": "commuter", "tapRate": 2, "reactionDelay": 0.5,
        "sessionLength": 600, "sessionGap": 3000, "awayBetweenSessions": true,
        "purchase": "best-value", "upgrades": "none", "unlockTiles": false,
        "autoClicker": false, "gifts": false})",
                            error);
    ASSERT_TRUE(p) << error;
    EXPECT_EQ(p->name, "commuter");
    EXPECT_EQ(p->tapRate, 2.0);
    EXPECT_EQ(p->purchase, app::PurchaseRule::bestValue);
    EXPECT_EQ(p->upgrades, app::UpgradeRule::none);
    EXPECT_FALSE(p->gifts);
    const auto again = app::Persona::FromJson(p->ToJson(), error);
    ASSERT_TRUE(again);
    // Comparing the dumps covers whatever ToJson writes, also settings that are not checked one by
    // one above.
    EXPECT_EQ(again->ToJson().dump(), p->ToJson().dump());
    // Left out, a setting is the active player's.
    const auto partial = fromText(R"({"tapRate": 1})", error);
    ASSERT_TRUE(partial);
    // The expected delay comes from a default-constructed Persona, so this still holds when the
    // default changes.
    EXPECT_EQ(partial->reactionDelay, app::Persona{}.reactionDelay);
}

TEST(Persona, FaultsNameTheSetting) {
    // The word beside each text must turn up in the error. The last two fail at different stages:
    // the array is valid JSON that FromJson refuses, while the trailing comma already stops Parse,
    // whose message gives an offset.
    const struct {
        const char* text;
        const char* named;
    } cases[] = {
        {R"({"tapRate": -1})", "tapRate"},
        {R"({"tapRate": "fast"})", "tapRate"},
        {R"({"sessionGap": 1e12})", "sessionGap"},
        {R"({"purchase": "everything"})", "purchase"},
        {R"({"upgrades": 3})", "upgrades"},
        {R"({"gifts": "yes"})", "gifts"},
        {R"({"name": ""})", "name"},
        {R"([1, 2])", "object"},
        {R"({"tapRate": 2,})", "offset"},
    };
    for (const auto& c : cases) {
        // A fresh string for each case, so that a message left by an earlier one cannot satisfy
        // the check.
        std::string error;
        EXPECT_FALSE(fromText(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.named), std::string::npos) << c.text << " -> " << error;
    }
}

TEST(Persona, LoadTakesANameOrAFile) {
    // The process ID in the name keeps test processes running side by side off each other's file.
    const auto file = std::filesystem::temp_directory_path() /
                      ("tilewild-persona-" + std::to_string(::getpid()) + ".json");
    // The temporary stream closes at the end of the statement, so the text is on disk before Load
    // opens the file.
    std::ofstream(file) << R"({"name": "slow", "tapRate": 0.5})";
    std::string error;
    const auto slow = app::Persona::Load(file.string(), error);
    ASSERT_TRUE(slow) << error;
    EXPECT_EQ(slow->name, "slow");
    EXPECT_TRUE(app::Persona::Load("idle", error));
    EXPECT_FALSE(app::Persona::Load((file.string() + ".missing"), error));
    EXPECT_NE(error.find("not a persona"), std::string::npos) << error;
    // Opening the file again truncates it, so nothing of the valid persona remains.
    std::ofstream(file) << "{not json";
    EXPECT_FALSE(app::Persona::Load(file.string(), error));
    EXPECT_NE(error.find("not JSON"), std::string::npos) << error;
    std::filesystem::remove(file);
}

TEST(BotCommandLine, ItsOptionsAndTheirFaults) {
    const auto ok = app::ParseCommandLine(
        {"--bot", "casual", "--play-time", "90.5", "--report", "out/run.json"});
    // The options are dereferenced below, which is only valid once the line has parsed without a
    // fault.
    ASSERT_EQ(ok.error, "");
    EXPECT_EQ(*ok.options.bot, "casual");
    EXPECT_EQ(ok.options.playTime, 90.5);
    EXPECT_EQ(ok.options.report->string(), "out/run.json");
    // Without --play-time the bot plays for an hour.
    EXPECT_EQ(app::ParseCommandLine({"--bot", "active"}).options.playTime, 3600.0);
    // Besides bad values, these cover combinations: --play-time and --report need --bot, and --bot
    // cannot go with --play.
    const struct {
        std::vector<std::string> args;
        const char* named;
    } faults[] = {
        {{"--bot"}, "--bot"},
        {{"--bot", "active", "--play-time", "0"}, "--play-time"},
        {{"--bot", "active", "--play-time", "soon"}, "--play-time"},
        {{"--play-time", "60"}, "--play-time"},
        {{"--report", "x.json"}, "--report"},
        {{"--bot", "active", "--play", "x.play"}, "--bot"},
        {{"--bot", "active", "--report", ""}, "--report"},
    };
    for (const auto& f : faults) {
        const auto parsed = app::ParseCommandLine(f.args);
        // An accepted line fails here too, since an empty error contains none of the names.
        EXPECT_NE(parsed.error.find(f.named), std::string::npos) << parsed.error;
    }
}

TEST(BotCommandLine, AnUnknownPersonaStopsWithStatusTwo) {
    const std::string command =
        std::string(TILEWILD_EXE) + " --bot nobody-at-all --play-time 5 2>/dev/null";
    const int status = std::system(command.c_str());
    // The value from system is an encoded wait status, so the exit code can be read only after a
    // normal exit is established.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
}
