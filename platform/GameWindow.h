#pragma once
// GameWindow: the game's window and its GL context (3.3 core, else GLES 3.0), its input and its
// drawing. The app's frame loop:
//
//   platform::GameWindow window;
//   if (!window.Open({}, error)) ...
//   while (!window.quitRequested()) {
//       window.WaitForNextFrame(world);  // paced by a FramePacer, handling events meanwhile
//       window.PollEvents(world);        // input, focus, pause, quit
//       world.Step(dt);
//       window.Draw(world);              // does nothing while hidden
//   }
//   world.SendApplicationQuit();
//
// The window tells the world's EventSystem its screen: the window's shape at the reference
// scale (1080 x 1920 for a 9:16 window, 1080 x 2400 for 9:20, 3413 x 1920 for 16:9), so the
// world and the interface fill the window at any shape; pointer input arrives in its points. Focus
// changes call SendApplicationFocus; minimising and restoring call SendApplicationPause(true /
// false); Escape and a phone's back key press the scene's BackAction; closing the window, SIGINT
// and SIGTERM request quit. One window per process; it must be opened, used and closed on the
// main thread.
#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/BackBufferAge.h"
#include "platform/DrawCounters.h"
#include "platform/FramePacer.h"
#include "platform/FrameRenderer.h"
#include "platform/PointerInput.h"
#include "platform/WindowOptions.h"

namespace engine {
class EventSystem;
class World;
}  // namespace engine

namespace platform {

class GameWindow {
public:
    GameWindow() = default;
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Opens the window; false with a one-line reason in `error`.
    bool Open(const WindowOptions& options, std::string& error);
    bool isOpen() const { return window_ != nullptr; }

    // Handles every pending event; while the window is hidden, first waits up to `idleWaitMs`
    // for one so a hidden game does not spin.
    void PollEvents(engine::World& world, int idleWaitMs = 100);
    // One event, as PollEvents handles it (tests inject events through SDL_PushEvent instead).
    void HandleEvent(const SDL_Event& event, engine::World& world);

    // Waits until the pacer lets the next frame start, handling the events that arrive meanwhile
    // (a touch during an idle wait brings the frame forward). While hidden, waits a little for
    // an event instead.
    void WaitForNextFrame(engine::World& world);
    // Asked, once the player has left the game alone for a while, whether anything moves on the
    // board (then the frame rate stays up). Without one, nothing counts as moving.
    void SetBoardMoving(std::function<bool()> moving) { boardMoving_ = std::move(moving); }
    // Null before Open.
    const FramePacer* pacer() const { return pacer_.get(); }
    // Whether the frame that is about to start is paced at the idle rate.
    bool idle() const { return pacer_ && pacer_->Idle(now()); }

    bool quitRequested() const { return quit_; }
    void RequestQuit() { quit_ = true; }
    // Whether the window shows (not minimised or hidden).
    bool visible() const { return visible_; }
    bool paused() const { return paused_; }

    // Draws the world and shows it; false (drawing nothing) while hidden. Only what changed since
    // the last frame is drawn again.
    bool Draw(engine::World& world);
    // The next Draw draws everything afresh.
    void RedrawAll() {
        if (renderer_) renderer_->RedrawAll();
    }
    // The last Draw's counters and the seconds it took to submit (without the display's wait).
    const DrawCounters& lastCounters() const { return counters_; }
    double lastDrawSeconds() const { return drawSeconds_; }
    // The processor time this thread spent in the last Draw (without waiting for others).
    double lastDrawCpuSeconds() const { return drawCpuSeconds_; }
    // Writes the last drawn frame as a PNG of the drawable's size.
    bool Screenshot(const std::string& path, std::string& error) const;
    // The last drawn frame's pixels, RGBA, top row first; false before the first frame.
    bool ReadLastFrame(std::vector<std::uint8_t>& rgba, int& width, int& height) const {
        return renderer_ && renderer_->ReadLastFrame(rgba, width, height);
    }

    glm::ivec2 windowSize() const;
    glm::ivec2 drawableSize() const;
    bool gles() const { return gles_; }
    std::string glVersion() const;
    // Sprites by name, for the art to add pictures at start.
    SpriteRegistry& sprites() { return renderer_->sprites(); }
    SDL_Window* sdlWindow() const { return window_; }

private:
    bool createContext(const WindowOptions& options, std::string& error);
    // Measures whether a swap waits for the display and makes the pacer.
    void choosePacing(const WindowOptions& options);
    double displayRefreshHz() const;
    double now() const;
    void applySwapInterval();
    void handle(const SDL_Event& event, engine::World& world, engine::EventSystem* events);
    void handleWindowEvent(const SDL_WindowEvent& e, engine::World& world);
    void setPaused(bool paused, engine::World& world);
    // Gives the event system the screen for the window's current shape.
    void fitScreen(engine::EventSystem* events) const;
    void close();

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::unique_ptr<FrameRenderer> renderer_;
    std::unique_ptr<FramePacer> pacer_;
    BackBufferAge backBufferAge_;
    std::function<bool()> boardMoving_;
    std::chrono::steady_clock::time_point opened_;
    int swapInterval_ = 0;
    PointerInput pointer_;
    DrawCounters counters_;
    double drawSeconds_ = 0.0;
    double drawCpuSeconds_ = 0.0;
    bool gles_ = false;
    bool quit_ = false;
    bool visible_ = true;
    bool paused_ = false;
    bool sdlStarted_ = false;
};

}  // namespace platform
