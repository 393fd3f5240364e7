#pragma once
// ScenarioRunner: plays a parsed scenario on a started game, through the same input path as a
// player. Returns the process's exit status: 0 when every command ran and every expectation held,
// 1 when an expectation failed (the failure is printed), 2 when a command could not be carried out.
#include <iosfwd>
#include <string>

#include "app/Game.h"
#include "app/PointerDriver.h"
#include "app/Scenario.h"

namespace app {

class ScenarioRunner {
public:
    ScenarioRunner(Game& game, std::ostream& out, std::ostream& err)
        : game_(game), out_(out), err_(err), pointer_(game) {}

    int Run(const Scenario& scenario);

private:
    // Each returns an exit status, or -1 to go on with the next command.
    int execute(const ScenarioCommand& command);
    int expect(const ScenarioCommand& command);
    int pointerCommand(const ScenarioCommand& command);
    int click(const ScenarioCommand& command);
    // The screen point of a "tile N", "trash" or "X Y" argument pair starting at args[i].
    bool pointOf(const ScenarioCommand& command, std::size_t i, glm::vec2& point);
    glm::vec2 freePoint() const;
    int unreachable(const ScenarioCommand& command, const std::string& what);
    void advanceFrames(long frames);
    void advanceSeconds(double seconds);

    Game& game_;
    std::ostream& out_;
    std::ostream& err_;
    PointerDriver pointer_;
};

}  // namespace app
