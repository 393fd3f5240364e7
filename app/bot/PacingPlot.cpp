/*
 * Draws a run's samples as one SVG string with two panels on the same time scale: the balances
 * above, and the highest level as a staircase below. The constructor fixes the scales from the
 * samples and the play time. After that x, logY and levelY turn values into positions, and both
 * the grids and the data lines go through them, so that they agree. Svg appends the parts in
 * painting order, as later SVG elements cover earlier ones: background and titles, grids, data
 * lines, frames, legend.
 */
#include "app/bot/PacingPlot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace app {
namespace {

// The height has to hold the lower panel and the axis title under it: 474 + 170 + 44 = 688, which
// leaves 24 below.
constexpr double kWidth = 960, kHeight = 712;
// The panels lie between these margins, so the plot area is 960 - 90 - 40 = 830 wide. The left one
// holds the axis labels.
constexpr double kLeft = 90, kRight = 40;
// The level at the top of the lower panel. levelY does not clamp, so a higher level would be drawn
// above the frame.
constexpr int kLevels = 13;
// At most this many points a line: a long run is thinned evenly.
constexpr std::size_t kMaxPoints = 1500;
constexpr const char* kCoinColour = "#d99a00";
constexpr const char* kGemColour = "#2f6fde";
constexpr const char* kLevelColour = "#2f9e44";
constexpr const char* kInk = "#2b2b2b";
constexpr const char* kGrid = "#e4e4e4";

// Needs a numeric locale with a decimal point, since a comma would split a coordinate in two. A
// value too long for the buffer is cut off, not written past its end.
std::string number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

// Whole numbers without a decimal, others with one.
std::string amount(double v) {
    // The tolerance lets a value that is a rounding error away from a whole number print as one:
    // 2.9999999 gives 3.
    if (std::abs(v - std::round(v)) < 1e-6)
        return std::to_string(static_cast<long long>(std::round(v)));
    return number(v);
}

// Replaces the characters that have a meaning in markup, so that a persona's name with < or & in
// it still gives well-formed SVG.
std::string escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '&':
                out += "&amp;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out.push_back(c);
        }
    }
    return out;
}

// 10^k in the game's short words: 1, 10, 100, 1k ... 100T, then powers.
std::string decadeLabel(int k) {
    static const char* const kSuffixes[] = {"", "k", "M", "B", "T"};
    // The bound keeps k / 3 within the five suffixes: 14 / 3 is 4, the last. For k = 4, one zero
    // and suffix 1 give 10k.
    if (k < 15) {
        std::string digits = "1" + std::string(static_cast<std::size_t>(k % 3), '0');
        return digits + kSuffixes[k / 3];
    }
    return "1e" + std::to_string(k);
}

// x and y place the anchor on the text's baseline. The string is escaped here, so callers pass it
// raw; anchor and weight go in as they are.
std::string text(double x, double y, const std::string& s, const char* anchor = "middle",
                 int size = 14, const char* weight = "normal") {
    return "<text x=\"" + number(x) + "\" y=\"" + number(y) + "\" text-anchor=\"" + anchor +
           "\" font-size=\"" + std::to_string(size) + "\" font-weight=\"" + weight + "\">" +
           escaped(s) + "</text>\n";
}

std::string line(double x1, double y1, double x2, double y2, const char* colour, double width = 1) {
    return "<line x1=\"" + number(x1) + "\" y1=\"" + number(y1) + "\" x2=\"" + number(x2) +
           "\" y2=\"" + number(y2) + "\" stroke=\"" + colour + "\" stroke-width=\"" +
           number(width) + "\"/>\n";
}

// A step of the time axis, in minutes, that gives at most a dozen ticks.
double minuteStep(double minutes) {
    // The steps rise, so the first that fits is the finest. For 45 minutes, 45 / 2 = 22.5 is too
    // many and 45 / 5 = 9 fits, so the step is 5.
    for (const double step : {1.0, 2.0, 5.0, 10.0, 15.0, 30.0, 60.0, 120.0, 240.0, 480.0, 1440.0})
        if (minutes / step <= 12) return step;
    // Beyond twelve days the step is a whole number of days, rounded up: 20 days / 12 = 1.67, so a
    // tick every 2 days.
    return std::ceil(minutes / 12 / 1440.0) * 1440.0;
}

}  // namespace

