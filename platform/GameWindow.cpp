#include "platform/GameWindow.h"

#include <time.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <chrono>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/BackAction.h"
#include "engine/ui/EventSystem.h"
#include "platform/GL.h"
#include "platform/Letterbox.h"
#include "platform/PngWriter.h"

namespace platform {

namespace {

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void requestContext(bool gles) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // Everything is drawn offscreen first; the window needs no depth of its own.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
}

// A software rasterizer keeps its textures, vertex stores and bins in the process's heap, and
// many of those large blocks come and go (a store replaced, an atlas grown, a frame's bins). glibc
// raises its mmap threshold each time such a block is freed, after which the next ones land in
// the heap and leave it fragmented, its pages kept. A fixed threshold gives them back at once.
// At a mebibyte it holds the big ones (stores, atlases, targets) without mapping and unmapping
// the smaller blocks a frame takes and gives back, which cost a few per cent of a core at 30 fps.
void keepLargeBlocksOutOfTheHeap() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
#endif
}

}  // namespace

GameWindow::~GameWindow() {
    close();
}

void GameWindow::close() {
    renderer_.reset();  // its GL objects go while the context is current
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    sdlStarted_ = false;
}

bool GameWindow::Open(const WindowOptions& options, std::string& error) {
    if (window_) return true;
    keepLargeBlocksOutOfTheHeap();
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    // Touches arrive as touches; SDL's mouse echo of them is filtered out by PointerInput.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The game lays itself out for any shape, so a phone may turn either way.
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown LandscapeLeft LandscapeRight");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start video: ") + SDL_GetError();
        return false;
    }
    sdlStarted_ = true;
    if (!createContext(options, error)) {
        close();
        return false;
    }
    GlCapabilities caps = GlCapabilities::OfCurrentContext(gles_);
    caps.copyImages = caps.copyImages && options.copyImages;
    renderer_ = std::make_unique<FrameRenderer>(gles_, caps);
    backBufferAge_ = BackBufferAge(std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen");
    if (!renderer_->Init(error)) {
        error = "cannot prepare drawing: " + error;
        close();
        return false;
    }
    // Every program is built: the compiler's own tables (megabytes in Mesa) can go.
    glReleaseShaderCompiler();
    choosePacing(options);
    engine::Log::info("window " + std::to_string(options.width) + "x" +
                      std::to_string(options.height) + ", " + glVersion() + ", paced by " +
                      pacer_->Describe());
    return true;
}

double GameWindow::now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - opened_).count();
}

double GameWindow::displayRefreshHz() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0.0;
    return mode.refresh_rate;
}

void GameWindow::choosePacing(const WindowOptions& options) {
    opened_ = std::chrono::steady_clock::now();
    const double refresh = displayRefreshHz();
    bool vsync = false;
    // Some drivers accept a swap interval and return at once (offscreen), others refuse it
    // (Xvfb): only swaps that are seen to wait are trusted to pace the frames.
    if (options.vsync && SDL_GL_SetSwapInterval(1) == 0) {
        std::vector<double> swaps;
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        for (int i = 0; i < 8; ++i) {
            glClear(GL_COLOR_BUFFER_BIT);
            const double before = now();
            SDL_GL_SwapWindow(window_);
            swaps.push_back(now() - before);
        }
        vsync = FramePacer::SwapWaits(swaps, refresh);
    }
    if (!vsync) SDL_GL_SetSwapInterval(0);
    swapInterval_ = vsync ? 1 : 0;
    pacer_ = std::make_unique<FramePacer>(
        vsync ? FramePacer::Method::Vsync : FramePacer::Method::Timer, refresh, now());
}

void GameWindow::applySwapInterval() {
    const int interval = pacer_->SwapInterval(now());
    if (interval == swapInterval_ || interval == 0) return;
    // A driver that cannot skip refreshes keeps swapping at every one.
    if (SDL_GL_SetSwapInterval(interval) == 0) swapInterval_ = interval;
}

void GameWindow::WaitForNextFrame(engine::World& world) {
    if (!pacer_) return;
    engine::EventSystem* events = engine::EventSystem::Of(world);
    // The board is asked only when the player's silence alone would let the rate drop.
    if (boardMoving_) pacer_->BoardMoving(pacer_->InputResting(now()) && boardMoving_());
    for (;;) {
        const double wait = pacer_->WaitBefore(now());
        if (wait < 0.001 || quit_) break;
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, static_cast<int>(wait * 1000.0))) handle(e, world, events);
        if (!visible_) break;  // one look at the events, then the loop runs its paused frame
    }
    pacer_->FrameStarted(now());
}

