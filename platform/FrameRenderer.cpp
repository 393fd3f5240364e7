/*
 * Draws each frame into an offscreen target that keeps its pixels, then copies to the window what
 * its back buffer lacks. Draw waits for the previous frame's fence, bakes pending snapshots into
 * the sprite atlas, and lets the scene and the interface add to the damage before either draws. A
 * new fence closes the frame. Init must have succeeded before the first Draw, and ReadLastFrame
 * reads the offscreen target, not the window.
 */
#include "platform/FrameRenderer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/SpriteSnapshot.h"
#include "engine/ui/EventSystem.h"
#include "platform/DamageRegion.h"
#include "platform/Letterbox.h"
#include "platform/SceneLighting.h"
#include "platform/ShaderSources.h"

namespace platform {

FrameRenderer::FrameRenderer(bool gles, const GlCapabilities& caps)
    : gles_(gles), scene_(gles, caps), ui_(gles) {}

// The GL context has to be current here, because the fence is deleted through it.
FrameRenderer::~FrameRenderer() {
    if (lastFrame_) glDeleteSync(lastFrame_);
}

bool FrameRenderer::Init(std::string& error) {
    if (!present_.Build(ShaderSources::Present(), gles_, error)) return false;
    fullScreen_.Init();
    return scene_.Init(error) && ui_.Init(error);
}

// Draws each waiting snapshot into a shared target, then copies it to its reserved place in the
// atlas. The count returned makes Draw repaint everything when it is above zero.
int FrameRenderer::bakeSnapshots(engine::World& world, DrawCounters& counters) {
    int baked = 0;
    const std::vector<engine::SpriteSnapshot*>& snapshots =
        engine::RenderRegistry::Of(world).snapshots();
    // By index: a snapshot's parts are made while the loop runs.
    for (std::size_t i = 0; i < snapshots.size(); ++i) {
        engine::SpriteSnapshot* s = snapshots[i];
        if (s->baked || !s->enabled() || s->spriteName.empty() || s->gameObject().destroyPending())
            continue;
        const int w = std::clamp(s->width, 1, 1024), h = std::clamp(s->height, 1, 1024);
        const SpriteRegistry::Entry* region = sprites().Reserve(s->spriteName, w, h);
        s->baked = true;  // a snapshot that cannot be placed is not tried every frame
        if (!region || !snapshot_.Ensure({w, h, false, true}, false)) continue;
        if (s->makeParts) s->parts = s->makeParts();
        ++baked;
        scene_.DrawSnapshot(*s, SceneLighting::From(world), snapshot_, counters);
        // Swapping with an empty vector gives the memory back, which clear() would not promise.
        // Only parts made here are dropped; those a snapshot came with stay.
        if (s->makeParts) std::vector<engine::SpriteSnapshot::Part>().swap(s->parts);
        // Copy the picture into its place in the atlas.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, snapshot_.framebuffer());
        sprites().atlas().Bind(0);
        // Copies from the framebuffer bound for reading into the texture bound just above, so both
        // bindings must come first.
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, region->pixels.x, region->pixels.y, 0, 0, w, h);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    }
    return baked;
}

// Keeps the CPU from running more than a frame ahead of the GPU. The wait lasts at most one second
// and drawing goes on either way. The flush bit gets the fence submitted; without it the wait
// could run to its full length for nothing.
void FrameRenderer::awaitLastFrame() {
    if (!lastFrame_) return;
    constexpr GLuint64 kSecond = 1'000'000'000;
    glClientWaitSync(lastFrame_, GL_SYNC_FLUSH_COMMANDS_BIT, kSecond);
    glDeleteSync(lastFrame_);
    lastFrame_ = nullptr;
}

void FrameRenderer::clearDamage(const DamageRegion& damage) {
    frame_.Bind();
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);  // the bars beside the view
    // glClear obeys the depth mask: with depth writes left off, the old depth would survive the
    // clear.
    glDepthMask(GL_TRUE);
    if (damage.whole()) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    if (scene_.CoversView()) return;
    // glClear ignores the viewport but obeys the scissor, which is what keeps it inside each
    // rectangle.
    glEnable(GL_SCISSOR_TEST);
    for (const glm::ivec4& r : damage.rects()) {
        glScissor(r.x, r.y, r.z, r.w);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
}