PacingPlot::PacingPlot(std::vector<PacingReport::Sample> samples, double playTime,
                       std::string persona, int sessions, double away)
    : samples_(std::move(samples)), persona_(std::move(persona)), sessions_(sessions), away_(away) {
    // The floor of one minute keeps x from dividing by zero after an empty run.
    duration_ = std::max(playTime, 60.0);
    std::int64_t top = 1;
    // Reads the member, because the parameter has already been moved from.
    for (const auto& s : samples_) top = std::max({top, s.coins, s.gems});
    // The whole decades needed for the largest balance, at least 3. The + 1 leaves room above an
    // exact power of ten: 999 gives 3 decades, while 1000 gives log10(1001), just over 3, and so
    // 4.
    decades_ = std::max(3, static_cast<int>(std::ceil(std::log10(static_cast<double>(top) + 1))));
}

// Play time 0 lands at 90 and duration_ at 920. In a run of 10 minutes, minute 5 is at 90 + 0.5 *
// 830 = 505.
double PacingPlot::x(double seconds) const {
    return kLeft + seconds / duration_ * (kWidth - kLeft - kRight);
}

// Balances below 1 are drawn as 1, on the bottom line, since 0 has no logarithm. SVG's y grows
// downwards, hence 1 - v: with 3 decades and the upper panel, 100 gives v = 2/3 and y = 84 + 300 /
// 3 = 184.
double PacingPlot::logY(const Panel& p, double value) const {
    const double v = std::log10(std::max(value, 1.0)) / decades_;
    return p.top + p.height * (1 - v);
}

// level is a double so that the division keeps its fraction: level 7 gives 6 / 12, half the
// height.
double PacingPlot::levelY(const Panel& p, double level) const {
    return p.top + p.height * (1 - (level - 1) / (kLevels - 1));
}

void PacingPlot::frame(std::string& out, const Panel& p, const std::string& title) const {
    out += "<rect x=\"" + number(kLeft) + "\" y=\"" + number(p.top) + "\" width=\"" +
           number(kWidth - kLeft - kRight) + "\" height=\"" + number(p.height) +
           "\" fill=\"none\" stroke=\"" + kInk + "\"/>\n";
    out += text(kLeft, p.top - 12, title, "start", 16, "bold");
}

void PacingPlot::timeAxis(std::string& out, const Panel& p) const {
    const double minutes = duration_ / 60;
    const double step = minuteStep(minutes);
    const double bottom = p.top + p.height;
    // The slack keeps the tick at the right edge when minutes comes out a rounding error short of
    // it.
    for (double m = 0; m <= minutes + 1e-9; m += step) {
        const double at = x(m * 60);
        out += line(at, p.top, at, bottom, kGrid);
        out += line(at, bottom, at, bottom + 5, kInk);
        out += text(at, bottom + 22, amount(m));
    }
    out += text((kLeft + kWidth - kRight) / 2, bottom + 44, "minutes of play");
}

void PacingPlot::balanceAxis(std::string& out, const Panel& p) const {
    for (int k = 0; k <= decades_; ++k) {
        const double at = logY(p, std::pow(10.0, k));
        out += line(kLeft, at, kWidth - kRight, at, kGrid);
        out += text(kLeft - 8, at + 5, decadeLabel(k), "end");
    }
    out += "<text transform=\"translate(24," + number(p.top + p.height / 2) +
           ") rotate(-90)\" text-anchor=\"middle\" font-size=\"14\">balance (log scale)</text>\n";
}

void PacingPlot::levelAxis(std::string& out, const Panel& p) const {
    for (int level = 1; level <= kLevels; ++level) {
        const double at = levelY(p, level);
        out += line(kLeft, at, kWidth - kRight, at, kGrid);
        out += text(kLeft - 8, at + 4, std::to_string(level), "end", 12);
    }
    out += "<text transform=\"translate(24," + number(p.top + p.height / 2) +
           ") rotate(-90)\" text-anchor=\"middle\" font-size=\"14\">animal level</text>\n";
}

