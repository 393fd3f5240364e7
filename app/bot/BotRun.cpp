/*
 * Plays one headless game with a bot and turns the result into console output, an exit status and,
 * on request, a report file with a chart beside it. PlayBot sets up the run and collects the
 * outcome, with no output of its own; RunBot loads the persona, times the run and does the
 * printing and writing. Errors travel between them as text in the outcome, where an empty string
 * means success.
 */
#include "app/bot/BotRun.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <ostream>
#include <random>

#include "app/BuildCommit.h"
#include "app/Game.h"
#include "app/bot/Bot.h"
#include "app/bot/PacingPlot.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/progress/Constants.h"

namespace app {
namespace {

bool writeFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    // The flush pushes buffered text out before the state is tested, so a failed write shows up
    // here, as does a file that could not be opened.
    return static_cast<bool>(file.flush());
}

}  // namespace

const char* BuildCommit() {
    return TILEWILD_COMMIT;
}

BotOutcome PlayBot(Options options, const Persona& persona) {
    options.headless = true;
    // The drawn seed is stored in the options, so the report names it and the run can be repeated
    // with it.
    if (!options.seed) options.seed = std::random_device{}();
    // The clock runs with the game's time from the start, so time away, and the offline
    // earnings it brings, are the same on every run.
    if (!options.clock) options.clock = std::time(nullptr);
    Game game(options);
    BotOutcome outcome;
    if (!game.Start()) {
        outcome.error = engine::PlayerPrefs::SaveError();
        return outcome;
    }
    {
        // The inner scope ends the bot before the report it writes to, and both before the game
        // quits; the bot's destructor also takes its presenter off the game.
        PacingReport report(game.world());
        Bot bot(game, persona, report);
        bot.Play(options.playTime);
        // Taken while the report is alive, since the outcome must outlast this scope.
        outcome.report = report.ToJson(persona.ToJson(), *options.seed, BuildCommit());
        outcome.samples = report.samples();
        outcome.playTime = report.playTime();
    }
    game.Quit();
    return outcome;
}

int RunBot(const Options& options, std::ostream& out, std::ostream& err) {
    std::string error;
    const auto persona = Persona::Load(*options.bot, error);
    if (!persona) {
        err << "tilewild: --bot: " << error << std::endl;
        return 2;
    }
    const auto started = std::chrono::steady_clock::now();
    const BotOutcome outcome = PlayBot(options, *persona);
    if (!outcome.error.empty()) {
        err << "tilewild: " << outcome.error << std::endl;
        return 2;
    }
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    out << "bot " << persona->name << ": " << outcome.playTime << " s of play in " << wall << " s";
    // A run stopped before its first frame has reached nothing.
    const Json::Array& levels = outcome.report.member("levels")->asArray();
    if (!levels.empty()) {
        const auto highest = levels.back().member("level")->asInteger();
        out << "; highest level " << highest << " ("
            << game::Constants::EvolutionNames[static_cast<std::size_t>(highest - 1)] << ") at "
            << levels.back().member("time")->asNumber() << " s";
    }
    out << std::endl;
    if (!options.report) return 0;
    std::filesystem::path svg = *options.report;
    // The chart lies next to the report under the same name: pacing.json gives pacing.svg.
    svg.replace_extension(".svg");
    // If the report fails the chart is not tried, so the message names both paths.
    if (!writeFile(*options.report, outcome.report.pretty()) ||
        !writeFile(svg, PacingPlot(outcome.samples, outcome.playTime, persona->name,
                                   static_cast<int>(outcome.report.member("sessions")->asInteger()),
                                   outcome.report.member("awayTime")->asNumber())
                            .Svg())) {
        err << "tilewild: --report: cannot write '" << options.report->string() << "' or '"
            << svg.string() << "'" << std::endl;
        return 2;
    }
    return 0;
}

}  // namespace app
