#pragma once
// PacingReport: what a bot run measures, frame by frame, and its JSON. Times are seconds of play:
// the time the game ran in the foreground; time away is counted apart.
//
// It hears every earning and spending through the world's Ledger (it listens from construction
// to destruction), and the bot tells it each frame's state and each action it takes.
#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "app/Json.h"
#include "app/bot/Planner.h"
#include "game/economy/Ledger.h"

namespace engine {
class World;
}

namespace app {

// One frame as the report sees it.
struct FrameNote {
    double dt = 0;
    std::int64_t coins = 0;
    std::int64_t gems = 0;
    int highest = 1;
    int playerLevel = 1;
    int sceneLevel = 1;
    bool animating = false;    // a merge sequence or the interface plays out, not the bot's drag
    bool fullBoard = false;    // no tile free
    bool nothingToDo = false;  // the bot had nothing to do but tap or wait
};

struct Milestone {
    int level = 0;
    double time = 0;
};

class PacingReport {
public:
    explicit PacingReport(engine::World& world);
    ~PacingReport();
    PacingReport(const PacingReport&) = delete;
    PacingReport& operator=(const PacingReport&) = delete;

    void Frame(const FrameNote& note);
    void Acted(ActionKind kind) { ++actions_[static_cast<std::size_t>(kind)]; }
    void Scrolled() { ++scrolls_; }
    void Away(double seconds) {
        away_ += seconds;
        ++sessions_;
    }

    double playTime() const { return time_; }
    IncomeRates RecentRates() const;

    // Everything measured, with the run's persona, seed and commit.
    Json ToJson(const Json& persona, std::uint32_t seed, const std::string& commit) const;

    // One sample a second of play, for the plot.
    struct Sample {
        double time;
        std::int64_t coins;
        std::int64_t gems;
        int highest;
        int playerLevel;
    };
    const std::vector<Sample>& samples() const { return samples_; }

private:
    void entry(const game::LedgerEntry& e);
    void note(std::vector<Milestone>& list, int level);
    Json milestones(const std::vector<Milestone>& list) const;
    Json accounts(bool income, game::Currency currency) const;

    engine::World& world_;
    double time_ = 0;
    double away_ = 0;
    int sessions_ = 1;
    long frames_ = 0;
    FrameNote last_;
    std::vector<Milestone> levels_, playerLevels_, scenes_;
    std::vector<Sample> samples_;
    struct Balance {
        int minute;
        std::int64_t coins;
        std::int64_t gems;
    };
    std::vector<Balance> minutes_;
    // By account, then currency.
    std::array<std::array<std::int64_t, 2>, game::kAccountCount> totals_{};
    struct Recent {
        double time;
        game::Account account;
        std::int64_t coins;
    };
    std::deque<Recent> recent_;
    // The coins of recent_ by account, kept as entries come and go.
    std::array<std::int64_t, game::kAccountCount> recentSums_{};
    std::array<long, kActionKinds> actions_{};
    long scrolls_ = 0;
    double animating_ = 0, fullBoard_ = 0, nothing_ = 0, stretch_ = 0, longestStretch_ = 0;
};

}  // namespace app