void PacingPlot::legend(std::string& out, const Panel& p) const {
    const double left = kLeft + 16, top = p.top + 18;
    const std::pair<const char*, const char*> entries[] = {{kCoinColour, "coins"},
                                                           {kGemColour, "gems"}};
    double y = top;
    // The box goes in before the entries, which it would otherwise hide. Its height fits two rows
    // 22 apart; a third needs a taller box.
    out += "<rect x=\"" + number(left - 8) + "\" y=\"" + number(top - 14) +
           "\" width=\"104\" height=\"52\" fill=\"white\" fill-opacity=\"0.9\" stroke=\"" + kGrid +
           "\"/>\n";
    for (const auto& [colour, name] : entries) {
        out += line(left, y - 4, left + 28, y - 4, colour, 3);
        out += text(left + 36, y + 1, name, "start");
        y += 22;
    }
}

std::string PacingPlot::balanceLine(const Panel& p, bool gems) const {
    std::string points;
    // At least 1, as the division gives 0 for a short run and the loop would then not advance.
    const std::size_t stride = std::max<std::size_t>(1, samples_.size() / kMaxPoints);
    for (std::size_t i = 0; i < samples_.size(); i += stride) {
        const auto& s = samples_[i];
        points += number(x(s.time)) + "," +
                  number(logY(p, static_cast<double>(gems ? s.gems : s.coins))) + " ";
    }
    return "<polyline fill=\"none\" stroke=\"" + std::string(gems ? kGemColour : kCoinColour) +
           "\" stroke-width=\"2\" stroke-linejoin=\"round\" points=\"" + points + "\"/>\n";
}

// The highest level is a staircase: it holds until the next level is reached.
std::string PacingPlot::levelLine(const Panel& p) const {
    std::string points;
    // 0 means that no level has been drawn yet.
    int level = 0;
    for (const auto& s : samples_) {
        if (s.highest == level) continue;
        // The old level and then the new one at the same x make the upright of the step.
        if (level) points += number(x(s.time)) + "," + number(levelY(p, level)) + " ";
        level = s.highest;
        points += number(x(s.time)) + "," + number(levelY(p, level)) + " ";
    }
    // Carries the last level on to the right edge. Without samples the polyline has no points.
    if (level) points += number(x(duration_)) + "," + number(levelY(p, level));
    return "<polyline fill=\"none\" stroke=\"" + std::string(kLevelColour) +
           "\" stroke-width=\"3\" points=\"" + points + "\"/>\n";
}

std::string PacingPlot::Svg() const {
    // Top and height of each panel. The upper one's axis title is at 84 + 300 + 44 = 428 and the
    // lower one's heading at 474 - 12 = 462, so a change to one panel has to leave that gap.
    const Panel balances{84, 300};
    const Panel levels{474, 170};
    std::string out =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + number(kWidth) + "\" height=\"" +
        number(kHeight) + "\" viewBox=\"0 0 " + number(kWidth) + " " + number(kHeight) +
        "\" font-family=\"Quicksand, DejaVu Sans, Arial, sans-serif\" fill=\"" + kInk + "\">\n";
    out += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    // Dividing by 6, rounding and dividing by 10 gives minutes to one decimal: 754 seconds give
    // 125.67, then 126, then 12.6. The hours away below work the same way with 360.
    out += text(kWidth / 2, 30,
                "Tilewild pacing: the " + persona_ + " player, " +
                    amount(std::round(duration_ / 6) / 10) + " minutes of play",
                "middle", 20, "bold");
    if (sessions_ > 1)
        out += text(kWidth / 2, 54,
                    "in " + std::to_string(sessions_) + " sessions, " +
                        amount(std::round(away_ / 360) / 10) + " hours away in between",
                    "middle", 14);
    balanceAxis(out, balances);
    timeAxis(out, balances);
    levelAxis(out, levels);
    timeAxis(out, levels);
    out += balanceLine(balances, false);
    out += balanceLine(balances, true);
    out += levelLine(levels);
    frame(out, balances, "Coins and gems");
    frame(out, levels, "Highest animal level");
    legend(out, balances);
    return out + "</svg>\n";
}

}  // namespace app
