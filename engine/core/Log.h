#pragma once
// Log: "info:", "warning:" and "error:" lines on standard error.
// By default the terminal shows errors and each distinct warning once: a player who started the
// game from a terminal sees what went wrong, not the game's chatter. setVerbose(true) shows every
// line. A line that repeats the previous one is counted, not written again; the count is written
// when another line comes or at flush(), so a per-frame message cannot flood the terminal.
// Capture (tests) collects the lines in memory instead, while it lives. Lines may come from any
// thread (loading work logs from its workers); Captures are made on the main thread.
#include <string>
#include <string_view>
#include <vector>

namespace engine::Log {

void info(std::string_view message);
void warning(std::string_view message);
void error(std::string_view message);

// Every line on the terminal (true), or errors and each distinct warning once (false, the default).
void setVerbose(bool verbose);

// Writes the pending repeat count, if any.
void flush();

// While a Capture lives, lines go to it (every line, repeats included) instead of standard error.
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view text) const;
    void clear() { lines_.clear(); }

private:
    friend void write(std::string_view level, std::string_view message);
    std::vector<std::string> lines_;
    Capture* previous_;
};

}  // namespace engine::Log
