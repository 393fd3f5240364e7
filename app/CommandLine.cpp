/*
 * Turns the arguments into Options in one pass from left to right and stops at the first bad one
 * with a message. An option that takes a value consumes the argument after it, and numbers, sizes
 * and clock times must match to their last character. Rules between options are checked after the
 * pass, so they hold whatever the order of the arguments. Whether a display is needed depends on
 * the parsed options alone, and whether one is named depends on the environment alone.
 */
#include "app/CommandLine.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/core/WallClock.h"

namespace app {
namespace {

// from_chars stops at the first character that does not fit, so the test against end is what
// refuses trailing text: "12x" reads as 12 and still fails. By then out has been written, which is
// why callers parse into a local and copy it on success.
template <class T>
bool parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

// "WIDTHxHEIGHT" in window pixels, each side within what a window can reasonably be.
bool parseWindowSize(const std::string& text, WindowSize& out) {
    constexpr int kSmallest = 64, kLargest = 16384;
    // "1080x2400" splits at index 4 into 1080 and 2400. Only the first x splits, so in
    // "100x200x300" the height is "200x300" and fails to parse.
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    int w = 0, h = 0;
    if (!parseNumber(text.substr(0, x), w) || !parseNumber(text.substr(x + 1), h)) return false;
    if (w < kSmallest || h < kSmallest || w > kLargest || h > kLargest) return false;
    out = {w, h};
    return true;
}

}  // namespace

std::optional<std::time_t> ParseClock(const std::string& text) {
    // Two-digit fields where the pattern has them: the reader alone would take "1/2/2026 3:4:5".
    static constexpr char kShape[] = "dd/dd/dddd dd:dd:dd";
    // sizeof counts the terminating zero, so the text must have 19 characters. Equal lengths also
    // keep kShape[i] within the pattern in the loop below.
    if (text.size() != sizeof kShape - 1) return std::nullopt;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (kShape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(text[i]))
                             : text[i] != kShape[i])
            return std::nullopt;
    // The shape test knows no ranges: month 13 passes it, and whether it is accepted rests with
    // Parse.
    return engine::WallClock::Parse(text, "%d/%m/%Y %H:%M:%S");
}

// The defaults quoted here are plain text: 1/60 and 3600 must be changed together with the
// initializers in Options.
std::string Usage() {
    return "usage: tilewild [options]\n"
           "  (none)             play in a window\n"
           "  --headless         no window: the same world, virtual screen, fixed time step\n"
           "  --frames N         run N frames, then quit as the app quits\n"
           "  --dt S             fixed time step in seconds for headless runs (default 1/60)\n"
           "  --data-dir DIR     where progress.db lives (default $XDG_DATA_HOME/tilewild)\n"
           "  --seed N           seed of the random source, for repeatable runs\n"
           "  --play FILE        run a scenario script, then quit\n"
           "  --screenshot FILE  write a PNG of the last drawn frame\n"
           "  --window WxH       the window's size in pixels (default 540x960), e.g. 1080x2400\n"
           "  --stats            print frame statistics at exit\n"
           "  --clock \"dd/MM/yyyy HH:mm:ss\"\n"
           "                     the game's wall clock starts there (tests of time away)\n"
           "  --bot PERSONA      the game plays itself headless: active, casual, idle or a JSON "
           "file\n"
           "  --play-time S      with --bot: seconds of play (default 3600)\n"
           "  --report FILE.json with --bot: the pacing report, and FILE.svg beside it\n"
           "  --verbose          every log line on the terminal (default: errors, each warning "
           "once)\n"
           "  --help             this text\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    Options& o = result.options;
    bool sawPlayTime = false;
    // Options read before the fault stay in the result, so a caller has to look at error before it
    // uses them.
    auto fail = [&](const std::string& message) {
        result.error = message;
        return result;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        // Moving i on makes the loop skip the value on its next turn. Call this once per option
        // and only after hasValue is known to be true, since the index is not checked here.
        auto value = [&]() -> const std::string& { return args[++i]; };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--stats") {
            o.stats = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--frames" || a == "--dt" || a == "--data-dir" || a == "--seed" ||
                   a == "--play" || a == "--screenshot" || a == "--clock" || a == "--window" ||
                   a == "--bot" || a == "--play-time" || a == "--report") {
            if (!hasValue) return fail(a + " needs a value");
            const std::string& v = value();
            if (a == "--frames") {
                long n = 0;
                // Zero frames is accepted and differs from no --frames at all, which leaves the
                // optional empty.
                if (!parseNumber(v, n) || n < 0)
                    return fail("--frames: not a frame count: '" + v + "'");
                o.frames = n;
            } else if (a == "--dt") {
                double s = 0;
                // from_chars also reads "nan", which fails every comparison and would slip past
                // both range tests, so isfinite has to refuse it.
                if (!parseNumber(v, s) || !std::isfinite(s) || s <= 0 || s > 1)
                    return fail("--dt: not a time step in seconds (0 to 1]: '" + v + "'");
                o.dt = s;
            } else if (a == "--play-time") {
                double s = 0;
                if (!parseNumber(v, s) || !std::isfinite(s) || s <= 0)
                    return fail("--play-time: not a number of seconds above 0: '" + v + "'");
                o.playTime = s;
                // playTime has a default, so its value cannot show whether the option was given;
                // "--play-time 3600" looks the same as none.
                sawPlayTime = true;
            } else if (a == "--window") {
                WindowSize size;
                if (!parseWindowSize(v, size))
                    return fail("--window: not a size WIDTHxHEIGHT (64 to 16384 each): '" + v +
                                "'");
                o.window = size;
            } else if (a == "--seed") {
                std::uint32_t n = 0;
                // The unsigned type sets the range: a minus sign does not parse, and anything
                // above 4294967295 overflows and is refused.
                if (!parseNumber(v, n)) return fail("--seed: not a seed: '" + v + "'");
                o.seed = n;
            } else if (a == "--clock") {
                o.clock = ParseClock(v);
                if (!o.clock)
                    return fail("--clock: not a date and time \"dd/MM/yyyy HH:mm:ss\": '" + v +
                                "'");
            } else if (v.empty()) {
                // The branches below store their text as it is, so this one test refuses an empty
                // value for all of them.
                return fail(a + ": empty path");
            } else if (a == "--data-dir") {
                o.dataDir = v;
            } else if (a == "--play") {
                o.play = v;
            } else if (a == "--bot") {
                o.bot = v;
            } else if (a == "--report") {
                o.report = v;
            } else {
                // Only --screenshot is left here. A new option with a value needs its name in the
                // list above and its own branch before this one, or its value would land in
                // screenshot.
                o.screenshot = v;
            }
        } else {
            return fail("unknown argument: '" + a + "'");
        }
    }
    // Checked after the loop so that "--report a.json --bot idle" is as good as the other order.
    if (!o.bot && sawPlayTime) return fail("--play-time: only with --bot");
    if (!o.bot && o.report) return fail("--report: only with --bot");
    if (o.bot && o.play) return fail("--bot: not with --play");
    return result;
}

// A bot run needs no display although --bot leaves the headless flag unset.
bool NeedsDisplay(const Options& options) {
    return !options.headless && !options.help && !options.bot;
}

bool HasDisplay() {
    // An empty variable counts as unset. The value itself is not tried, so true does not promise
    // that a window can open.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
        if (const char* value = std::getenv(name); value && *value) return true;
    return false;
}

}  // namespace app
