// The sprite registry: the built-in shapes the content names, lookups that forgive letter case,
// replacing a picture, an atlas that grows keeping its pictures, and a full atlas refusing more
// instead of overwriting.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "platform/GL.h"
#include "platform/GameWindow.h"
#include "platform/SpritePainter.h"
#include "platform/SpriteRegistry.h"

namespace {

class SpriteRegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(window.Open({}, error)) << error;  // for its GL context
    }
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
    EXPECT_EQ(sprites.Find("circle"), sprites.Find("Circle"));
    EXPECT_EQ(sprites.Find("no such sprite"), nullptr);
}

TEST_F(SpriteRegistryTest, ReplacingAndFillingUp) {
    platform::SpriteRegistry small(64, 64);  // cannot grow
    ASSERT_TRUE(small.Add("a", platform::SpritePainter::Solid(20)));
    const glm::ivec4 first = small.Find("a")->pixels;
    ASSERT_TRUE(small.Add("a", platform::SpritePainter::Circle(20)));
    EXPECT_EQ(small.Find("a")->pixels, first) << "same size: same place";
    EXPECT_EQ(small.count(), 1u);

    engine::Log::Capture log;
    EXPECT_FALSE(small.Add("huge", platform::SpritePainter::Solid(100)));
    EXPECT_TRUE(log.contains("atlas is full"));
    EXPECT_EQ(small.Find("huge"), nullptr);
    EXPECT_EQ(small.Find("a")->pixels, first) << "the others stay where they were";
}

namespace {

// The atlas's pixel at x, y, read back from the GPU.
glm::u8vec4 atlasPixel(const platform::SpriteRegistry& sprites, int x, int y) {
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                           sprites.atlas().id(), 0);
    glm::u8vec4 p{0};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &p);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo);
    return p;
}

}  // namespace

TEST_F(SpriteRegistryTest, AGrowingAtlasKeepsItsPictures) {
    platform::SpriteRegistry sprites(64, 256);
    ASSERT_TRUE(sprites.Add("dot", platform::SpritePainter::Solid(16)));
    const glm::ivec4 before = sprites.Find("dot")->pixels;
    ASSERT_TRUE(sprites.Add("big", platform::SpritePainter::Solid(100)));
    EXPECT_EQ(sprites.atlas().width(), 256);
    EXPECT_EQ(sprites.atlas().height(), 128) << "one side doubles at a time, as far as needed";
    const platform::SpriteRegistry::Entry& dot = *sprites.Find("dot");
    EXPECT_EQ(dot.pixels, before);
    EXPECT_FLOAT_EQ(dot.uv.x, (before.x + 0.5f) / 256.0f);
    EXPECT_FLOAT_EQ(dot.uv.y, (before.y + 0.5f) / 128.0f);
    EXPECT_EQ(atlasPixel(sprites, before.x + 8, before.y + 8), glm::u8vec4(255));
    const glm::ivec4 big = sprites.Find("big")->pixels;
    EXPECT_EQ(atlasPixel(sprites, big.x + 50, big.y + 50), glm::u8vec4(255));
    // The new picture does not overlap the old one.
    EXPECT_TRUE(big.x >= before.x + before.z || big.y >= before.y + before.w);
}
