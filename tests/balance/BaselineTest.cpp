// The pacing baseline: a short active run is compared with the committed report of the same run,
// and the comparison itself is checked both ways on small fixture reports.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Json.h"
#include "app/bot/BaselineCheck.h"
#include "app/bot/BotRun.h"
#include "app/bot/Persona.h"

namespace {

const std::filesystem::path kBalance = std::filesystem::path(TILEWILD_SOURCE_DIR) / "tests/balance";

// A parse error is recorded but doesn't stop the test, so the caller goes on with whatever the
// document then holds.
app::Json readJson(const std::filesystem::path& path) {
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    app::Json json;
    std::string error;
    EXPECT_TRUE(app::Json::Parse(text.str(), json, error)) << path << ": " << error;
    return json;
}

// Indents each line for a failure message; an empty list gives "", which a test can compare
// against.
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines) out += "  " + line + "\n";
    return out;
}

// The fixture report with one time changed.
app::Json withTime(app::Json report, const char* list, std::size_t index, double time) {
    // The list is copied out, edited and set back. The report itself came by value, so the
    // caller's baseline stays as it was.
    app::Json::Array entries = report.member(list)->asArray();
    entries[index].set("time", time);
    report.set(list, std::move(entries));
    return report;
}

}  // namespace

// The baseline serves as both recipe and expected result: persona, seed and play time are read
// from it, the bot plays that run again, and the new report is compared with the old one.
TEST(BalanceBaseline, TheShortActiveRunKeepsTheCommittedPacing) {
    const app::Json baseline = readJson(kBalance / "baseline-active-600.json");
    std::string error;
    const auto persona = app::Persona::FromJson(*baseline.member("persona"), error);
    // Has to stop the test here, since the persona is dereferenced below.
    ASSERT_TRUE(persona) << error;
    app::Options options;
    options.dataDir = std::filesystem::temp_directory_path() /
                      ("tilewild-baseline-" + std::to_string(::getpid()));
    // Cleared before the run as well as after, so that leftovers of an aborted run under the same
    // process id can't change the starting state.
    std::filesystem::remove_all(*options.dataDir);
    options.seed = static_cast<std::uint32_t>(baseline.member("seed")->asInteger());
    // The run's own play time ends on the frame that passes the asked one.
    options.playTime = std::floor(baseline.member("playTime")->asNumber());
    const app::BotOutcome run = app::PlayBot(options, *persona);
    std::filesystem::remove_all(*options.dataDir);
    const auto differences = app::CompareWithBaseline(baseline, run.report);
    EXPECT_TRUE(differences.empty())
        << "The pacing moved from tests/balance/baseline-active-600.json by more than 10 %:\n"
        << joined(differences)
        << "If the change is meant, rewrite the baseline in the same commit: "
           "tools/update-balance-baseline";
}

TEST(BalanceBaseline, AnUnchangedReportPasses) {
    const app::Json baseline = readJson(kBalance / "fixtures/pacing-baseline.json");
    EXPECT_EQ(joined(app::CompareWithBaseline(baseline, baseline)), "");
}

// Searches the joined lines for fragments only, so the exact times in the messages may change
// without breaking the test.
TEST(BalanceBaseline, AChangedTableFails) {
    // The same run after merges per player level were raised: later levels, later animals.
    const app::Json baseline = readJson(kBalance / "fixtures/pacing-baseline.json");
    const app::Json changed = readJson(kBalance / "fixtures/pacing-more-merges.json");
    const auto differences = app::CompareWithBaseline(baseline, changed);
    ASSERT_FALSE(differences.empty());
    EXPECT_NE(joined(differences).find("player level 3: reached at"), std::string::npos)
        << joined(differences);
    EXPECT_NE(joined(differences).find("animal level 6"), std::string::npos) << joined(differences);
}

TEST(BalanceBaseline, TenPercentEitherWayIsTheLimit) {
    const app::Json baseline = readJson(kBalance / "fixtures/pacing-baseline.json");
    // Animal level 4 is reached at 30 s in the fixture.
    const double at = baseline.member("levels")->asArray()[3].member("time")->asNumber();
    // The cases below are worked out from 30 s: 32.7 and 27.3 pass, 33.3 and 26.7 fail. They keep
    // one point away from the limit itself, where floating-point rounding could decide the result.
    ASSERT_EQ(at, 30.0);
    const struct {
        double time;
        bool passes;
    } cases[] = {{at * 1.09, true}, {at * 0.91, true}, {at * 1.11, false}, {at * 0.89, false}};
    for (const auto& c : cases)
        EXPECT_EQ(
            app::CompareWithBaseline(baseline, withTime(baseline, "levels", 3, c.time)).empty(),
            c.passes)
            << c.time;
}

// One shortened copy covers both directions. As the second argument it is a run that lost its last
// level; as the first it is a baseline that never had the level, so the full report has gained
// one.
TEST(BalanceBaseline, ALevelGainedOrLostFails) {
    const app::Json baseline = readJson(kBalance / "fixtures/pacing-baseline.json");
    app::Json::Array fewer = baseline.member("levels")->asArray();
    fewer.pop_back();
    app::Json lost = baseline;
    lost.set("levels", fewer);
    EXPECT_NE(joined(app::CompareWithBaseline(baseline, lost)).find("not now"), std::string::npos);
    EXPECT_NE(joined(app::CompareWithBaseline(lost, baseline)).find("not in the baseline"),
              std::string::npos);
}

TEST(BalanceBaseline, OnlyTheSameRunCompares) {
    const app::Json baseline = readJson(kBalance / "fixtures/pacing-baseline.json");
    app::Json other = baseline;
    // Only the seed differs, so the single expected line must come from the check of the run's
    // identity and not from its pacing.
    other.set("seed", 99);
    const auto differences = app::CompareWithBaseline(baseline, other);
    // Guards the index below, which would be out of range on an empty list.
    ASSERT_EQ(differences.size(), 1u);
    EXPECT_NE(differences[0].find("not the baseline's run: \"seed\""), std::string::npos);
}
