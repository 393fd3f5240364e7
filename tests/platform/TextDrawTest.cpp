// Texts draw the strings they are given, where their rect puts them, in the game's face with the
// fallback face for characters it lacks, wrapped at the rect's width when asked.
#include <gtest/gtest.h>

#include "platform/TestWorld.h"
#include "platform/TextMesher.h"

using namespace platformtest;

namespace {

// Checks text at three levels: whole frames read back from the window, the points the mesher lays
// out, and the glyph atlas that holds the letters. The frame test changes only the label's string
// between frames, so any difference is ink. The other two tests build their own fonts and atlas
// and draw no frame, but the atlas has a texture and so still relies on the fixture's open window.
class TextDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(window.Open({}, error)) << error;
    }
    // Draws one frame with the new string and reads it back. A failed read is recorded but does
    // not stop the test.
    Frame DrawText(const std::string& text) {
        scene.label->text = text;
        scene.Frames(window, 1);
        Frame f;
        EXPECT_TRUE(window.ReadLastFrame(f.rgba, f.width, f.height));
        return f;
    }
    int InLabel(const Frame& a, const Frame& b) {
        // The box is 880 x 180, just inside the label's 900 x 200. Differences samples every 2
        // reference units, which in a 540 x 960 frame is one sample per pixel.
        const glm::vec2 c = TestWorld::kLabelCentre;
        return a.Differences(b, c - glm::vec2(440, 90), c + glm::vec2(440, 90));
    }

    platform::GameWindow window;
    TestWorld scene;
};

// The height the ink of a laid-out text covers, in local units.
float InkHeight(const platform::UiGeometry& g) {
    // The first point replaces both starting values. With no points they would give a huge
    // negative height, hence the separate 0.
    float lo = 1e9f, hi = -1e9f;
    for (const auto& p : g.points) lo = std::min(lo, p.position.y), hi = std::max(hi, p.position.y);
    return g.points.empty() ? 0.0f : hi - lo;
}

}  // namespace

TEST_F(TextDrawTest, DrawsTheStringsGiven) {
    const Frame empty = DrawText("");
    const Frame hello = DrawText("Hello");
    const Frame world = DrawText("World");
    EXPECT_GT(InLabel(empty, hello), 50) << "ink where the text is";
    EXPECT_GT(InLabel(hello, world), 50) << "another string draws other pixels";
    // Nothing drawn outside the label's rect.
    EXPECT_EQ(empty.Differences(hello, {0, 700}, {1080, 1900}), 0);
    EXPECT_GT(InLabel(empty, DrawText("\u2713")), 10) << "a character Quicksand lacks";
}

TEST_F(TextDrawTest, WrapsAtTheRectWidthAndAligns) {
    platform::FontLibrary fonts;
    platform::GlyphAtlas glyphs;
    platform::TextMesher mesher(fonts, glyphs);
    engine::Text& text = *scene.label;
    text.text = "a few words that cannot fit on one line";
    text.fontSize = 40.0f;
    const engine::Rect narrow{{-100, -200}, {200, 400}};
    platform::UiGeometry wrapped, single;
    mesher.Mesh(text, narrow, 1.0f, wrapped);
    text.wrap = false;
    mesher.Mesh(text, narrow, 1.0f, single);
    // The same words unwrapped give the height of one line, so the ratio shows several lines
    // without depending on the font's measures.
    EXPECT_GT(InkHeight(wrapped), 3.0f * InkHeight(single));
    // The rect spans -100 to 100 in x; the extra half unit leaves room for rounding.
    for (const auto& p : wrapped.points) EXPECT_LE(std::abs(p.position.x), 100.5f);

    text.text = "Hi";
    struct Case {
        engine::TextAlignment alignment;
        glm::vec2 expectCentre;  // sign of the ink's centre: -1, 0 or 1 per axis
    };
    const Case cases[] = {{engine::TextAlignment::UpperLeft, {-1, 1}},
                          {engine::TextAlignment::MiddleCenter, {0, 0}},
                          {engine::TextAlignment::LowerRight, {1, -1}}};
    const engine::Rect box{{-300, -300}, {600, 600}};
    for (const Case& c : cases) {
        text.alignment = c.alignment;
        platform::UiGeometry g;
        mesher.Mesh(text, box, 1.0f, g);
        glm::vec2 sum{0.0f};
        for (const auto& p : g.points) sum += p.position;
        // The mean of the points stands for the ink's centre. Without points it would be 0 / 0,
        // and NaN fails both comparisons below.
        const glm::vec2 centre = sum / static_cast<float>(g.points.size());
        for (int axis = 0; axis < 2; ++axis) {
            if (c.expectCentre[axis] == 0)
                EXPECT_NEAR(centre[axis], 0.0f, 25.0f);
            else
                EXPECT_GT(centre[axis] * c.expectCentre[axis], 200.0f);
        }
    }
}

TEST_F(TextDrawTest, AFullGlyphAtlasDoublesThenStartsAfresh) {
    platform::FontLibrary fonts;
    platform::GlyphAtlas glyphs(64, 128);
    const platform::FontLibrary::Face* face = fonts.Get("Bold", 30);
    ASSERT_NE(face, nullptr);
    // A baseline, so that only clears caused by the letters below are counted.
    const int resetsAtStart = glyphs.resets();
    std::vector<int> sizes{glyphs.texture().width()};
    // Each letter of the alphabet in both cases, twice over: far more than 64 x 64 texels.
    for (int round = 0; round < 2; ++round)
        for (char32_t c : std::u32string(U"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) {
            // The reference is used only until the next Get, which may enlarge or clear the atlas.
            const platform::GlyphAtlas::Glyph& g = glyphs.Get(*face, c);
            EXPECT_GT(g.size.x, 0.0f) << "every letter has a place";
            EXPECT_LE(g.uv.z, 1.0f);
            EXPECT_LE(g.uv.w, 1.0f);
            // Records changes only, so a further growth or a return to 64 would show up as an
            // extra element.
            if (glyphs.texture().width() != sizes.back()) sizes.push_back(glyphs.texture().width());
        }
    EXPECT_EQ(sizes, (std::vector<int>{64, 128})) << "it doubles up to its largest, no further";
    EXPECT_EQ(glyphs.texture().height(), glyphs.texture().width());
    EXPECT_GT(glyphs.resets() - resetsAtStart, 1) << "once at its largest, a full atlas clears";
}