bool GameWindow::createContext(const WindowOptions& options, std::string& error) {
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    for (bool gles : {false, true}) {
        if (!gles && options.forceGles) continue;
        requestContext(gles);
        window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
        if (!window_) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            return false;
        }
        context_ = SDL_GL_CreateContext(window_);
        if (context_) {
            gles_ = gles;
            return true;
        }
        error = std::string("no OpenGL 3.3 core or GLES 3.0 context: ") + SDL_GetError();
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    return false;
}

std::string GameWindow::glVersion() const {
    if (!context_) return {};
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return std::string(version ? version : "?") + " on " + (renderer ? renderer : "?");
}

glm::ivec2 GameWindow::windowSize() const {
    int w = 0, h = 0;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

glm::ivec2 GameWindow::drawableSize() const {
    int w = 0, h = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

namespace {

bool isPlayerInput(Uint32 type) {
    switch (type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return true;
        default:
            return false;
    }
}

}  // namespace

void GameWindow::PollEvents(engine::World& world, int idleWaitMs) {
    // Looked up once: a fast mouse sends many motion events a frame.
    engine::EventSystem* events = engine::EventSystem::Of(world);
    fitScreen(events);
    SDL_Event e;
    if (!visible_ && !quit_ && SDL_WaitEventTimeout(&e, idleWaitMs)) handle(e, world, events);
    while (SDL_PollEvent(&e)) handle(e, world, events);
}

void GameWindow::HandleEvent(const SDL_Event& e, engine::World& world) {
    handle(e, world, engine::EventSystem::Of(world));
}

void GameWindow::handle(const SDL_Event& e, engine::World& world, engine::EventSystem* events) {
    if (pacer_ && isPlayerInput(e.type)) pacer_->Input(now());
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            quit_ = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            setPaused(true, world);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            setPaused(false, world);
            break;
        case SDL_WINDOWEVENT:
            handleWindowEvent(e.window, world);
            break;
        case SDL_KEYDOWN:
            // Escape on a keyboard, the back key on a phone; once per press, not while held.
            if (!e.key.repeat && !paused_ &&
                (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
                if (const auto* back = engine::BackAction::find(world)) back->Press();
            break;
        default:
            fitScreen(events);  // a resize may come just before a press
            pointer_.Handle(e, glm::vec2(windowSize()), events);
            break;
    }
}

void GameWindow::handleWindowEvent(const SDL_WindowEvent& e, engine::World& world) {
    switch (e.event) {
        case SDL_WINDOWEVENT_CLOSE:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            fitScreen(engine::EventSystem::Of(world));
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            world.SendApplicationFocus(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            world.SendApplicationFocus(false);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            visible_ = false;
            if (pacer_) pacer_->Visible(false);
            setPaused(true, world);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
            visible_ = true;
            if (pacer_) pacer_->Visible(true);
            setPaused(false, world);
            break;
        default:
            break;
    }
}

void GameWindow::fitScreen(engine::EventSystem* events) const {
    // SDL 2 reports no safe area, so the event system's small margin stands in for one.
    const glm::ivec2 size = windowSize();
    if (events && size.x > 0 && size.y > 0)
        events->SetScreenSize(Letterbox::ScreenFor(glm::vec2(size), engine::kReferenceResolution));
}

void GameWindow::setPaused(bool paused, engine::World& world) {
    if (paused == paused_) return;
    paused_ = paused;
    world.SendApplicationPause(paused);
}

bool GameWindow::Draw(engine::World& world) {
    if (!renderer_ || !pacer_->ShouldDraw()) return false;
    applySwapInterval();
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = threadCpuSeconds();
    counters_ = renderer_->Draw(world, drawableSize(), backBufferAge_.Query());
    drawSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    drawCpuSeconds_ = threadCpuSeconds() - cpuStart;
    SDL_GL_SwapWindow(window_);
    return true;
}

bool GameWindow::Screenshot(const std::string& path, std::string& error) const {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    if (!renderer_ || !renderer_->ReadLastFrame(rgba, w, h)) {
        error = "no frame has been drawn yet for " + path;
        return false;
    }
    return PngWriter::Write(path, w, h, rgba, error);
}

}  // namespace platform
