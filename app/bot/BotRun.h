#pragma once
// BotRun: the game's bot mode. A game on the options' data folder is started, played by the
// persona for the options' seconds of play, and quit as the app quits; the pacing report is
// returned, and written with its plot when the options name a file.
#include <iosfwd>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Json.h"
#include "app/bot/PacingReport.h"
#include "app/bot/Persona.h"

namespace app {

struct BotOutcome {
    Json report;
    std::vector<PacingReport::Sample> samples;
    double playTime = 0;
    std::string error;  // why nothing was played (the data folder is in use); "" after a run
};

// The commit the game was built from, or "unknown".
const char* BuildCommit();

// Plays and reports; a missing seed is drawn and reported.
BotOutcome PlayBot(Options options, const Persona& persona);
// The whole mode, from main: returns the exit status (2 for a persona that cannot be read or a
// report that cannot be written).
int RunBot(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace app
