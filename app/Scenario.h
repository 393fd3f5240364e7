#pragma once
// Scenario: a script of player actions and checks, one command a line ("#" starts a comment),
// parsed whole before anything runs so a bad line stops the run before it starts.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace app {

struct ScenarioCommand {
    int line = 0;
    std::string text;               // the line as written, for messages
    std::string name;               // "wait", "drag", "expect", ...
    std::vector<std::string> args;  // the words after the name; for expect and set, the value is
                                    // the rest of the line, unquoted
};

struct Scenario {
    // `set` lines from the top of the file, written before the scene loads.
    std::vector<std::pair<std::string, std::string>> presets;
    std::vector<ScenarioCommand> commands;
};

struct ScenarioParse {
    Scenario scenario;
    std::string error;  // "FILE:LINE: message: TEXT" when a line cannot be parsed
};

ScenarioParse ParseScenario(const std::string& source, const std::string& fileName);
ScenarioParse LoadScenario(const std::filesystem::path& file);

}  // namespace app
