#pragma once
// CommandLine: the game's options, parsed from argv. A bad argument is reported in one line.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    std::optional<long> frames;
    double dt = 1.0 / 60.0;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::uint32_t> seed;
    std::optional<std::filesystem::path> play;
    std::optional<std::filesystem::path> screenshot;
    bool stats = false;
    bool verbose = false;
    bool help = false;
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

}  // namespace app
