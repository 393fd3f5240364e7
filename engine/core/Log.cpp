#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <string>
#include <unordered_set>

namespace engine::Log {
namespace {

std::mutex mutex;
Capture* activeCapture = nullptr;

// The last line written to standard error and how many times it has come since.
struct Repeats {
    std::string last;
    int count = 0;
};
Repeats repeats;
bool verbose = false;
std::unordered_set<std::string> warned;  // warnings already shown while not verbose

// Whether a line of this level reaches the terminal.
bool shown(std::string_view level, const std::string& line) {
    if (verbose || level == "error") return true;
    if (level != "warning") return false;
    return warned.insert(line).second;
}

void writeRepeatCount() {
    if (repeats.count > 1) std::fprintf(stderr, "  (repeated %d times)\n", repeats.count);
    repeats.count = 0;
}

}  // namespace

void write(std::string_view level, std::string_view message) {
    // Loading work on other threads (navigation builds) may log too.
    const std::lock_guard<std::mutex> lock(mutex);
    std::string line;
    line.reserve(level.size() + message.size() + 2);
    line.append(level).append(": ").append(message);
    if (activeCapture) {
        activeCapture->lines_.push_back(std::move(line));
        return;
    }
    if (!shown(level, line)) return;
    if (repeats.count > 0 && line == repeats.last) {
        ++repeats.count;
        return;
    }
    writeRepeatCount();
    std::fprintf(stderr, "%s\n", line.c_str());
    repeats.last = std::move(line);
    repeats.count = 1;
}

void info(std::string_view message) {
    write("info", message);
}
void warning(std::string_view message) {
    write("warning", message);
}
void error(std::string_view message) {
    write("error", message);
}

void setVerbose(bool value) {
    const std::lock_guard<std::mutex> lock(mutex);
    verbose = value;
}

void flush() {
    const std::lock_guard<std::mutex> lock(mutex);
    writeRepeatCount();
    repeats.last.clear();
    std::fflush(stderr);
}

Capture::Capture() : previous_(activeCapture) {
    activeCapture = this;
}
Capture::~Capture() {
    activeCapture = previous_;
}

bool Capture::contains(std::string_view text) const {
    for (const auto& l : lines_)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace engine::Log
