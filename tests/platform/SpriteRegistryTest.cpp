// The sprite registry: the built-in shapes the content names, lookups that forgive letter case,
// replacing a picture, an atlas that grows by small steps keeping its pictures (packed afresh),
// and a full atlas refusing more instead of overwriting; how far in each picture is opaque.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "platform/GL.h"
#include "platform/GameWindow.h"
#include "platform/SpritePainter.h"
#include "platform/SpriteRegistry.h"

namespace {

// Checks a registry that maps names to pictures packed into one texture. The fixture opens a
// window first because the atlas lives on the GPU, so even a registry that a test builds for
// itself needs the window's GL context. Lookups and opaque insets are checked on the window's own
// registry, while replacing, refusing and growing use private ones with small limits. The growth
// tests read texels back through a temporary framebuffer, so they check what the texture holds as
// well as the recorded rectangles.
class SpriteRegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(window.Open({}, error)) << error;  // for its GL context
    }
    // A fixture member outlives the registries on a test's stack, so the GL context is still there
    // when they are destroyed.
    platform::GameWindow window;
};

}  // namespace

TEST_F(SpriteRegistryTest, BuiltInsAreThereAndSliceWhereRounded) {
    platform::SpriteRegistry& sprites = window.sprites();
    for (const char* name :
         {"White", "RoundedRect", "RoundedRectSmall", "RoundedRectOutline", "Pill", "Circle",
          "Ring", "SoftCircle", "Triangle", "Diamond", "Star", "Heart"})
        EXPECT_NE(sprites.Find(name), nullptr) << name;
    EXPECT_TRUE(sprites.Find("RoundedRect")->sliced());
    EXPECT_TRUE(sprites.Find("Pill")->bordersFitHeight);
    EXPECT_FALSE(sprites.Find("Circle")->sliced());
    // Compares pointers, so both spellings must lead to the same entry and not to two equal
    // copies.
    EXPECT_EQ(sprites.Find("circle"), sprites.Find("Circle"));
    EXPECT_EQ(sprites.Find("no such sprite"), nullptr);
}

TEST_F(SpriteRegistryTest, ReplacingAndFillingUp) {
    platform::SpriteRegistry small(64, 64);  // cannot grow
    ASSERT_TRUE(small.Add("a", platform::SpritePainter::Solid(20)));
    // Copied by value: a reference into the entry would follow a later change and compare the
    // rectangle with itself.
    const glm::ivec4 first = small.Find("a")->pixels;
    ASSERT_TRUE(small.Add("a", platform::SpritePainter::Circle(20)));
    EXPECT_EQ(small.Find("a")->pixels, first) << "same size: same place";
    EXPECT_EQ(small.count(), 1u);

    engine::Log::Capture log;
    // A side of 100 cannot fit in 64 x 64. The refusal must leave no entry under the new name and
    // must not move the picture already placed.
    EXPECT_FALSE(small.Add("huge", platform::SpritePainter::Solid(100)));
    EXPECT_TRUE(log.contains("atlas is full"));
    EXPECT_EQ(small.Find("huge"), nullptr);
    EXPECT_EQ(small.Find("a")->pixels, first) << "the others stay where they were";
}

namespace {

// The atlas's pixel at x, y, read back from the GPU.
glm::u8vec4 atlasPixel(const platform::SpriteRegistry& sprites, int x, int y) {
    GLuint fbo = 0;
    // Attaching the texture to a framebuffer lets glReadPixels fetch a single texel, where
    // glGetTexImage would return the whole level.
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                           sprites.atlas().id(), 0);
    // Transparent black differs from the opaque colours the callers expect, so a read that writes
    // nothing fails their comparison.
    glm::u8vec4 p{0};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &p);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo);
    return p;
}

// A picture of one colour.
platform::SpriteImage filled(int width, int height, glm::u8vec4 color) {
    platform::SpriteImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 4; ++c) image.pixel(x, y)[c] = color[c];
    return image;
}

bool overlap(glm::ivec4 a, glm::ivec4 b) {
    // Rectangles are x, y, width, height with open far edges, so touching is not overlapping: {0,
    // 0, 16, 16} and {16, 0, 100, 100} fail at 16 < 16.
    return a.x < b.x + b.z && b.x < a.x + a.z && a.y < b.y + b.w && b.y < a.y + a.w;
}

}  // namespace

