#pragma once
// GlyphAtlas: glyphs rasterised by SDL_ttf on first use, kept in one single-channel texture.
// When it fills up it is cleared and refilled from the glyphs the next frames ask for, in a
// texture of twice the side while it is smaller than the largest (most screens' text fits the
// first size, and every texel is memory the driver keeps).
// Glyphs returned are valid until the next Get that misses. Needs a current GL context.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/FontLibrary.h"
#include "platform/GlTexture.h"

struct stbrp_context;
struct stbrp_node;

namespace platform {

class GlyphAtlas {
public:
    struct Glyph {
        glm::vec2 offset{
            0.0f};             // of the picture's top-left from the pen, at the line's top (y down)
        glm::vec2 size{0.0f};  // pixels; zero for blanks
        glm::vec4 uv{0.0f};    // min u, min v, max u, max v
        float advance = 0.0f;
    };

    explicit GlyphAtlas(int size = 512, int largestSize = 1024);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    const Glyph& Get(const FontLibrary::Face& face, char32_t codepoint);
    const GlTexture& texture() const { return texture_; }
    // Times the atlas was cleared (and maybe made larger) because it was full.
    int resets() const { return resets_; }

private:
    Glyph rasterise(const FontLibrary::Face& face, char32_t codepoint);
    void reset();

    int size_;
    int largest_;
    GlTexture texture_;
    std::unique_ptr<stbrp_context> packer_;
    std::vector<stbrp_node> nodes_;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    int resets_ = 0;
};

}  // namespace platform
