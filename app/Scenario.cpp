#include "app/Scenario.h"

#include <charconv>
#include <fstream>
#include <set>
#include <sstream>

namespace app {
namespace {

bool isNumber(const std::string& s) {
    double v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && end == s.data() + s.size() && !s.empty();
}

bool isCount(const std::string& s) {
    long v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && end == s.data() + s.size() && !s.empty() && v >= 0;
}

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// The text after the first `skip` words, with surrounding quotes removed.
std::string restOf(const std::string& line, std::size_t skip) {
    std::size_t at = 0;
    for (std::size_t i = 0; i < skip; ++i) {
        at = line.find_first_not_of(" \t", at);
        at = line.find_first_of(" \t", at);
    }
    at = line.find_first_not_of(" \t", at == std::string::npos ? line.size() : at);
    std::string rest = at == std::string::npos ? "" : line.substr(at);
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r'))
        rest.pop_back();
    if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"')
        rest = rest.substr(1, rest.size() - 2);
    return rest;
}

bool tileRef(const std::vector<std::string>& a, std::size_t i) {
    return i + 1 < a.size() && a[i] == "tile" && isCount(a[i + 1]);
}

// Whether the words after the command's name make a valid command; otherwise, why not.
std::string checkArguments(const std::string& name, const std::vector<std::string>& a) {
    const auto n = a.size();
    if (name == "wait") return n == 1 && isNumber(a[0]) && a[0][0] != '-' ? "" : "expects seconds";
    if (name == "away") return n == 1 && isNumber(a[0]) && a[0][0] != '-' ? "" : "expects seconds";
    if (name == "frames") return n == 1 && isCount(a[0]) ? "" : "expects a frame count";
    if (name == "drag") {
        if (n == 4 && tileRef(a, 0) && tileRef(a, 2)) return "";
        if (n == 3 && tileRef(a, 0) && (a[2] == "trash" || a[2] == "away")) return "";
        if (n == 4 && isNumber(a[0]) && isNumber(a[1]) && isNumber(a[2]) && isNumber(a[3]))
            return "";
        return "expects tile A tile B, tile A trash, tile A away, or X1 Y1 X2 Y2";
    }
    if (name == "down" || name == "move") {
        if ((n == 2 && tileRef(a, 0)) || (n == 2 && isNumber(a[0]) && isNumber(a[1]))) return "";
        return "expects tile N or X Y";
    }
    if (name == "tap")
        return n == 0 || (n == 2 && isNumber(a[0]) && isNumber(a[1])) ? ""
                                                                      : "expects nothing or X Y";
    if (name == "click") return n == 1 ? "" : "expects one control name";
    if (name == "expect") {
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

ScenarioParse ParseScenario(const std::string& source, const std::string& fileName) {
    ScenarioParse result;
    std::istringstream in(source);
    int lineNumber = 0;
    for (std::string raw; std::getline(in, raw);) {
        ++lineNumber;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        std::string line = raw.substr(0, raw.find('#'));
        auto w = words(line);
        if (w.empty()) continue;
        ScenarioCommand command{lineNumber, raw, w[0], {w.begin() + 1, w.end()}};
        auto fail = [&](const std::string& why) {
            result.error = fileName + ":" + std::to_string(lineNumber) + ": " + why + ": " + raw;
            return result;
        };
        if (const std::string why = checkArguments(command.name, command.args); !why.empty())
            return fail(command.name + " " + why);
        if (command.name == "set") {
            if (!result.scenario.commands.empty())
                return fail("set must come before every other command");
            result.scenario.presets.emplace_back(command.args[0], restOf(line, 2));
            continue;
        }
        if (command.name == "expect")
            command.args = {command.args[0], command.args[1], restOf(line, 3)};
        result.scenario.commands.push_back(std::move(command));
    }
    return result;
}

ScenarioParse LoadScenario(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        ScenarioParse result;
        result.error = file.string() + ": cannot read the scenario";
        return result;
    }
    std::stringstream text;
    text << in.rdbuf();
    return ParseScenario(text.str(), file.string());
}

}  // namespace app
