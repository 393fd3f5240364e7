#pragma once
// CommandLine: the game's options, parsed from argv. A bad argument is reported in one line.
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct WindowSize {
    int width = 0;
    int height = 0;
};

struct Options {
    bool headless = false;
    std::optional<long> frames;
    double dt = 1.0 / 60.0;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::uint32_t> seed;
    std::optional<std::filesystem::path> play;
    std::optional<std::filesystem::path> screenshot;
    std::optional<WindowSize> window;  // --window WIDTHxHEIGHT
    bool stats = false;
    bool verbose = false;
    bool help = false;
    // Where the game's wall clock starts (--clock "dd/MM/yyyy HH:mm:ss", local time); the system
    // clock when absent.
    std::optional<std::time_t> clock;
    // The game plays itself by a persona (a name or a JSON file), headless, for playTime seconds
    // of play, and writes its pacing report.
    std::optional<std::string> bot;
    double playTime = 3600.0;
    std::optional<std::filesystem::path> report;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the arguments are good
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
// Whether the options need somewhere to draw (a window run).
bool NeedsDisplay(const Options& options);
// Whether the environment names a display or a video driver to draw with.
bool HasDisplay();
std::string Usage();
// A local date and time written exactly as "dd/MM/yyyy HH:mm:ss", or nothing.
std::optional<std::time_t> ParseClock(const std::string& text);

}  // namespace app
