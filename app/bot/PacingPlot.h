#pragma once
// PacingPlot: the picture of a bot run, as SVG text any browser or viewer shows: coins and gems
// over the minutes of play on a log scale, and below it the highest animal level reached.
#include <string>
#include <vector>

#include "app/bot/PacingReport.h"

namespace app {

class PacingPlot {
public:
    // The samples of a run of `playTime` seconds of play by the persona; `away` seconds away over
    // its sessions.
    PacingPlot(std::vector<PacingReport::Sample> samples, double playTime, std::string persona,
               int sessions = 1, double away = 0);

    std::string Svg() const;

private:
    struct Panel {
        double top, height;
    };
    double x(double seconds) const;
    double logY(const Panel& panel, double value) const;
    double levelY(const Panel& panel, double level) const;
    void frame(std::string& out, const Panel& panel, const std::string& title) const;
    void timeAxis(std::string& out, const Panel& panel) const;
    void balanceAxis(std::string& out, const Panel& panel) const;
    void levelAxis(std::string& out, const Panel& panel) const;
    void legend(std::string& out, const Panel& panel) const;
    std::string balanceLine(const Panel& panel, bool gems) const;
    std::string levelLine(const Panel& panel) const;

    std::vector<PacingReport::Sample> samples_;
    std::string persona_;
    int sessions_ = 1;
    double away_ = 0;
    double duration_ = 60.0;
    int decades_ = 3;
};

}  // namespace app
