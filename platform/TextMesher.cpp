/*
 * Turns a string into textured glyph quads in an element's local space. Mesh picks a ladder size,
 * decodes the string into chars_, has breakLines fill lines_, then walks those lines to place the
 * glyphs. Measuring and breaking work in raster pixels of the ladder size; `unit` turns them into
 * local units when the quads are placed. chars_ and lines_ are buffers reused between calls, and
 * breakLines reads chars_, so decoding must come first.
 */
#include "platform/TextMesher.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

namespace {

bool isUpper(engine::TextAlignment a) {
    using A = engine::TextAlignment;
    return a == A::UpperLeft || a == A::UpperCenter || a == A::UpperRight;
}
bool isLower(engine::TextAlignment a) {
    using A = engine::TextAlignment;
    return a == A::LowerLeft || a == A::LowerCenter || a == A::LowerRight;
}
// 0 left, 0.5 centre, 1 right.
float horizontalShare(engine::TextAlignment a) {
    using A = engine::TextAlignment;
    if (a == A::UpperLeft || a == A::MiddleLeft || a == A::LowerLeft) return 0.0f;
    if (a == A::UpperRight || a == A::MiddleRight || a == A::LowerRight) return 1.0f;
    return 0.5f;
}

}  // namespace

int TextMesher::LadderSize(float pixels) {
    // Steps of about 6 percent: invisible as a size change, and few sizes per scale animation.
    if (pixels <= 6.0f) return 6;
    // Sizes lie on the powers of 1.06 times 6, rounded to whole pixels. For 30, log(5) / log(1.06)
    // is 27.6, so k is 28 and the result 30.67 rounds to 31; 31 itself also gives 31.
    const float step = std::log(1.06f);
    const float k = std::round(std::log(pixels / 6.0f) / step);
    return static_cast<int>(std::lround(6.0f * std::exp(k * step)));
}

std::u32string TextMesher::Decode(const std::string& utf8) {
    std::u32string out;
    if (utf8.empty()) return out;
    // The machine's own byte order, so the code points can be read as they are.
    const char* utf32 = SDL_BYTEORDER == SDL_LIL_ENDIAN ? "UTF-32LE" : "UTF-32BE";
    // The extra byte is the string's terminating zero; it converts to the zero code point that
    // ends the loop below.
    char* converted = SDL_iconv_string(utf32, "UTF-8", utf8.c_str(), utf8.size() + 1);
    if (!converted) return out;
    for (const char* p = converted;; p += 4) {
        char32_t c;
        std::memcpy(&c, p, 4);
        if (c == 0) break;
        out.push_back(c);
    }
    SDL_free(converted);
    return out;
}

float TextMesher::advanceOf(const FontLibrary::Face& face, const std::string& font, int size,
                            char32_t c) {
    return glyphs_.Get(*fonts_.ForCharacter(face, font, size, c), c).advance;
}

void TextMesher::breakLines(const FontLibrary::Face& face, const engine::Text& text, int size,
                            float maxWidth, std::vector<Line>& lines) {
    lines.clear();
    std::size_t lineBegin = 0, lastSpace = std::string::npos;
    float width = 0.0f, widthAtSpace = 0.0f;
    // The index runs one past the end so that the last line is pushed too; an empty string gives
    // one empty line. With advances of 10 and a limit of 45, "ab cd" reaches 50 at 'd': "ab" is
    // pushed with width 20, 'c' is measured again, and "cd" ends with width 20. A word without a
    // space before it on its line is left whole and may run over.
    for (std::size_t i = 0; i <= chars_.size(); ++i) {
        if (i == chars_.size() || chars_[i] == U'\n') {
            lines.push_back({lineBegin, i, width});
            lineBegin = i + 1;
            width = 0.0f;
            lastSpace = std::string::npos;
            continue;
        }
        const float advance = advanceOf(face, text.font, size, chars_[i]);
        if (chars_[i] == U' ') {
            lastSpace = i;
            // Taken before the space's own advance, so a line broken here is aligned without it.
            widthAtSpace = width;
        } else if (text.wrap && width + advance > maxWidth && lastSpace != std::string::npos &&
                   lastSpace >= lineBegin) {
            // Break at the last space; the word carried over starts the next line.
            lines.push_back({lineBegin, lastSpace, widthAtSpace});
            lineBegin = lastSpace + 1;
            width = 0.0f;
            for (std::size_t j = lineBegin; j < i; ++j)
                width += advanceOf(face, text.font, size, chars_[j]);
            lastSpace = std::string::npos;
        }
        width += advance;
    }
}

void TextMesher::Mesh(const engine::Text& text, const engine::Rect& rect, float rasterScale,
                      UiGeometry& out) {
    if (text.text.empty() || text.fontSize <= 0.0f || rasterScale <= 0.0f) return;
    const int size = LadderSize(text.fontSize * rasterScale);
    const FontLibrary::Face* face = fonts_.Get(text.font, size);
    if (!face) return;
    const float unit = text.fontSize / static_cast<float>(size);  // local units per raster pixel
    chars_ = Decode(text.text);
    // The rect's width goes in as raster pixels, the measure the advances are in.
    breakLines(*face, text, size, rect.size.x / unit, lines_);

    const float lineHeight = static_cast<float>(face->lineSkip) * unit;
    const float blockHeight = lineHeight * static_cast<float>(lines_.size());
    // y points up: this is the top edge of the first line, and each line steps down from it.
    float top = isUpper(text.alignment)   ? rect.max().y
                : isLower(text.alignment) ? rect.min().y + blockHeight
                                          : rect.center().y + blockHeight * 0.5f;
    const float share = horizontalShare(text.alignment);
    for (const Line& line : lines_) {
        float pen = rect.min().x + (rect.size.x - line.width * unit) * share;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const FontLibrary::Face& f = *fonts_.ForCharacter(*face, text.font, size, chars_[i]);
            // Copy: a later miss may move the atlas's table.
            const GlyphAtlas::Glyph g = glyphs_.Get(f, chars_[i]);
            if (g.size.x > 0.0f) {
                // A fallback face has its own ascent: line the baselines up.
                const float lift = static_cast<float>(face->ascent - f.ascent) * unit;
                // The glyph's offset counts down from the line's top, so its lower edge lies
                // offset plus height below it.
                const glm::vec2 min{pen + g.offset.x * unit,
                                    top - lift - (g.offset.y + g.size.y) * unit};
                out.AddQuad(min, min + g.size * unit, {g.uv.x, g.uv.y}, {g.uv.z, g.uv.w});
            }
            pen += g.advance * unit;
        }
        top -= lineHeight;
    }
}

}  // namespace platform
