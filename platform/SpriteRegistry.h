#pragma once
// SpriteRegistry: the interface's pictures by name, packed into one atlas texture so a whole
// canvas draws in one call. The atlas starts small and, when it fills, grows by steps of an eighth
// (up to a limit) and packs its pictures afresh. The
// basic shapes are made in code at start (AddBuiltIns); snapshots of 3D models reserve a region
// that the renderer draws into. Names the content can use:
//   "White"                   a plain square (also what an Image without a sprite draws)
//   "RoundedRect"             a panel with 32-pixel round corners, 9-sliced (corners keep size)
//   "RoundedRectSmall"        the same with 12-pixel corners
//   "RoundedRectOutline"      the rim of "RoundedRect", 6 pixels wide, 9-sliced
//   "Pill"                    a capsule: its ends are half circles at any size
//   "Circle", "Ring", "SoftCircle", "Triangle", "Diamond", "Star", "Heart"
// Needs a current GL context for its whole life; entries returned are valid until the next Add.
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/GlTexture.h"
#include "platform/SpriteImage.h"

struct stbrp_context;
struct stbrp_node;
struct stbrp_rect;

namespace platform {

class SpriteRegistry {
public:
    struct Entry {
        glm::ivec4 pixels;              // x, y, width, height in the atlas
        glm::vec4 uv;                   // min u, min v, max u, max v (inset half a texel)
        glm::vec4 border{0};            // left, bottom, right, top: the 9-slice margins in pixels
        bool bordersFitHeight = false;  // margins scale so top and bottom meet (a pill)
        // How far in from every edge, in sprite pixels, each texel is fully opaque (a 9-sliced
        // picture's within its margins, so at any size); below 0 when something inside shows
        // through, or the picture is drawn on the GPU.
        float opaqueInset = -1.0f;
        glm::vec2 size() const { return glm::vec2(pixels.z, pixels.w); }
        bool sliced() const { return border != glm::vec4(0.0f); }
    };

    explicit SpriteRegistry(int atlasSize = 1024, int largestSize = 4096);
    ~SpriteRegistry();
    SpriteRegistry(const SpriteRegistry&) = delete;
    SpriteRegistry& operator=(const SpriteRegistry&) = delete;

    void AddBuiltIns();
    // Adds or replaces a picture; false when the atlas is full.
    bool Add(const std::string& name, const SpriteImage& image, glm::vec4 border = glm::vec4(0),
             bool bordersFitHeight = false);
    // Reserves (or reuses, when the size matches) a region for a picture drawn on the GPU.
    const Entry* Reserve(const std::string& name, int width, int height);
    // By exact name, else by the name in any letter case ("circle" finds "Circle").
    const Entry* Find(const std::string& name) const;
    // Whether the name was looked up and not found before (to warn once per name).
    bool FirstMiss(const std::string& name);

    const GlTexture& atlas() const { return atlas_; }
    std::size_t count() const { return entries_.size(); }

private:
    bool place(int width, int height, glm::ivec2& at);
    bool pack(int width, int height, glm::ivec2& at);
    // Makes the atlas larger by the fewest steps that hold every picture and a new one of this
    // size (placed at `at`), packing them afresh: a picture's place and uv
    // change, its name and size stay.
    bool grow(int width, int height, glm::ivec2& at);
    glm::ivec2 grown(glm::ivec2 size) const;
    void moveInto(glm::ivec2 size, const std::vector<Entry*>& entries,
                  const std::vector<stbrp_rect>& places);
    glm::vec4 uvOf(glm::ivec4 pixels) const;
    static float opaqueInsetOf(const SpriteImage& image, glm::vec4 border);
    void resetPacker();
    static std::string fold(const std::string& name);

    glm::ivec2 size_;
    int largest_;
    GlTexture atlas_;
    std::unique_ptr<stbrp_context> packer_;
    std::vector<stbrp_node> nodes_;
    std::unordered_map<std::string, Entry> entries_;
    std::unordered_map<std::string, std::string> folded_;  // lower-case name to name
    std::unordered_set<std::string> missed_;
};

}  // namespace platform
