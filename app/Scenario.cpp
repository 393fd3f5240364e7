/*
 * Turns a script's text into presets and commands, and refuses it at the first bad line.
 * LoadScenario reads the file and gives its text to ParseScenario, which drops comments, splits
 * each line into words and has checkArguments judge them. The checks return the reason as text,
 * empty when the line is good. What passes here is what the runner relies on when it uses the
 * arguments without checking them again.
 */
#include "app/Scenario.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include "content/BoardContent.h"
#include "game/progress/Constants.h"

namespace app {
namespace {

// A script plays at most a day of game time in one command: past that a typo (an extra zero, a
// "1e9") would keep the run going for hours.
constexpr double kMaxWaitSeconds = 86400.0;
// Ten years of wall clock.
constexpr double kMaxAwaySeconds = 10.0 * 365 * 86400;
// 5,184,000 frames, which is the same day at 60 frames a second.
constexpr long kMaxFrames = 86400L * 60L;
// A message quotes at most this much of a bad line.
constexpr std::size_t kQuotedLine = 120;
// These limits come from the game's own tables, so the checks and their messages follow when a
// table grows.
constexpr int kTiles = content::BoardLayout::kColumns * content::BoardLayout::kRows;
constexpr int kLevels = static_cast<int>(game::Constants::EvolutionNames.size());
constexpr int kUpgrades = static_cast<int>(game::Constants::UpgradeMaxLevel.size());

// The whole word must be a number: from_chars stops at the first character it cannot use, so
// "12px" leaves end short and is refused.
bool isNumber(const std::string& s) {
    double v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && end == s.data() + s.size() && !s.empty();
}

// A whole number from 0 to max. One too large for a long makes from_chars report an error, so it
// is refused rather than wrapped.
bool isCount(const std::string& s, long max = kMaxFrames) {
    long v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && end == s.data() + s.size() && !s.empty() && v >= 0 && v <= max;
}

// isCount goes first so that std::stol only sees text it can convert and cannot throw. It also
// refuses negatives, so low is of use from 0 up.
bool isNumberIn(const std::string& s, long low, long high) {
    return isCount(s, high) && std::stol(s) >= low;
}

// from_chars also reads "inf" and "nan"; the finite and range tests turn them away.
bool isAway(const std::string& s) {
    double v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && end == s.data() + s.size() && !s.empty() && std::isfinite(v) &&
           v >= 0 && v <= kMaxAwaySeconds;
}

// Fractions are fine here, unlike in a frame count: "0.5" and "86400" pass, "86401" does not.
bool isWait(const std::string& s) {
    double v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && end == s.data() + s.size() && !s.empty() && std::isfinite(v) &&
           v >= 0 && v <= kMaxWaitSeconds;
}

// Splits "shop.12" or "tile.3.unlock" into its words.
std::vector<std::string> dotted(const std::string& name) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    // Takes the text up to each dot; what follows the last dot is added after the loop. The result
    // therefore has at least one part, even for a name without dots.
    for (std::size_t dot; (dot = name.find('.', from)) != std::string::npos; from = dot + 1)
        parts.push_back(name.substr(from, dot - from));
    parts.push_back(name.substr(from));
    return parts;
}

// A control with a number names a tile, a level or an upgrade that exists; other names are
// looked up when the script runs.
std::string checkControl(const std::string& name) {
    const auto p = dotted(name);
    // Reads p[1], so it may be called only once a name is known to have two parts or more.
    auto within = [&](long low, long high, const char* what) {
        return isNumberIn(p[1], low, high)
                   ? std::string()
                   : "names " + std::string(what) + " " + std::to_string(low) + " to " +
                         std::to_string(high) + ", not '" + p[1] + "'";
    };
    if (p.size() == 3 && p[0] == "tile" && p[2] == "unlock") return within(1, kTiles, "tiles");
    if (p.size() == 2 && p[0] == "gift") return within(1, kTiles, "tiles");
    // "shop.open" and "shop.close" have the same shape as "shop.12" but hold no number, so they
    // must be let through.
    if (p.size() == 2 && p[0] == "shop" && p[1] != "open" && p[1] != "close")
        return within(1, kLevels, "levels");
    // Upgrades count from 0, unlike tiles and levels, so the last one is kUpgrades - 1.
    if (p.size() == 2 && p[0] == "upgrade") return within(0, kUpgrades - 1, "upgrades");
    if (p.size() == 3 && p[0] == "collection" && p[2] == "view")
        return within(1, kLevels, "levels");
    return "";
}

// A line of 500 characters is quoted as its first 120 and "... (500 characters)".
std::string shortened(const std::string& line) {
    if (line.size() <= kQuotedLine) return line;
    return line.substr(0, kQuotedLine) + "... (" + std::to_string(line.size()) + " characters)";
}

// Splits at white space and knows nothing of quotes, so a quoted value with spaces comes out as
// several words; restOf() gets it back from the line.
std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// The text after the first `skip` words, with surrounding quotes removed.
std::string restOf(const std::string& line, std::size_t skip) {
    std::size_t at = 0;
    // Each round goes to the start of a word and then to the blank after it. When the line ends
    // first, at is npos and the rest comes out empty.
    for (std::size_t i = 0; i < skip; ++i) {
        at = line.find_first_not_of(" \t", at);
        at = line.find_first_of(" \t", at);
    }
    at = line.find_first_not_of(" \t", at == std::string::npos ? line.size() : at);
    std::string rest = at == std::string::npos ? "" : line.substr(at);
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r'))
        rest.pop_back();
    // This has to follow the trimming, or a blank after the closing quote would hide it. With skip
    // 2, the line set name "Big Cat" gives Big Cat.
    if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"')
        rest = rest.substr(1, rest.size() - 2);
    return rest;
}

// Whether words i and i + 1 are "tile" and the number of a real tile. It checks the length itself,
// so any i will do.
bool tileRef(const std::vector<std::string>& a, std::size_t i) {
    return i + 1 < a.size() && a[i] == "tile" && isNumberIn(a[i + 1], 1, kTiles);
}

// Whether the words after the command's name make a valid command; otherwise, why not.
std::string checkArguments(const std::string& name, const std::vector<std::string>& a) {
    const auto n = a.size();
    if (name == "wait")
        return n == 1 && isWait(a[0]) ? ""
                                      : "expects seconds from 0 to " +
                                            std::to_string(static_cast<long>(kMaxWaitSeconds));
    if (name == "frames")
        return n == 1 && isCount(a[0])
                   ? ""
                   : "expects a frame count from 0 to " + std::to_string(kMaxFrames);
    // Time away runs no frames: years are as quick as seconds.
    if (name == "away")
        return n == 1 && isAway(a[0]) ? ""
                                      : "expects seconds from 0 to " +
                                            std::to_string(static_cast<long>(kMaxAwaySeconds));
    if (name == "drag") {
        // Four words may be two tiles or four coordinates; the word "tile" is no number, so the
        // forms cannot be confused.
        if (n == 4 && tileRef(a, 0) && tileRef(a, 2)) return "";
        if (n == 3 && tileRef(a, 0) && (a[2] == "trash" || a[2] == "away")) return "";
        if (n == 4 && isNumber(a[0]) && isNumber(a[1]) && isNumber(a[2]) && isNumber(a[3]))
            return "";
        return "expects tile A tile B, tile A trash, tile A away, or X1 Y1 X2 Y2 (tiles 1 to " +
               std::to_string(kTiles) + ")";
    }
    if (name == "down" || name == "move") {
        if ((n == 2 && tileRef(a, 0)) || (n == 2 && isNumber(a[0]) && isNumber(a[1]))) return "";
        return "expects tile N (1 to " + std::to_string(kTiles) + ") or X Y";
    }
    if (name == "tap")
        return n == 0 || (n == 2 && isNumber(a[0]) && isNumber(a[1])) ? ""
                                                                      : "expects nothing or X Y";
    if (name == "click") {
        if (n != 1) return "expects one control name";
        // Only the number in the name can be judged here, before there is a game to look in.
        const std::string why = checkControl(a[0]);
        return why.empty() ? "" : "control " + why;
    }
    if (name == "expect") {
        // At least three words, not exactly three, because the value may contain spaces.
        static const std::set<std::string> ops{"==", "!=", "<", "<=", ">", ">="};
        return n >= 3 && ops.count(a[1]) ? "" : "expects PATH OP VALUE";
    }
    if (name == "set") return n >= 2 ? "" : "expects KEY VALUE";
    static const std::set<std::string> bare{"up",   "press", "pause", "resume",
                                            "quit", "kill",  "state", "back"};
    if (bare.count(name)) return n == 0 ? "" : "takes no arguments";
    return "unknown command";
}

}  // namespace

