#include "app/Game.h"

#include <charconv>
#include <chrono>
#include <random>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/QuitSignal.h"
#include "content/MainScene.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/BackAction.h"
#include "game/progress/GameManager.h"

namespace app {

Game::Game(const Options& options) : options_(options) {
    const std::uint32_t seed = options.seed ? *options.seed : std::random_device{}();
    world_ = std::make_unique<engine::World>(seed);
}

Game::~Game() {
    if (!quit_) engine::PlayerPrefs::Close();
}

bool Game::Start(const std::vector<std::pair<std::string, std::string>>& presets) {
    engine::PlayerPrefs::SetSchema(&game::GameManager::KeyRule);
    engine::PlayerPrefs::Open(options_.dataDir ? *options_.dataDir
                                               : engine::PlayerPrefs::DefaultDirectory());
    if (engine::PlayerPrefs::InUse()) return false;
    for (const auto& [key, value] : presets) WritePreset(key, value);
    world_->LoadScene(content::BuildMainScene);
    // Before the first frame, where the start steps read the clock.
    if (options_.clock)
        if (auto* clock = engine::WallClock::find(*world_)) clock->StartAt(*options_.clock);
    releaseLoadingMemory();
    return true;
}

// Building the scene leaves freed memory behind, some of it in the arenas of the threads that
// built the navigation meshes, where the frames to come would never reuse it: it goes back to
// the system.
void Game::releaseLoadingMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void Game::WritePreset(const std::string& key, const std::string& value) {
    int number = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
    const bool isInteger =
        ec == std::errc() && end == value.data() + value.size() && !value.empty();
    if (isInteger && !game::GameManager::IsTextKey(key))
        engine::PlayerPrefs::SetInt(key, number);
    else
        engine::PlayerPrefs::SetString(key, value);
}

void Game::Frame(double dt) {
    if (QuitSignalled()) {
        Quit();
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    if (!paused_ && !quit_) world_->Step(dt);
    lastStepSeconds_ =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (presenter_ && !quit_) presenter_(*world_);
}

void Game::Pause() {
    if (paused_ || quit_) return;
    world_->SendApplicationFocus(false);
    world_->SendApplicationPause(true);
    paused_ = true;
    // Going to the background is the moment to fold the write-ahead log into the file.
    engine::PlayerPrefs::Checkpoint();
}

void Game::Resume() {
    if (!paused_ || quit_) return;
    paused_ = false;
    world_->SendApplicationPause(false);
    world_->SendApplicationFocus(true);
}

void Game::Away(double seconds) {
    if (quit_) return;
    Pause();
    if (auto* clock = engine::WallClock::find(*world_)) clock->Pass(seconds);
    Resume();
}

void Game::Back() {
    if (paused_ || quit_) return;
    if (auto* back = engine::BackAction::find(*world_)) back->Press();
}

void Game::Quit() {
    if (quit_) return;
    world_->SendApplicationQuit();
    quit_ = true;
    engine::PlayerPrefs::Close();
    engine::Log::flush();
}

}  // namespace app
