#pragma once
// Game: one run of the game without its window: the store, the world with the main scene, and
// the app's lifecycle. The window (platform) and the scenario runner drive it.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/CommandLine.h"
#include "engine/core/World.h"

namespace app {

class Game {
public:
    explicit Game(const Options& options);
    ~Game();

    // Opens the store, writes the preset keys (a scenario's `set` lines), then loads the scene.
    // False, with nothing loaded, when another copy of the game holds the data folder.
    bool Start(const std::vector<std::pair<std::string, std::string>>& presets = {});
    // One frame; nothing runs while the app is paused. After SIGINT or SIGTERM the frame is a
    // quit instead. A window shows each frame through its
    // presenter (events in, the frame drawn out); headless runs have none.
    void Frame(double dt);
    void SetPresenter(std::function<void(engine::World&)> presenter) {
        presenter_ = std::move(presenter);
    }
    // The app goes to the background: focus is lost, then it is paused.
    void Pause();
    // The app comes back: resumed, then focus regained.
    void Resume();
    // The app goes to the background, `seconds` of wall clock pass, and it comes back.
    void Away(double seconds);
    // The platform's back action (Escape, a phone's back key).
    void Back();
    // The quit handlers run and the store is closed; the game is over after this.
    void Quit();

    engine::World& world() { return *world_; }
    bool paused() const { return paused_; }
    // How long the last frame's world step took, in seconds (drawing aside).
    double lastStepSeconds() const { return lastStepSeconds_; }
    bool quit() const { return quit_; }
    const Options& options() const { return options_; }

private:
    static void WritePreset(const std::string& key, const std::string& value);
    static void releaseLoadingMemory();

    Options options_;
    std::unique_ptr<engine::World> world_;
    std::function<void(engine::World&)> presenter_;
    double lastStepSeconds_ = 0.0;
    bool paused_ = false;
    bool quit_ = false;
};

}  // namespace app
