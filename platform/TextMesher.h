#pragma once
// TextMesher: lays a Text's string out in its rect (lines broken at '\n' and, when it wraps, at
// spaces that would cross the rect's width; aligned as asked) and emits one quad per visible
// glyph from the glyph atlas. Glyph sizes follow a ladder of pixel sizes so a text that animates
// its scale does not fill the atlas with every size on the way.
#include <string>
#include <vector>

#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "platform/FontLibrary.h"
#include "platform/GlyphAtlas.h"
#include "platform/UiGeometry.h"

namespace platform {

class TextMesher {
public:
    TextMesher(FontLibrary& fonts, GlyphAtlas& glyphs) : fonts_(fonts), glyphs_(glyphs) {}

    // rasterScale: framebuffer pixels per local unit of the rect.
    void Mesh(const engine::Text& text, const engine::Rect& rect, float rasterScale,
              UiGeometry& out);
    // The pixel size glyphs are drawn at for a wanted size.
    static int LadderSize(float pixels);
    static std::u32string Decode(const std::string& utf8);

private:
    struct Line {
        std::size_t begin, end;  // in the decoded string
        float width;             // raster pixels
    };
    float advanceOf(const FontLibrary::Face& face, const std::string& font, int size, char32_t c);
    void breakLines(const FontLibrary::Face& face, const engine::Text& text, int size,
                    float maxWidth, std::vector<Line>& lines);

    FontLibrary& fonts_;
    GlyphAtlas& glyphs_;
    std::u32string chars_;
    std::vector<Line> lines_;
};

}  // namespace platform