// Stops at the first bad line, with error set and the commands before it still in the result, so
// callers must look at error first. An empty script is valid and has no commands.
ScenarioParse ParseScenario(const std::string& source, const std::string& fileName) {
    ScenarioParse result;
    std::istringstream in(source);
    int lineNumber = 0;
    for (std::string raw; std::getline(in, raw);) {
        ++lineNumber;
        // getline leaves the '\r' of a Windows line ending, which would otherwise show up in
        // messages.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        // The comment is cut before quotes are considered, so a value cannot contain '#'. Without
        // one, find gives npos and substr keeps the whole line.
        std::string line = raw.substr(0, raw.find('#'));
        auto w = words(line);
        if (w.empty()) continue;
        ScenarioCommand command{lineNumber, raw, w[0], {w.begin() + 1, w.end()}};
        auto fail = [&](const std::string& why) {
            result.error =
                fileName + ":" + std::to_string(lineNumber) + ": " + why + ": " + shortened(raw);
            return result;
        };
        if (const std::string why = checkArguments(command.name, command.args); !why.empty())
            return fail(shortened(command.name) + " " + why);
        if (command.name == "set") {
            // Presets are written before the scene loads, so one placed after a command could not
            // take effect at its place in the script.
            if (!result.scenario.commands.empty())
                return fail("set must come before every other command");
            result.scenario.presets.emplace_back(command.args[0], restOf(line, 2));
            continue;
        }
        // Joins the value back into one argument, so expect has exactly three: "expect a.b == two
        // words" gives a.b, == and two words.
        if (command.name == "expect")
            command.args = {command.args[0], command.args[1], restOf(line, 3)};
        result.scenario.commands.push_back(std::move(command));
    }
    return result;
}

ScenarioParse LoadScenario(const std::filesystem::path& file) {
    ScenarioParse result;
    std::error_code ec;
    // Checked first because on Linux a stream can open a folder and then read nothing, which would
    // pass as an empty script. The error_code form does not throw; a missing file goes on to the
    // open below and fails there.
    if (std::filesystem::is_directory(file, ec)) {
        result.error = file.string() + ": is a folder, not a scenario";
        return result;
    }
    std::ifstream in(file);
    if (!in) {
        result.error = file.string() + ": cannot read the scenario";
        return result;
    }
    std::stringstream text;
    text << in.rdbuf();
    return ParseScenario(text.str(), file.string());
}

}  // namespace app
