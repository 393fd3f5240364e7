#include "app/ScenarioRunner.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <ostream>

#include "app/StateReport.h"

namespace app {
namespace {

constexpr int kGoOn = -1;

bool parseNumber(const std::string& s, double& out) {
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && !s.empty();
}

// The value as a player would write it: numbers, true/false, null, or text.
bool matches(const Json& actual, const std::string& op, const std::string& expected) {
    double want = 0;
    if (actual.isNumber() && parseNumber(expected, want)) {
        const double have = actual.asNumber();
        if (op == "==") return have == want;
        if (op == "!=") return have != want;
        if (op == "<") return have < want;
        if (op == "<=") return have <= want;
        if (op == ">") return have > want;
        return have >= want;
    }
    std::string have;
    if (actual.isString())
        have = actual.asString();
    else if (actual.isBool())
        have = actual.asBool() ? "true" : "false";
    else
        have = actual.dump();
    const bool nullish = actual.isNull() && (expected == "null" || expected == "NULL");
    if (op == "==") return have == expected || nullish;
    if (op == "!=") return have != expected && !nullish;
    return false;
}

}  // namespace

int ScenarioRunner::Run(const Scenario& scenario) {
    for (const ScenarioCommand& command : scenario.commands) {
        const int status = execute(command);
        if (status != kGoOn) return status;
        if (game_.quit()) return 0;
    }
    return 0;
}

int ScenarioRunner::execute(const ScenarioCommand& c) {
    const std::string& name = c.name;
    if (name == "wait") {
        double seconds = 0;
        parseNumber(c.args[0], seconds);
        advanceSeconds(seconds);
    } else if (name == "frames") {
        advanceFrames(std::strtol(c.args[0].c_str(), nullptr, 10));
    } else if (name == "pause") {
        game_.Pause();
    } else if (name == "resume") {
        game_.Resume();
    } else if (name == "quit") {
        game_.Quit();
    } else if (name == "kill") {
        // A crash: no handler runs, nothing more is written.
        out_.flush();
        std::_Exit(0);
    } else if (name == "state") {
        out_ << BuildStateReport(game_).dump() << std::endl;
    } else if (name == "expect") {
        return expect(c);
    } else {
        return unsupported(c);
    }
    return kGoOn;
}

int ScenarioRunner::expect(const ScenarioCommand& c) {
    const Json state = BuildStateReport(game_);
    const Json* actual = state.find(c.args[0]);
    if (actual && matches(*actual, c.args[1], c.args[2])) return kGoOn;
    err_ << "expectation failed at line " << c.line << ": " << c.text << "\n"
         << "  path: " << c.args[0] << "\n"
         << "  expected: " << c.args[1] << " " << c.args[2] << "\n"
         << "  actual: " << (actual ? actual->dump() : std::string("(no such value)")) << std::endl;
    return 1;
}

int ScenarioRunner::unsupported(const ScenarioCommand& c) {
    err_ << "line " << c.line << ": this game has nothing for the command yet: " << c.text
         << std::endl;
    return 2;
}

void ScenarioRunner::advanceFrames(long frames) {
    for (long i = 0; i < frames && !game_.quit(); ++i) game_.Frame(game_.options().dt);
}

void ScenarioRunner::advanceSeconds(double seconds) {
    // Whole frames of the fixed step that cover the time, not one frame more.
    const double dt = game_.options().dt;
    advanceFrames(static_cast<long>(std::ceil(seconds / dt - 1e-6)));
}

}  // namespace app
