#pragma once
// FrameRenderer: one frame of the game: sprite snapshots still to bake, the 3D view, the interface
// over it, all inside the view of the game's screen (the event system's screen size) in an
// offscreen frame that is then copied to the window (so the last frame can be read back for a
// screenshot at any time): only what the window's back buffer lacks of it, when the window can
// tell how old that buffer is. The frame keeps its pixels between frames and each frame redraws
// only its damage: where the moving renderers, the changed shadows and the changed interface are or
// were (all of it after anything else changed). The window gives that screen its own shape, so the
// view fills the frame; a screen of another shape is letterboxed, undistorted. Needs a current GL
// context for its whole life. At most one frame is in flight: a new frame's drawing starts once the
// driver has finished the one before, which bounds both the latency and the memory a software
// rasterizer holds for queued frames.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/DamageRegion.h"
#include "platform/DrawCounters.h"
#include "platform/FullScreenTriangle.h"
#include "platform/GlCapabilities.h"
#include "platform/GlProgram.h"
#include "platform/GlRenderTarget.h"
#include "platform/SceneRenderer.h"
#include "platform/UiRenderer.h"
#include "platform/WindowDamage.h"

namespace engine {
class World;
}

namespace platform {

class FrameRenderer {
public:
    FrameRenderer(bool gles, const GlCapabilities& caps);
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;
    bool Init(std::string& error);
    // Draws the world into a frame of `drawableSize` pixels and copies it to the window's
    // framebuffer, whose back buffer was drawn `backBufferAge` frames ago (0: unknown).
    DrawCounters Draw(engine::World& world, glm::ivec2 drawableSize, int backBufferAge);
    // The next frame is drawn whole, trusting nothing the frame holds.
    void RedrawAll() { redrawAll_ = true; }
    // The last frame's pixels, RGBA, top row first; false before the first frame.
    bool ReadLastFrame(std::vector<std::uint8_t>& rgba, int& width, int& height) const;

    SpriteRegistry& sprites() { return ui_.sprites(); }
    FontLibrary& fonts() { return ui_.fonts(); }

private:
    // Returns how many were baked.
    int bakeSnapshots(engine::World& world, DrawCounters& counters);
    void awaitLastFrame();
    // Clears the damage to the frame's black, where no pass paints the view afresh.
    void clearDamage(const DamageRegion& damage);
    // Copies to the window's back buffer what it lacks of the frame.
    void present(const DamageRegion& damage, int backBufferAge, DrawCounters& counters);

    bool gles_;
    bool drawn_ = false;
    bool redrawAll_ = false;
    ScreenView lastView_;
    SceneRenderer scene_;
    UiRenderer ui_;
    GlRenderTarget frame_;
    GlRenderTarget snapshot_;
    GlProgram present_;
    FullScreenTriangle fullScreen_;
    WindowDamage window_;
    GLsync lastFrame_ = nullptr;  // signalled when the previous frame has been drawn
};

}  // namespace platform