void FrameRenderer::present(const DamageRegion& damage, int backBufferAge, DrawCounters& counters) {
    // This frame's damage alone may not be enough: a back buffer drawn two frames ago also lacks
    // what the previous frame changed.
    const DamageRegion stale = window_.Stale(damage, backBufferAge);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (stale.empty()) return;
    // All rectangles in one pass over the window's framebuffer: the driver gets them as one
    // piece of work.
    glViewport(0, 0, frame_.width(), frame_.height());
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_SCISSOR_TEST);
    present_.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, frame_.colorTexture());
    glUniform1i(present_.Uniform("uFrame"), 0);
    // Each draw spans the full screen and the scissor trims it, so texture coordinates need no
    // adjusting per rectangle.
    for (const glm::ivec4& r : stale.rects()) {
        glScissor(r.x, r.y, r.z, r.w);
        fullScreen_.Draw(counters);
    }
    glDisable(GL_SCISSOR_TEST);
}

DrawCounters FrameRenderer::Draw(engine::World& world, glm::ivec2 drawableSize, int backBufferAge) {
    DrawCounters counters;
    awaitLastFrame();
    // A window of zero width or height still gets a target of at least one pixel each way.
    drawableSize = glm::max(drawableSize, glm::ivec2(1));
    const bool baked = bakeSnapshots(world, counters) > 0;
    // Taken before Ensure, which may change the layout; comparing the two later reveals a resize.
    const GlRenderTarget::Layout before = frame_.layout();
    if (!frame_.Ensure({drawableSize.x, drawableSize.y, false, true}, false)) {
        engine::Log::error("the frame cannot be drawn: its framebuffer is incomplete");
        return counters;
    }
    // The game's screen, as the interface lays out and hit-tests it.
    const engine::EventSystem* events = engine::EventSystem::Of(world);
    const glm::vec2 screen = events ? events->screenSize() : engine::kReferenceResolution;
    const Letterbox box = Letterbox::Fit(glm::vec2(drawableSize), screen);
    ScreenView view;
    view.framebuffer = frame_.framebuffer();
    view.colorTexture = frame_.colorTexture();
    view.depthTexture = frame_.depthTexture();
    view.viewport = box.Viewport();
    view.pixelScale = box.scale;

    // The frame keeps its pixels: only what may have changed since the last one is drawn again.
    DamageRegion damage;
    damage.Reset({0, 0, drawableSize.x, drawableSize.y});
    const bool resized = !(frame_.layout() == before);
    if (resized) window_.Forget();
    // A picture baked into the atlas may take the place of one the interface shows.
    if (!drawn_ || redrawAll_ || baked || resized || !(view == lastView_)) damage.AddAll();
    redrawAll_ = false;
    lastView_ = view;
    // Both report their damage before anything is cleared. They share one set of pixels, so a
    // change in the interface also needs the scene beneath it drawn again, and the reverse.
    scene_.Prepare(world, view, damage);
    ui_.Prepare(world, view, scene_, damage);
    counters.redrawnShare = damage.share();
    clearDamage(damage);
    counters.covers = static_cast<int>(ui_.covers().size());
    // The covers come from the interface's Prepare, and the scene is drawn first because the
    // interface lies on top of it.
    scene_.Draw(damage, ui_.covers(), counters);
    ui_.Draw(view, damage, counters);

    present(damage, backBufferAge, counters);
    // Placed after the frame's last command, so it signals once all of them are done; the next
    // Draw waits on it.
    lastFrame_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    drawn_ = true;
    return counters;
}

// Gives tightly packed RGBA rows, top row first, and leaves the outputs untouched before the first
// finished frame.
bool FrameRenderer::ReadLastFrame(std::vector<std::uint8_t>& rgba, int& width, int& height) const {
    if (!drawn_) return false;
    width = frame_.width();
    height = frame_.height();
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frame_.framebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    rgba.resize(bottomUp.size());
    // OpenGL returns the bottom row first: with a height of 3, output row 0 comes from row 2.
    for (int y = 0; y < height; ++y)
        std::copy_n(bottomUp.data() + static_cast<std::size_t>(height - 1 - y) * row, row,
                    rgba.data() + static_cast<std::size_t>(y) * row);
    return true;
}

}  // namespace platform
