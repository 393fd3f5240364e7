#pragma once
// ScenarioRunner: plays a parsed scenario on a started game, through the same input path as a
// player. Returns the process's exit status: 0 when every command ran and every expectation held,
// 1 when an expectation failed (the failure is printed), 2 when a command could not be carried out.
#include <iosfwd>
#include <string>

#include "app/Game.h"
#include "app/Scenario.h"

namespace app {

class ScenarioRunner {
public:
    ScenarioRunner(Game& game, std::ostream& out, std::ostream& err)
        : game_(game), out_(out), err_(err) {}

    int Run(const Scenario& scenario);

private:
    // Each returns an exit status, or -1 to go on with the next command.
    int execute(const ScenarioCommand& command);
    int expect(const ScenarioCommand& command);
    int unsupported(const ScenarioCommand& command);
    void advanceFrames(long frames);
    void advanceSeconds(double seconds);

    Game& game_;
    std::ostream& out_;
    std::ostream& err_;
};

}  // namespace app
