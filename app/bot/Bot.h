#pragma once
// Bot: plays a started game by a persona, closed loop, through the same pointer path as a
// finger: it looks at the game, lets its Planner choose, and carries out the first action the
// screen allows (opening and scrolling the shop, closing a screen in the way), one pointer gesture
// at a time, with the game's real animations and timers. Between sessions it leaves the app
// open or sends it to the background while the time away passes.
#include <functional>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/PointerDriver.h"
#include "app/bot/GameReader.h"
#include "app/bot/PacingReport.h"
#include "app/bot/Persona.h"
#include "app/bot/Planner.h"

namespace app {

class Bot {
public:
    Bot(Game& game, const Persona& persona, PacingReport& report);
    ~Bot();
    Bot(const Bot&) = delete;
    Bot& operator=(const Bot&) = delete;

    // Moves the game's wall clock on by the seconds away; called while the app is in the
    // background. By default the scene's WallClock passes them.
    void SetClockAdvance(std::function<void(double seconds)> advance) {
        clockAdvance_ = std::move(advance);
    }

    // Plays until the report counts this many seconds of play, or the game quits.
    void Play(double playSeconds);
    // One decision and its gesture, or a frame of waiting: at least one frame.
    void Step();

private:
    // Whether the action could be started now: false to try the next one.
    bool perform(const Action& action, const BotView& view);
    bool closeScreens(const BotView& view);
    bool click(const std::string& control);
    bool buy(int level, const BotView& view);
    bool scrollShopTo(const std::string& control);
    bool upgrade(int type, const BotView& view);
    bool blocked(const Action& action) const;
    void noteRepeat(const Action& action, const BotView& view);
    static std::string Signature(const BotView& view);
    void frame();
    void observeFrame();
    double playTime() const { return report_.playTime(); }
    void betweenSessions(double gap);

    Game& game_;
    Persona persona_;
    PacingReport& report_;
    GameReader reader_;
    Planner planner_;
    PointerDriver pointer_;
    std::function<void(double)> clockAdvance_;
    bool nothingToDo_ = true;
    double nextAction_ = 0;  // play time at which the reaction delay has passed
    double nextTap_ = 0;
    // An action carried out again and again with no effect is set aside for a while.
    Action last_{};
    std::string lastSignature_;
    int repeats_ = 0;
    struct SetAside {
        Action action;
        double until;
    };
    std::vector<SetAside> setAside_;
    double lastWorldTime_ = 0;
};

}  // namespace app