TEST_F(SpriteRegistryTest, AGrowingAtlasKeepsItsPictures) {
    platform::SpriteRegistry sprites(64, 256);
    ASSERT_TRUE(sprites.Add("dot", platform::SpritePainter::Solid(16)));
    // Wider than the starting 64, so this picture forces the atlas to grow while the first one is
    // in it.
    ASSERT_TRUE(sprites.Add("big", platform::SpritePainter::Solid(100)));
    EXPECT_GE(sprites.atlas().width(), 100);
    EXPECT_LT(sprites.atlas().width() * sprites.atlas().height(), 256 * 128)
        << "it grows by small steps, not by doubling";
    // Looked up after the last Add, so the rectangle and the uv belong to the final layout.
    const platform::SpriteRegistry::Entry& dot = *sprites.Find("dot");
    EXPECT_EQ(dot.size(), glm::vec2(16));
    // The uv runs between the centres of the outermost texels, half a texel in from each edge: for
    // 16 texels that is 0.5 to 15.5. Linear filtering then does not blend in a neighbouring
    // picture.
    EXPECT_FLOAT_EQ(dot.uv.x, (dot.pixels.x + 0.5f) / static_cast<float>(sprites.atlas().width()));
    EXPECT_FLOAT_EQ(dot.uv.w,
                    (dot.pixels.y + 15.5f) / static_cast<float>(sprites.atlas().height()));
    EXPECT_EQ(atlasPixel(sprites, dot.pixels.x + 8, dot.pixels.y + 8), glm::u8vec4(255));
    const glm::ivec4 big = sprites.Find("big")->pixels;
    EXPECT_EQ(atlasPixel(sprites, big.x + 50, big.y + 50), glm::u8vec4(255));
    EXPECT_FALSE(overlap(big, dot.pixels));
}

TEST_F(SpriteRegistryTest, PicturesPackedAfreshKeepTheirPixels) {
    // Pictures of many sizes and colours, added one by one so the atlas grows several times; a
    // region reserved for the GPU to draw into keeps what was drawn there.
    platform::SpriteRegistry sprites(64, 512);
    struct Picture {
        std::string name;
        glm::ivec2 size;
        glm::u8vec4 color;
    };
    std::vector<Picture> pictures;
    // The remainders spread the sizes over 12 to 81 by 10 to 99; picture 2, for example, is 16 x
    // 26. Green equals the index, so no two pictures share a colour and a mixed-up region shows.
    // The largest red is 247 and the smallest blue 89, so no channel wraps.
    for (int i = 0; i < 24; ++i)
        pictures.push_back({"p" + std::to_string(i),
                            {12 + (i * 37) % 70, 10 + (i * 53) % 90},
                            {static_cast<std::uint8_t>(40 + i * 9), static_cast<std::uint8_t>(i),
                             static_cast<std::uint8_t>(250 - i * 7), 255}});
    for (const Picture& p : pictures)
        ASSERT_TRUE(sprites.Add(p.name, filled(p.size.x, p.size.y, p.color))) << p.name;
    EXPECT_GT(sprites.atlas().width() * sprites.atlas().height(), 64 * 64);
    // Checked only once all are in, so the early pictures have been through each later growth.
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const platform::SpriteRegistry::Entry& e = *sprites.Find(pictures[i].name);
        EXPECT_EQ(e.size(), glm::vec2(pictures[i].size)) << pictures[i].name;
        EXPECT_LE(e.pixels.x + e.pixels.z, sprites.atlas().width());
        EXPECT_LE(e.pixels.y + e.pixels.w, sprites.atlas().height());
        // The first and last texels are the ones that a shift by one or a cropped copy would get
        // wrong.
        for (glm::ivec2 corner : {glm::ivec2(0), glm::ivec2(e.pixels.z - 1, e.pixels.w - 1)})
            EXPECT_EQ(atlasPixel(sprites, e.pixels.x + corner.x, e.pixels.y + corner.y),
                      pictures[i].color)
                << pictures[i].name;
        // Starting at i + 1 tests each pair once.
        for (std::size_t j = i + 1; j < pictures.size(); ++j)
            EXPECT_FALSE(overlap(e.pixels, sprites.Find(pictures[j].name)->pixels))
                << pictures[i].name << " and " << pictures[j].name;
    }
}

TEST_F(SpriteRegistryTest, EachPictureKnowsHowFarInItIsOpaque) {
    platform::SpriteRegistry& sprites = window.sprites();
    struct Case {
        const char* name;
        float least, most;  // the inset's bounds; below 0: none
    };
    const std::vector<Case> cases{
        {"White", 0.0f, 0.0f},
        {"RoundedRect", 8.0f, 12.0f},  // past the corners' curve, within the 32-pixel margins
        {"Pill", 8.0f, 12.0f},
        {"RoundedRectOutline", -1.0f, -1.0f},  // its middle shows through
        {"Ring", -1.0f, -1.0f},
    };
    for (const Case& c : cases) {
        // Equal bounds ask for an exact value: 0 for a picture opaque to its edge, -1 for one with
        // no opaque middle.
        const float inset = sprites.Find(c.name)->opaqueInset;
        EXPECT_GE(inset, c.least) << c.name;
        EXPECT_LE(inset, c.most) << c.name;
    }
    EXPECT_LT(sprites.Reserve("Drawn on the GPU", 16, 16)->opaqueInset, 0.0f);
}
