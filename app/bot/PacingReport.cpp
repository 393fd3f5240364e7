/*
 * Gathers a run's pacing figures from two sources and gives them as JSON. The ledger's callback,
 * entry, adds up the payments by account and keeps a window of recent coin entries for
 * RecentRates. Frame moves the play clock on and updates the milestones, samples and shares of
 * time. Both use time_, so a payment is stamped with the play time reached at the last Frame call
 * before it.
 */
#include "app/bot/PacingReport.h"

#include <algorithm>
#include <cmath>

namespace app {
namespace {

// The window over which recent income rates are taken.
constexpr double kRateWindow = 60.0;
constexpr double kSampleEvery = 1.0;

// A fraction to four decimals, so 1 of 3 gives 0.3333. Before any time has passed it gives 0 and
// does not divide.
double share(double part, double whole) {
    return whole > 0 ? std::round(part / whole * 1e4) / 1e4 : 0.0;
}

double seconds(double t) {
    return std::round(t * 100.0) / 100.0;
}

}  // namespace

// The callback holds this, so the report has to stay at the same address while it listens.
PacingReport::PacingReport(engine::World& world) : world_(world) {
    game::Ledger::Of(world_).Listen([this](const game::LedgerEntry& e) { entry(e); });
}

// Without this the ledger would keep a callback into a destroyed object. The world has to outlive
// the report.
PacingReport::~PacingReport() {
    game::Ledger::Of(world_).Listen(nullptr);
}

void PacingReport::entry(const game::LedgerEntry& e) {
    const auto account = static_cast<std::size_t>(e.account);
    const auto currency = static_cast<std::size_t>(e.currency);
    // Totals add up magnitudes, so spending reads as a positive number. recentSums_ keeps the
    // sign, which is why RecentRates negates the shop's sum.
    totals_[account][currency] += e.amount < 0 ? -e.amount : e.amount;
    if (e.currency == game::Currency::coin) {
        recent_.push_back({time_, e.account, e.amount});
        recentSums_[account] += e.amount;
    }
    // Entries are stored in time order, so checking the front is enough. At time 100 an entry from
    // 39 is taken out of its account's sum and one from 40 stays.
    while (!recent_.empty() && recent_.front().time < time_ - kRateWindow) {
        recentSums_[static_cast<std::size_t>(recent_.front().account)] -= recent_.front().coins;
        recent_.pop_front();
    }
}

IncomeRates PacingReport::RecentRates() const {
    using game::Account;
    auto sum = [this](Account a) {
        return static_cast<double>(recentSums_[static_cast<std::size_t>(a)]);
    };
    IncomeRates rates;
    rates.pieces = sum(Account::pieces);
    rates.taps = sum(Account::taps) + sum(Account::autoclick);
    rates.shopSpending = -sum(Account::shop);
    // In the first minute the window is the play so far, but at least a second: 600 coins after 20
    // seconds are 30 a second.
    const double window = std::clamp(time_, 1.0, kRateWindow);
    rates.pieces /= window;
    rates.taps /= window;
    rates.shopSpending /= window;
    // Offline income comes in one payment a session: it is spread over all the play so far.
    const auto offline = totals_[static_cast<std::size_t>(game::Account::offline)][0];
    rates.offline = static_cast<double>(offline) / std::max(time_, 1.0);
    return rates;
}

// Records a level only when it is above the last one, so the list rises strictly. A jump from 3 to
// 5 leaves no entry for 4.
void PacingReport::note(std::vector<Milestone>& list, int level) {
    if (list.empty() || level > list.back().level) list.push_back({level, seconds(time_)});
}

void PacingReport::Frame(const FrameNote& n) {
    // The first frame's values are stamped 0, before its dt is added. This also gives samples_ and
    // minutes_ their first element, which the back() calls below need.
    if (frames_ == 0) {
        note(levels_, n.highest);
        note(playerLevels_, n.playerLevel);
        note(scenes_, n.sceneLevel);
        samples_.push_back({0, n.coins, n.gems, n.highest, n.playerLevel});
        minutes_.push_back({0, n.coins, n.gems});
    }
    ++frames_;
    // The clock moves before the notes that follow, so a level reached in this frame gets the time
    // at the frame's end.
    time_ += n.dt;
    note(levels_, n.highest);
    note(playerLevels_, n.playerLevel);
    note(scenes_, n.sceneLevel);
    if (n.animating) animating_ += n.dt;
    if (n.fullBoard) fullBoard_ += n.dt;
    if (n.nothingToDo) {
        // nothing_ adds up all such time, stretch_ just the current unbroken run of it. The
        // longest is updated on each of these frames, so a stretch still open at the end of the
        // run counts.
        nothing_ += n.dt;
        stretch_ += n.dt;
        longestStretch_ = std::max(longestStretch_, stretch_);
    } else {
        stretch_ = 0;
    }
    // The next sample is due a second after the last one's actual time, so the gaps are a second
    // or slightly more.
    if (time_ >= samples_.back().time + kSampleEvery)
        samples_.push_back({time_, n.coins, n.gems, n.highest, n.playerLevel});
    // Balances are due on whole minutes of play. The slack accepts a clock that summing dt has
    // left just under 60.
    if (time_ >= (minutes_.back().minute + 1) * 60.0 - 1e-6)
        minutes_.push_back({minutes_.back().minute + 1, n.coins, n.gems});
    // Kept for ToJson, which reports the final balances as unused.
    last_ = n;
}

Json PacingReport::milestones(const std::vector<Milestone>& list) const {
    Json out = Json::array();
    for (const Milestone& m : list)
        out.push(Json::object().set("level", m.level).set("time", m.time));
    return out;
}

// Accounts with a total of 0 are written too, so the keys are the same in every report.
Json PacingReport::accounts(bool income, game::Currency currency) const {
    using game::Account;
    static constexpr Account kIncome[] = {Account::pieces, Account::taps,    Account::autoclick,
                                          Account::gifts,  Account::rewards, Account::offline};
    static constexpr Account kSpending[] = {Account::shop, Account::tiles, Account::upgrades};
    Json out = Json::object();
    auto add = [&](Account a) {
        out.set(game::Ledger::ToString(a),
                totals_[static_cast<std::size_t>(a)][static_cast<std::size_t>(currency)]);
    };
    if (income)
        for (const Account a : kIncome) add(a);
    else
        for (const Account a : kSpending) add(a);
    return out;
}

Json PacingReport::ToJson(const Json& persona, std::uint32_t seed,
                          const std::string& commit) const {
    Json balances = Json::array();
    for (const Balance& b : minutes_)
        balances.push(
            Json::object().set("minute", b.minute).set("coins", b.coins).set("gems", b.gems));
    Json actions = Json::object();
    // The cast needs ActionKind's values to run from 0 to kActionKinds - 1, the same order as
    // actions_.
    for (int k = 0; k < kActionKinds; ++k)
        actions.set(ToString(static_cast<ActionKind>(k)), static_cast<std::int64_t>(actions_[k]));
    actions.set("scrolls", static_cast<std::int64_t>(scrolls_));
    using game::Currency;
    Json report = Json::object();
    // The shares are fractions of time_, the sum of the frames' dt; time away is reported
    // separately.
    report.set("persona", persona)
        .set("seed", static_cast<std::int64_t>(seed))
        .set("commit", commit)
        .set("playTime", seconds(time_))
        .set("awayTime", seconds(away_))
        .set("sessions", sessions_)
        .set("frames", static_cast<std::int64_t>(frames_))
        .set("levels", milestones(levels_))
        .set("playerLevels", milestones(playerLevels_))
        .set("scenes", milestones(scenes_))
        .set("balances", std::move(balances))
        .set("income", Json::object()
                           .set("coins", accounts(true, Currency::coin))
                           .set("gems", accounts(true, Currency::gem)))
        .set("spending", Json::object()
                             .set("coins", accounts(false, Currency::coin))
                             .set("gems", accounts(false, Currency::gem)))
        .set("nothingToDo", Json::object()
                                .set("longest", seconds(longestStretch_))
                                .set("share", share(nothing_, time_)))
        .set("waitingOnAnimations", share(animating_, time_))
        .set("fullBoard", share(fullBoard_, time_))
        .set("unused", Json::object().set("coins", last_.coins).set("gems", last_.gems))
        .set("actions", std::move(actions));
    return report;
}

}  // namespace app
