/*
 * Runs a game in a window until the player, a quit signal, a frame limit or the end of a scenario
 * stops it, and gives back an exit status. The sound bank is made on another thread while the
 * window opens; then haptics and audio are attached and a presenter is set on the game. The
 * presenter polls events, draws and takes the timings, while the loop or the scenario runner moves
 * the game on.
 */
#include "app/WindowRun.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <iostream>
#include <optional>

#include "app/BoardMotion.h"
#include "app/QuitSignal.h"
#include "app/ScenarioRunner.h"
#include "content/SoundDesign.h"
#include "engine/audio/Audio.h"
#include "engine/haptics/Haptics.h"
#include "engine/haptics/HapticsService.h"
#include "platform/FrameStats.h"
#include "platform/GameWindow.h"
#include "platform/SdlAudioBackend.h"
#include "platform/SdlHapticDevice.h"

namespace app {
namespace {

using Clock = std::chrono::steady_clock;

// A window measures its frames; one long stall (a drag of the window, a debugger) counts as a
// third of a second at most.
constexpr double kLongestFrame = 1.0 / 3.0;

void attachHaptics(engine::World& world) {
    if (auto* service = engine::HapticsService::find(world))
        service->haptics().setBackend(std::make_unique<engine::DeviceHapticsBackend>(
            std::make_unique<platform::SdlHapticDevice>()));
}

// The sound device for the run: it must close before the window shuts SDL down. The sounds are
// made while the window opens.
class AudioAttachment {
public:
    AudioAttachment(engine::World& world, std::future<engine::SoundBank> sounds)
        : service_(engine::AudioService::find(world)) {
        // get() blocks until the sound bank is finished, so a slow bank delays the first frame and
        // not the opening of the window.
        if (service_)
            service_->audio().setBackend(std::make_unique<platform::SdlAudioBackend>(sounds.get()));
    }
    ~AudioAttachment() {
        if (service_) service_->audio().clearBackend();
    }
    AudioAttachment(const AudioAttachment&) = delete;
    AudioAttachment& operator=(const AudioAttachment&) = delete;

private:
    engine::Ref<engine::AudioService> service_;
};

}  // namespace

int RunInWindow(Game& game, const Scenario* scenario,
                std::chrono::steady_clock::time_point started) {
    auto sounds = std::async(std::launch::async, content::BuildSoundBank);
    platform::GameWindow window;
    std::string error;
    platform::WindowOptions shape;
    if (const auto& size = game.options().window) {
        shape.width = size->width;
        shape.height = size->height;
    }
    // Returning here still waits for the sound thread, because the future of std::async blocks in
    // its destructor until the task ends.
    if (!window.Open(shape, error)) {
        std::cerr << "tilewild: cannot open a window: " << error << std::endl;
        return 2;
    }
    attachHaptics(game.world());
    // Locals are destroyed in reverse order, so its place after the window is what makes the sound
    // device close first.
    const AudioAttachment audio(game.world(), std::move(sounds));
    platform::FrameStats stats(started);
    stats.SetPacing(window.pacer()->Describe() + (scenario ? " (a scenario runs unpaced)" : ""));
    BoardMotion board(game.world());
    window.SetBoardMoving([&board] { return board.Moving(); });
    const Options& options = game.options();
    // Each frame: what the world took to step, then the window's events and its drawing.
    std::optional<Clock::time_point> lastShown;
    game.SetPresenter([&](engine::World& world) {
        window.PollEvents(world, 0);
        const bool idle = window.idle();
        // When Draw returns false the frame stays out of the statistics and lastShown keeps its
        // value, so the next interval spans the skipped frame too.
        if (!window.Draw(world)) return;
        stats.AddFrame(game.lastStepSeconds(), window.lastDrawSeconds(),
                       window.lastDrawCpuSeconds(), window.lastCounters());
        const auto now = Clock::now();
        if (lastShown)
            stats.AddPacedFrame(std::chrono::duration<double>(now - *lastShown).count(), idle);
        lastShown = now;
    });

    int status = 0;
    if (scenario) {
        ScenarioRunner runner(game, std::cout, std::cerr);
        status = runner.Run(*scenario);
    } else {
        auto last = Clock::now();
        for (long frame = 0; !window.quitRequested() && !game.quit() && !QuitSignalled() &&
                             (!options.frames || frame < *options.frames);
             ++frame) {
            window.WaitForNextFrame(game.world());
            const auto now = Clock::now();
            // With a frame limit every step is options.dt, whatever the machine's speed. Otherwise
            // the measured time is used: a stall of 2 s moves the game on by a third of a second.
            const double dt =
                options.frames
                    ? options.dt
                    : std::min(std::chrono::duration<double>(now - last).count(), kLongestFrame);
            // Set before the paused check, so time spent minimised is not handed to the game in
            // one step on return.
            last = now;
            if (window.paused())
                window.PollEvents(game.world(), 0);  // minimised: nothing runs or draws
            else
                game.Frame(dt);
        }
    }
    if (options.screenshot && !window.Screenshot(options.screenshot->string(), error)) {
        std::cerr << "tilewild: --screenshot: " << error << std::endl;
        // A status the scenario has already set is kept: 2 stays 2, and only 0 becomes 1.
        status = status ? status : 1;
    }
    // The presenter holds references to the window and the statistics, which end with this
    // function while the game lives on.
    game.SetPresenter({});
    game.Quit();
    if (options.stats) std::cout << stats.Report() << std::endl;
    return status;
}

}  // namespace app
