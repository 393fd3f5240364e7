#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <string>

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
