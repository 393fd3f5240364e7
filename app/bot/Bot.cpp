#include "app/bot/Bot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/WallClock.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"

namespace app {
namespace {

// The same action this many times in a row without the game changing is set aside...
constexpr int kRepeatsBeforeSettingAside = 30;
// ...for this long.
constexpr double kSetAsideSeconds = 10.0;
// A scroll drag starts on a card's picture, left of its buy control.
constexpr float kScrollGrip = 300.0f;

std::string tileControl(const char* prefix, int tile, const char* suffix = "") {
    return std::string(prefix) + std::to_string(tile) + suffix;
}

}  // namespace

// What an action changes when it goes through: the board, the screens, the levels; not the
// balances, which pieces change all the time.
std::string Bot::Signature(const BotView& view) {
    std::string s;
    for (const TileView& t : view.tiles)
        s += std::to_string(static_cast<int>(t.state)) + ":" + std::to_string(t.level) +
             (t.gift ? "g" : "") + (t.opening ? "o" : "") + ",";
    for (const bool shown : view.popups) s += shown ? '1' : '0';
    s += view.shopOpen ? 'S' : 's';
    s += view.upgradesOpen ? 'U' : 'u';
    s += view.autoclickRunning ? 'A' : 'a';
    for (const UpgradeView& u : view.upgrades) s += std::to_string(u.level) + ",";
    return s + std::to_string(view.highest) + "/" + std::to_string(view.playerLevel);
}

Bot::Bot(Game& game, const Persona& persona, PacingReport& report)
    : game_(game),
      persona_(persona),
      report_(report),
      reader_(game.world()),
      planner_(persona),
      pointer_(game) {
    lastWorldTime_ = game_.world().time().time;
    clockAdvance_ = [&game](double seconds) {
        if (auto* clock = engine::WallClock::find(game.world())) clock->Pass(seconds);
    };
    game_.SetPresenter([this](engine::World&) { observeFrame(); });
}

Bot::~Bot() {
    game_.SetPresenter(nullptr);
}

void Bot::observeFrame() {
    const double now = game_.world().time().time;
    const BotView glance = reader_.Glance();
    FrameNote note;
    note.dt = now - lastWorldTime_;
    lastWorldTime_ = now;
    note.coins = glance.coins;
    note.gems = glance.gems;
    note.highest = glance.highest;
    note.playerLevel = glance.playerLevel;
    note.sceneLevel = glance.sceneLevel;
    // The bot's own drag holds the board in dragging mode too: that is play, not waiting.
    note.animating = (glance.boardBusy && !pointer_.held()) || glance.interfaceMoving;
    note.fullBoard = glance.fullBoard();
    note.nothingToDo = nothingToDo_ && !note.animating;
    if (note.dt > 0) report_.Frame(note);
}

void Bot::frame() {
    game_.Frame(game_.options().dt);
}

void Bot::Play(double playSeconds) {
    double sessionStart = playTime();
    while (playTime() < playSeconds && !game_.quit()) {
        const bool sessions = persona_.sessionLength > 0 && persona_.sessionGap > 0;
        if (sessions && playTime() - sessionStart >= persona_.sessionLength) {
            betweenSessions(std::min(persona_.sessionGap, persona_.awayBetweenSessions
                                                              ? persona_.sessionGap
                                                              : playSeconds - playTime()));
            sessionStart = playTime();
            continue;
        }
        Step();
    }
}

void Bot::betweenSessions(double gap) {
    nothingToDo_ = false;  // the player is away from the game, not waiting in it
    if (!persona_.awayBetweenSessions) {
        // The app stays open and the game goes on by itself.
        const double until = playTime() + gap;
        while (playTime() < until && !game_.quit()) frame();
        return;
    }
    game_.Pause();
    if (clockAdvance_) clockAdvance_(gap);
    report_.Away(gap);
    game_.Resume();
    frame();
}

void Bot::Step() {
    // While the player takes its moment and no tap is due, there is nothing to decide.
    const bool tapDue = persona_.tapRate > 0 && playTime() >= nextTap_;
    if (playTime() < nextAction_ && !tapDue) {
        frame();
        return;
    }
    const BotView view = reader_.Look();
    const std::vector<Action> plan = planner_.Decide(view, report_.RecentRates());
    const double now = playTime();
    std::erase_if(setAside_, [now](const SetAside& s) { return s.until <= now; });
    for (const Action& action : plan) {
        if (blocked(action)) continue;
        const bool tap = action.kind == ActionKind::tap;
        nothingToDo_ = tap;
        // A player takes a moment between one thing and the next, and taps at its own pace.
        if ((tap && now < nextTap_) || (!tap && now < nextAction_)) break;
        if (!perform(action, view)) continue;
        noteRepeat(action, view);
        if (tap)
            nextTap_ = now + 1.0 / persona_.tapRate;
        else
            nextAction_ = playTime() + persona_.reactionDelay;
        return;
    }
    if (plan.empty()) {
        nothingToDo_ = true;
        if (closeScreens(view)) return;
    }
    frame();
}

bool Bot::blocked(const Action& action) const {
    return std::any_of(setAside_.begin(), setAside_.end(),
                       [&](const SetAside& s) { return s.action == action; });
}

void Bot::noteRepeat(const Action& action, const BotView& view) {
    // Taps repeat by nature; what repeats without end, the game unmoved, is an action the screen
    // does not let through.
    if (action.kind == ActionKind::tap) return;
    const std::string signature = Signature(view);
    repeats_ = action == last_ && signature == lastSignature_ ? repeats_ + 1 : 0;
    last_ = action;
    lastSignature_ = signature;
    if (repeats_ < kRepeatsBeforeSettingAside) return;
    setAside_.push_back({action, playTime() + kSetAsideSeconds});
    repeats_ = 0;
}

bool Bot::perform(const Action& action, const BotView& view) {
    switch (action.kind) {
        case ActionKind::claim:
            if (!click(GameReader::ClaimControl(static_cast<PopupKind>(action.a)))) return false;
            break;
        case ActionKind::reveal:
            pointer_.Click(reader_.FreePoint());
            break;
        case ActionKind::autoclick:
            if (closeScreens(view)) return true;
            if (!click("autoclick")) return false;
            break;
        case ActionKind::merge:
        case ActionKind::trash: {
            if (closeScreens(view)) return true;
            const auto from = reader_.TilePoint(action.a);
            const auto to = action.kind == ActionKind::merge ? reader_.TilePoint(action.b)
                                                             : reader_.TrashPoint();
            if (!from || !to) return false;
            pointer_.Drag(*from, *to);
            break;
        }
        case ActionKind::gift:
            if (closeScreens(view)) return true;
            if (!click(tileControl("gift.", action.a))) return false;
            break;
        case ActionKind::unlockTile:
            if (closeScreens(view)) return true;
            if (!click(tileControl("tile.", action.a, ".unlock"))) return false;
            break;
        case ActionKind::buy:
            return buy(action.a, view);
        case ActionKind::upgrade:
            return upgrade(action.a, view);
        case ActionKind::tap:
            if (closeScreens(view)) return true;
            pointer_.Click(reader_.FreePoint());
            break;
    }
    report_.Acted(action.kind);
    return true;
}

// A screen in the way of the board is closed first; true when that took the gesture.
bool Bot::closeScreens(const BotView& view) {
    if (view.shopOpen && click("shop.close")) return true;
    if (view.upgradesOpen && click("upgrades.close")) return true;
    return false;
}

bool Bot::click(const std::string& control) {
    if (!reader_.Reaches(control)) return false;
    pointer_.Click(*reader_.ControlPoint(control));
    return true;
}

bool Bot::buy(int level, const BotView& view) {
    if (view.upgradesOpen) return click("upgrades.close");
    if (!view.shopOpen) return click("shop.open");
    if (reader_.ShopScrolling()) {
        frame();
        return true;
    }
    const std::string control = tileControl("shop.", level);
    if (scrollShopTo(control)) return true;
    if (!click(control)) return false;
    report_.Acted(ActionKind::buy);
    return true;
}

// Drags the shop's list when the card's buy control is out of its view; true when it did.
bool Bot::scrollShopTo(const std::string& control) {
    const auto list = reader_.ShopListRect();
    const auto target = reader_.ControlPoint(control);
    if (!list || !target) return false;
    const auto [centre, half] = *list;
    const bool inView = std::abs(target->y - centre.y) < half.y * 0.8f;
    if (inView && reader_.Reaches(control)) return false;
    // Pull the card towards the middle of the list, by no more than most of the list at once.
    const float distance = std::clamp(centre.y - target->y, -half.y * 1.6f, half.y * 1.6f);
    const glm::vec2 grip{centre.x - kScrollGrip, centre.y - distance / 2};
    pointer_.Drag(grip, grip + glm::vec2(0, distance));
    report_.Scrolled();
    return true;
}

bool Bot::upgrade(int type, const BotView& view) {
    if (view.shopOpen) return click("shop.close");
    if (!view.upgradesOpen) return click("upgrades.open");
    if (!click("upgrade." + std::to_string(type))) return false;
    report_.Acted(ActionKind::upgrade);
    return true;
}

}  // namespace app
