/*
 * Draws glyphs on demand into a shared texture and hands back where each one lies. Get looks in
 * the map and on a miss calls rasterise, which renders the glyph, crops it to its ink, finds it a
 * slot with the rectangle packer and uploads it. The map, the packer and the texture have to
 * agree: when the packer has no room, all glyphs are dropped together, since their coordinates no
 * longer hold.
 */
#include "platform/GlyphAtlas.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <stb_rect_pack.h>

#include <algorithm>

namespace platform {

namespace {

constexpr int kPadding = 1;

// The face id fills the upper 32 bits and the codepoint the lower, so one character in two faces
// gets two entries.
std::uint64_t keyOf(const FontLibrary::Face& face, char32_t codepoint) {
    return (static_cast<std::uint64_t>(face.id) << 32) | codepoint;
}

}  // namespace

GlyphAtlas::GlyphAtlas(int size, int largestSize)
    : size_(size),
      largest_(std::max(size, largestSize)),
      texture_(size, size, GlTexture::Format::R8),
      packer_(std::make_unique<stbrp_context>()),
      nodes_(static_cast<std::size_t>(size)) {
    reset();
    // reset counts itself, and the first set-up is not a clearing.
    resets_ = 0;
}

GlyphAtlas::~GlyphAtlas() = default;

void GlyphAtlas::reset() {
    glyphs_.clear();
    // One node per texel of width lets the packer use any x. The packer keeps pointers into
    // nodes_, so the vector is resized before the init and left alone after it.
    nodes_.resize(static_cast<std::size_t>(size_));
    stbrp_init_target(packer_.get(), size_, size_, nodes_.data(), static_cast<int>(nodes_.size()));
    ++resets_;
}

const GlyphAtlas::Glyph& GlyphAtlas::Get(const FontLibrary::Face& face, char32_t codepoint) {
    const std::uint64_t key = keyOf(face, codepoint);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    // The right side runs first, so a reset inside rasterise cannot wipe the new entry. Blanks and
    // failed glyphs are stored as well and are not rendered again.
    return glyphs_[key] = rasterise(face, codepoint);
}

GlyphAtlas::Glyph GlyphAtlas::rasterise(const FontLibrary::Face& face, char32_t codepoint) {
    Glyph g;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    TTF_GlyphMetrics32(face.font, codepoint, &minx, &maxx, &miny, &maxy, &advance);
    g.advance = static_cast<float>(advance);
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(face.font, codepoint, {255, 255, 255, 255});
    if (!rendered) return g;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!s) return g;
    // Crop to the pixels that have ink; the surface starts at the pen (or left of it for a glyph
    // that reaches back) and at the line's top.
    SDL_LockSurface(s);
    auto alpha = [s](int x, int y) {
        const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
        return static_cast<std::uint8_t>(reinterpret_cast<const std::uint32_t*>(row)[x] >> 24);
    };
    // The bounds start inside out; x1 is still -1 after the loop when no pixel has ink, as for a
    // space, and the glyph keeps only its advance.
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            if (alpha(x, y)) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    if (x1 >= 0) {
        const int w = x1 - x0 + 1, h = y1 - y0 + 1;
        stbrp_rect r{};
        r.w = w + 2 * kPadding;
        r.h = h + 2 * kPadding;
        if (!stbrp_pack_rects(packer_.get(), &r, 1) || !r.was_packed) {
            if (size_ < largest_) {
                size_ = std::min(size_ * 2, largest_);
                // The move assignment deletes the old texture, so texture().id() changes here.
                texture_ = GlTexture(size_, size_, GlTexture::Format::R8);
            }
            reset();
            // The second try has an empty atlas; a glyph that still does not fit comes back with
            // zero size.
            stbrp_pack_rects(packer_.get(), &r, 1);
        }
        if (r.was_packed) {
            // Bottom row first, as GL stores it.
            std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w * h));
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    pixels[static_cast<std::size_t>((h - 1 - y) * w + x)] = alpha(x0 + x, y0 + y);
            // The slot includes the padding, the uploaded picture does not.
            const int ax = r.x + kPadding, ay = r.y + kPadding;
            texture_.Update(ax, ay, w, h, pixels.data());
            const float inv = 1.0f / static_cast<float>(size_);
            // With minx = -2 the surface begins 2 pixels left of the pen, so ink in column 0 gives
            // -2; with minx = 3 only x0 counts.
            g.offset = {static_cast<float>(std::min(minx, 0) + x0), static_cast<float>(y0)};
            g.size = {static_cast<float>(w), static_cast<float>(h)};
            g.uv = {ax * inv, ay * inv, (ax + w) * inv, (ay + h) * inv};
        }
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return g;
}

}  // namespace platform
