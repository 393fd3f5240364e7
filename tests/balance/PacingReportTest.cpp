// The report of the first minutes of active play: its shape, its bookkeeping (every coin and gem
// that came and went is accounted for), and its rewards against the balance tables. Then the
// report and plot files of the command line.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <numeric>
#include <set>
#include <sstream>

#include "BotFixture.h"
#include "app/bot/BotRun.h"
#include "game/progress/Constants.h"

namespace {

std::int64_t sum(const app::Json& accounts) {
    std::int64_t total = 0;
    for (const auto& [name, amount] : accounts.asObject()) total += amount.asInteger();
    return total;
}

// Each reward either claimed, or its popup still open at the end of the run.
std::set<std::int64_t> rewardsUpTo(const std::vector<std::int64_t>& rewards) {
    const std::int64_t all = std::accumulate(rewards.begin(), rewards.end(), std::int64_t{0});
    return {all, all - (rewards.empty() ? 0 : rewards.back())};
}

}  // namespace

using PacingReportRun = BotFixture;

TEST_F(PacingReportRun, TheFirstMinutesAddUpAgainstTheTables) {
    play({}, app::Persona{});
    bot->Play(150.0);
    const app::Json r = report->ToJson(app::Persona{}.ToJson(), seed, "test");

    for (const char* key : {"persona", "seed", "commit", "playTime", "levels", "playerLevels",
                            "scenes", "balances", "income", "spending", "nothingToDo",
                            "waitingOnAnimations", "fullBoard", "unused", "actions"})
        EXPECT_TRUE(r.member(key)) << key;
    EXPECT_EQ(r.find("persona.name")->asString(), "active");
    EXPECT_EQ(r.find("seed")->asInteger(), seed);

    // Milestones start where a new game starts and follow each other.
    const auto& levels = r.member("levels")->asArray();
    ASSERT_GE(levels.size(), 3u) << "two and a half minutes of play pass level 3";
    EXPECT_EQ(levels[0].dump(), R"({"level":1,"time":0})");
    for (std::size_t i = 1; i < levels.size(); ++i) {
        EXPECT_EQ(levels[i].member("level")->asInteger(), static_cast<std::int64_t>(i + 1));
        EXPECT_GT(levels[i].member("time")->asNumber(), levels[i - 1].member("time")->asNumber());
    }
    EXPECT_EQ(r.member("balances")->asArray().size(), 3u) << "minutes 0, 1 and 2";
    EXPECT_EQ(r.find("balances.0.coins")->asInteger(), 1000) << "a new game's coins";

    // Every coin and gem earned and spent went through the ledger: the balances add up.
    EXPECT_EQ(1000 + sum(*r.find("income.coins")) - sum(*r.find("spending.coins")),
              r.find("unused.coins")->asInteger());
    EXPECT_EQ(10 + sum(*r.find("income.gems")) - sum(*r.find("spending.gems")),
              r.find("unused.gems")->asInteger());
    EXPECT_EQ(r.find("unused.coins")->asInteger(), balance("Coins"));

    // Rewards: a new animal's coins for each level after the first; gems for each new animal
    // and each player level after the first.
    const auto highest = static_cast<std::size_t>(levels.back().member("level")->asInteger());
    const auto playerLevel = static_cast<std::size_t>(
        r.member("playerLevels")->asArray().back().member("level")->asInteger());
    std::vector<std::int64_t> coins, animalGems, levelGems;
    for (std::size_t level = 2; level <= highest; ++level) {
        coins.push_back(game::Constants::NewAnimalCoins[level - 1]);
        animalGems.push_back(game::Constants::NewAnimalGems[level - 1]);
    }
    for (std::size_t level = 2; level <= playerLevel; ++level)
        levelGems.push_back(game::Constants::Levelup[level]);
    EXPECT_TRUE(rewardsUpTo(coins).count(r.find("income.coins.rewards")->asInteger()));
    std::set<std::int64_t> gems;
    for (const auto a : rewardsUpTo(animalGems))
        for (const auto b : rewardsUpTo(levelGems)) gems.insert(a + b);
    EXPECT_TRUE(gems.count(r.find("income.gems.rewards")->asInteger()))
        << r.find("income.gems.rewards")->asInteger();
    // The auto-clicker comes at 180 s: not yet. Taps and pieces earned; shares are shares.
    EXPECT_EQ(r.find("income.coins.autoclick")->asInteger(), 0);
    EXPECT_GT(r.find("income.coins.pieces")->asInteger(), 0);
    EXPECT_GT(r.find("actions.merges")->asInteger(), 0);
    for (const char* share : {"nothingToDo.share", "waitingOnAnimations", "fullBoard"}) {
        EXPECT_GE(r.find(share)->asNumber(), 0.0) << share;
        EXPECT_LE(r.find(share)->asNumber(), 1.0) << share;
    }
}

TEST(PacingReportFiles, TheCommandWritesTheReportAndItsPlot) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("tilewild-bot-files-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string command = std::string(TILEWILD_EXE) + " --bot idle --play-time 40 --seed 5" +
                                " --data-dir " + (dir / "data").string() + " --report " +
                                (dir / "run.json").string() + " > " + (dir / "out.txt").string();
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    std::stringstream json, svg;
    json << std::ifstream(dir / "run.json").rdbuf();
    svg << std::ifstream(dir / "run.svg").rdbuf();
    app::Json report;
    std::string error;
    ASSERT_TRUE(app::Json::Parse(json.str(), report, error)) << error;
    EXPECT_EQ(report.find("persona.name")->asString(), "idle");
    EXPECT_EQ(report.find("seed")->asInteger(), 5);
    EXPECT_EQ(report.find("commit")->asString(), app::BuildCommit());
    EXPECT_NEAR(report.find("playTime")->asNumber(), 40.0, 0.1);
    const std::string plot = svg.str();
    EXPECT_EQ(plot.rfind("<svg", 0), 0u);
    for (const char* part : {"coins", "gems", "animal level", "minutes of play", "<polyline"})
        EXPECT_NE(plot.find(part), std::string::npos) << part;
    EXPECT_NE(plot.find("</svg>"), std::string::npos);
    std::filesystem::remove_all(dir);
}
