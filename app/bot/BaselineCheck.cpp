/*
 * Compares two pacing reports and returns a line of text for each difference, or nothing when they
 * agree. It first checks that both describe the same run and stops there if not, since times from
 * different runs say nothing about each other. Then the animal levels and the player levels are
 * each turned into a map from level to time, and the maps are compared in both directions.
 */
#include "app/bot/BaselineCheck.h"

#include <cmath>
#include <map>

#include "app/Json.h"

namespace app {
namespace {

// Three frames: below this a move is the frame a step ended in, not pacing.
constexpr double kFrameSlack = 3.0 / 60.0;

// Leaves fault untouched on success, so the caller must pass it in empty and test it afterwards.
// On a bad entry the map returned is incomplete. If a level is listed twice, the later time wins.
std::map<std::int64_t, double> times(const Json& report, const char* list, std::string& fault) {
    std::map<std::int64_t, double> out;
    const Json* milestones = report.member(list);
    if (!milestones || !milestones->isArray()) {
        fault = std::string("no \"") + list + "\" list";
        return out;
    }
    for (const Json& m : milestones->asArray()) {
        const Json* level = m.member("level");
        const Json* time = m.member("time");
        if (!level || !level->isInteger() || !time || !time->isNumber()) {
            fault = std::string("an entry of \"") + list + "\" without its level and time";
            return out;
        }
        out[level->asInteger()] = time->asNumber();
    }
    return out;
}

std::string seconds(double t) {
    return Json(std::round(t * 100) / 100).dump() + " s";
}

void compareList(const Json& baseline, const Json& report, const char* list, const char* what,
                 double tolerance, std::vector<std::string>& out) {
    std::string fault;
    const auto before = times(baseline, list, fault);
    // A list that cannot be read gives one line and ends the comparison of this list only; the
    // other list is still compared.
    if (!fault.empty()) return out.push_back("baseline: " + fault);
    const auto now = times(report, list, fault);
    if (!fault.empty()) return out.push_back("report: " + fault);
    for (const auto& [level, was] : before) {
        const auto it = now.find(level);
        const std::string name = std::string(what) + " " + std::to_string(level);
        if (it == now.end()) {
            out.push_back(name + ": reached at " + seconds(was) + " in the baseline, not now");
            continue;
        }
        const double moved = it->second - was;
        // The limit is a share of the old time plus the slack. At a tolerance of 0.10 and an old
        // time of 100 s it is 10.05 s: 110 s passes, while 111 s is reported as 11 percent more.
        // The slack keeps very early levels from failing over a frame or two, and the max() below
        // avoids a division by zero when the old time is 0.
        if (std::abs(moved) > tolerance * was + kFrameSlack)
            out.push_back(name + ": reached at " + seconds(it->second) + ", " + seconds(was) +
                          " in the baseline (" + (moved > 0 ? "+" : "") +
                          Json(std::round(moved / std::max(was, kFrameSlack) * 1000) / 10).dump() +
                          " %)");
    }
    // The loop above sees only the baseline's levels, so levels that are new in the report are
    // looked for here.
    for (const auto& [level, time] : now)
        if (!before.count(level))
            out.push_back(std::string(what) + " " + std::to_string(level) + ": reached at " +
                          seconds(time) + ", not in the baseline");
}

// The runs must be the same for their times to compare. The play time is measured in whole
// frames, and the frame that ends the run may fall a little later when the world's timing changes.
void compareRun(const Json& baseline, const Json& report, std::vector<std::string>& out) {
    constexpr double kPlayTimeSlack = 1.0;
    for (const char* key : {"persona", "seed", "playTime"}) {
        const Json* a = baseline.member(key);
        const Json* b = report.member(key);
        // A key missing on either side counts as a difference. Only playTime has a margin, and
        // only when both values are numbers; the rest must match as dumped text.
        const bool same = a && b &&
                          (a->isNumber() && b->isNumber() && std::string(key) == "playTime"
                               ? std::abs(a->asNumber() - b->asNumber()) <= kPlayTimeSlack
                               : a->dump() == b->dump());
        if (!same)
            out.push_back(std::string("not the baseline's run: \"") + key + "\" is " +
                          (b ? b->dump() : "missing") + ", " + (a ? a->dump() : "missing") +
                          " in the baseline");
    }
}

}  // namespace

std::vector<std::string> CompareWithBaseline(const Json& baseline, const Json& report,
                                             double tolerance) {
    std::vector<std::string> out;
    compareRun(baseline, report, out);
    if (!out.empty()) return out;
    compareList(baseline, report, "levels", "animal level", tolerance, out);
    compareList(baseline, report, "playerLevels", "player level", tolerance, out);
    return out;
}

}  // namespace app
