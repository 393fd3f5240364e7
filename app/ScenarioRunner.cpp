/*
 * Plays the parsed commands in order, each against the game as the one before left it. execute()
 * answers kGoOn to continue or an exit status that ends the run: 1 for a failed expectation, 2 for
 * a point that cannot be found. Pointer commands are turned into screen points and go through the
 * PointerDriver, which runs frames as it works; the waiting commands run frames here. Arguments
 * are used as they are, on the strength of ParseScenario's checks.
 */
#include "app/ScenarioRunner.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <ostream>

#include "app/StateReport.h"
#include "content/Controls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/board/DraggableImage.h"
#include "game/board/TilePanel.h"
#include "game/board/TilesParent.h"
#include "game/board/TrashController.h"

namespace app {
namespace {

// Must differ from every exit status, 0 included, since 0 ends the run as a success.
constexpr int kGoOn = -1;

bool parseNumber(const std::string& s, double& out) {
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && !s.empty();
}

// The value as a player would write it: numbers, true/false, null, or text, bare or in double
// quotes (so "" is the empty text).
bool matches(const Json& actual, const std::string& op, std::string expected) {
    if (expected.size() >= 2 && expected.front() == '"' && expected.back() == '"')
        expected = expected.substr(1, expected.size() - 2);
    double want = 0;
    // Compared as numbers only if both sides are, so 5 equals "5.0". Otherwise both are compared
    // as text.
    if (actual.isNumber() && parseNumber(expected, want)) {
        const double have = actual.asNumber();
        if (op == "==") return have == want;
        if (op == "!=") return have != want;
        if (op == "<") return have < want;
        if (op == "<=") return have <= want;
        if (op == ">") return have > want;
        // Only ">=" is left, as the parser lets no other operator through.
        return have >= want;
    }
    std::string have;
    if (actual.isString())
        have = actual.asString();
    else if (actual.isBool())
        have = actual.asBool() ? "true" : "false";
    else
        have = actual.dump();
    // A null already dumps as "null"; this adds the spelling "NULL".
    const bool nullish = actual.isNull() && (expected == "null" || expected == "NULL");
    if (op == "==") return have == expected || nullish;
    if (op == "!=") return have != expected && !nullish;
    // Text has no order here, so "<" and its like fail on anything but two numbers.
    return false;
}

}  // namespace

int ScenarioRunner::Run(const Scenario& scenario) {
    for (const ScenarioCommand& command : scenario.commands) {
        const int status = execute(command);
        if (status != kGoOn) return status;
        // A game that has quit ends the script as a success, and the commands after it are not
        // run.
        if (game_.quit()) return 0;
    }
    return 0;
}

int ScenarioRunner::execute(const ScenarioCommand& c) {
    const std::string& name = c.name;
    if (name == "wait") {
        double seconds = 0;
        // The result can be ignored: isWait() has already accepted the text.
        parseNumber(c.args[0], seconds);
        advanceSeconds(seconds);
    } else if (name == "frames") {
        advanceFrames(std::strtol(c.args[0].c_str(), nullptr, 10));
    } else if (name == "pause") {
        game_.Pause();
    } else if (name == "resume") {
        game_.Resume();
    } else if (name == "away") {
        double seconds = 0;
        parseNumber(c.args[0], seconds);
        game_.Away(seconds);
        advanceFrames(1);
    } else if (name == "back") {
        game_.Back();
        advanceFrames(1);
    } else if (name == "quit") {
        game_.Quit();
    } else if (name == "kill") {
        // A crash: no handler runs, nothing more is written.
        out_.flush();
        // _Exit leaves streams unflushed, hence the flush just before. The status is 0 because the
        // script asked for this end.
        std::_Exit(0);
    } else if (name == "state") {
        // endl flushes, so a program reading the output gets the report at once.
        out_ << BuildStateReport(game_).dump() << std::endl;
    } else if (name == "expect") {
        return expect(c);
    } else if (name == "click") {
        return click(c);
    } else {
        return pointerCommand(c);
    }
    return kGoOn;
}

// Builds a fresh report each time, so it sees the effect of the frames just run. A path that leads
// to no value fails under every operator, "!=" included.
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

// Turns the words from i on into a screen point: a tile, the trash, a free spot or plain
// coordinates. point is written only on success. All forms need an event system, coordinates too.
bool ScenarioRunner::pointOf(const ScenarioCommand& c, std::size_t i, glm::vec2& point) {
    engine::World& world = game_.world();
    auto* events = engine::EventSystem::Of(world);
    const auto& a = c.args;
    if (!events || i >= a.size()) return false;
    engine::GameObject* target = nullptr;
    if (a[i] == "tile") {
        auto* board = world.FindObjectOfType<game::TilesParent>();
        const int id = std::atoi(a[i + 1].c_str());
        // Scripts count tiles from 1 and the panels are indexed from 0, so tile 3 is
        // tilePanels[2]. The board in play is checked again, as it may have fewer tiles than the
        // parser allows.
        if (!board || id < 1 || id > board->tileCount() || !board->tilePanels[id - 1]) return false;
        game::TilePanel& panel = *board->tilePanels[id - 1];
        // Aims at the draggable image when the panel has one, otherwise at the panel itself.
        target = panel.draggableImage ? &panel.draggableImage->gameObject() : &panel.gameObject();
    } else if (a[i] == "trash") {
        auto* trash = world.FindObjectOfType<game::TrashController>();
        target = trash ? &trash->gameObject() : nullptr;
    } else if (a[i] == "away") {
        point = freePoint();
        return true;
    } else {
        double x = 0, y = 0;
        if (!parseNumber(a[i], x) || i + 1 >= a.size() || !parseNumber(a[i + 1], y)) return false;
        point = {static_cast<float>(x), static_cast<float>(y)};
        return true;
    }
    auto* rect = target ? engine::RectTransform::Find(*target) : nullptr;
    if (!rect) return false;
    point = events->ScreenPointOf(*rect);
    return true;
}

// A spot for taps that should hit no control; the fixed point serves when the world has no
// controls to ask.
glm::vec2 ScenarioRunner::freePoint() const {
    auto* controls = content::Controls::Of(game_.world());
    return controls ? controls->FreePoint() : glm::vec2(540.0f, 1500.0f);
}

int ScenarioRunner::pointerCommand(const ScenarioCommand& c) {
    const std::string& name = c.name;
    glm::vec2 a{0.0f}, b{0.0f};
    if (name == "up") {
        pointer_.Up();
    } else if (name == "tap" || name == "press") {
        // "press" takes no arguments, so it lands on the free point, as does a bare "tap".
        if (c.args.empty())
            a = freePoint();
        else if (!pointOf(c, 0, a))
            return unreachable(c, "the point");
        pointer_.Click(a);
    } else if (name == "down" || name == "move") {
        if (!pointOf(c, 0, a)) return unreachable(c, "the point");
        if (name == "down")
            pointer_.Down(a);
        else
            pointer_.MoveTo(a);
    } else if (name == "drag") {
        // "tile A tile B", "tile A trash|away" or "X1 Y1 X2 Y2": the target starts at the third
        // word.
        if (!pointOf(c, 0, a) || !pointOf(c, 2, b)) return unreachable(c, "a point of the drag");
        // Both ends were found before the press, so a drag that fails leaves the pointer
        // untouched. The target is where it stood then, even if it moves during the drag.
        pointer_.Drag(a, b);
    }
    return kGoOn;
}

// Unlike a point that cannot be found, a missing control does not end the run; an expect later in
// the script can still catch the difference.
int ScenarioRunner::click(const ScenarioCommand& c) {
    auto* controls = content::Controls::Of(game_.world());
    engine::GameObject* control = controls ? controls->Find(c.args[0]) : nullptr;
    auto* events = engine::EventSystem::Of(game_.world());
    auto* rect = control ? engine::RectTransform::Find(*control) : nullptr;
    if (!rect || !events) {
        // Nothing is there for a player to press: say so and go on, as a player would.
        err_ << "line " << c.line << ": no control '" << c.args[0] << "' on screen: " << c.text
             << std::endl;
        // One frame still passes, so the game does not stand still for a click that missed.
        advanceFrames(1);
        return kGoOn;
    }
    pointer_.Click(events->ScreenPointOf(*rect));
    return kGoOn;
}

int ScenarioRunner::unreachable(const ScenarioCommand& c, const std::string& what) {
    err_ << "line " << c.line << ": cannot find " << what << ": " << c.text << std::endl;
    return 2;
}

void ScenarioRunner::advanceFrames(long frames) {
    // Checks for a quit before each frame, so a long wait ends as soon as the game does.
    for (long i = 0; i < frames && !game_.quit(); ++i) game_.Frame(game_.options().dt);
}

void ScenarioRunner::advanceSeconds(double seconds) {
    // Whole frames of the fixed step that cover the time, not one frame more.
    const double dt = game_.options().dt;
    // Rounds up, so 2.5 steps take 3 frames. The small subtraction absorbs rounding in the
    // division: 3.0000000001 stays 3 instead of becoming 4, and a wait of 0 runs no frame.
    advanceFrames(static_cast<long>(std::ceil(seconds / dt - 1e-6)));
}

}  // namespace app
