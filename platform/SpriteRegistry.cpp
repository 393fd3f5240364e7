/*
 * Keeps named pictures in one atlas texture, with a rectangle packer choosing their places. Add
 * reserves a place, uploads the pixels and records how the picture may be sliced; Reserve alone
 * gives a place whose content comes from elsewhere. When the packer finds no room, grow packs all
 * entries into a larger atlas and moveInto copies them there, which changes their pixels and uv in
 * place. A uv copied out of an entry is therefore stale after a later Add or Reserve that grows
 * the atlas. The GL context must be current wherever the atlas is created, written or grown.
 */
#include "platform/SpriteRegistry.h"

#include <stb_rect_pack.h>

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "platform/SpritePainter.h"

namespace platform {

SpriteRegistry::SpriteRegistry(int atlasSize, int largestSize)
    : size_(atlasSize, atlasSize),
      largest_(std::max(atlasSize, largestSize)),
      atlas_(atlasSize, atlasSize, GlTexture::Format::RGBA8),
      packer_(std::make_unique<stbrp_context>()) {
    resetPacker();
}

void SpriteRegistry::resetPacker() {
    // One node per column lets stb_rect_pack work with exact widths. The packer keeps pointers
    // into nodes_, so the vector must not be resized while the packer is in use.
    nodes_.assign(static_cast<std::size_t>(size_.x), stbrp_node{});
    stbrp_init_target(packer_.get(), size_.x, size_.y, nodes_.data(),
                      static_cast<int>(nodes_.size()));
}

// Deleting the packer needs the full stbrp_context type, which is included here.
SpriteRegistry::~SpriteRegistry() = default;

void SpriteRegistry::AddBuiltIns() {
    // The borders equal the corner radii of the shapes below, so the curves stay inside the
    // unstretched corners.
    const glm::vec4 corners32{32.0f}, corners12{12.0f};
    Add("White", SpritePainter::Solid(8));
    Add("RoundedRect", SpritePainter::RoundedRect(96, 96, 32.0f), corners32);
    Add("RoundedRectSmall", SpritePainter::RoundedRect(40, 40, 12.0f), corners12);
    Add("RoundedRectOutline", SpritePainter::RoundedRect(96, 96, 32.0f, 6.0f), corners32);
    Add("Pill", SpritePainter::RoundedRect(130, 64, 32.0f), glm::vec4(32.0f), true);
    Add("Circle", SpritePainter::Circle(128));
    Add("Ring", SpritePainter::Circle(128, 10.0f));
    Add("SoftCircle", SpritePainter::SoftCircle(128));
    Add("Triangle",
        SpritePainter::Polygon(96, 96, {{0.02f, 0.05f}, {0.98f, 0.05f}, {0.5f, 0.95f}}));
    Add("Diamond", SpritePainter::Polygon(
                       96, 96, {{0.5f, 0.02f}, {0.98f, 0.5f}, {0.5f, 0.98f}, {0.02f, 0.5f}}));
    Add("Star", SpritePainter::Star(128));
    Add("Heart", SpritePainter::Heart(128));
}

// Tries the current layout only; at is left untouched on failure.
bool SpriteRegistry::pack(int width, int height, glm::ivec2& at) {
    stbrp_rect r{};
    r.w = width;
    r.h = height;
    if (!stbrp_pack_rects(packer_.get(), &r, 1) || !r.was_packed) return false;
    at = {r.x, r.y};
    return true;
}

// Pictures touch without a gap: their uvs stop half a texel inside, so filtering never reaches a
// neighbour.
bool SpriteRegistry::place(int width, int height, glm::ivec2& at) {
    return pack(width, height, at) || grow(width, height, at);
}

// A 512 by 512 atlas with a limit of 2048 becomes 512 by 544, then 576, up to 2048 high, and only
// then 640 wide. A size at the limit both ways comes back unchanged, which callers take as the
// end.
glm::ivec2 SpriteRegistry::grown(glm::ivec2 size) const {
    // Taller by a sixteenth of the width at a time, wider once at the tallest: every texel is
    // memory the driver keeps, and a start's pictures fill the atlas they are given.
    if (size.y < largest_)
        size.y = std::min(size.y + std::max(size.x / 16, 1), largest_);
    else
        size.x = std::min(size.x + std::max(size.y / 16, 1), largest_);
    return size;
}

bool SpriteRegistry::grow(int width, int height, glm::ivec2& at) {
    for (glm::ivec2 bigger = grown(size_); bigger != size_; bigger = grown(bigger)) {
        // Every picture is packed afresh, largest first, so no room is lost to the old layout.
        auto packer = std::make_unique<stbrp_context>();
        std::vector<stbrp_node> nodes(static_cast<std::size_t>(bigger.x));
        stbrp_init_target(packer.get(), bigger.x, bigger.y, nodes.data(),
                          static_cast<int>(nodes.size()));
        std::vector<stbrp_rect> rects;
        std::vector<Entry*> moved;
        for (auto& [name, e] : entries_) {
            // Only current entries are packed, so places given up by replaced pictures are won
            // back here.
            rects.push_back(stbrp_rect{0, e.pixels.z, e.pixels.w, 0, 0, 0});
            moved.push_back(&e);
        }
        rects.push_back(stbrp_rect{0, width, height, 0, 0, 0});
        if (!stbrp_pack_rects(packer.get(), rects.data(), static_cast<int>(rects.size()))) {
            // Needed to end the loop: its condition compares with size_, and at the limit bigger
            // would stay the same for good.
            if (grown(bigger) == bigger) break;  // as large as it may be
            continue;
        }
        // The packer restores the order of its input, so the last rectangle is the new picture and
        // the others still match moved by index.
        at = {rects.back().x, rects.back().y};
        rects.pop_back();
        moveInto(bigger, moved, rects);
        // Swapping the pointer and the vector leaves the context and its nodes at their addresses.
        // The context points into itself and into the nodes, so copying it would leave those
        // pointers on the old ones.
        packer_.swap(packer);
        nodes_.swap(nodes);
        return true;
    }
    return false;
}

void SpriteRegistry::moveInto(glm::ivec2 size, const std::vector<Entry*>& entries,
                              const std::vector<stbrp_rect>& places) {
    GlTexture atlas(size.x, size.y, GlTexture::Format::RGBA8);
    // Each picture is copied on the GPU (snapshots exist only there).
    GLuint fbos[2];
    glGenFramebuffers(2, fbos);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbos[0]);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, atlas_.id(),
                           0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbos[1]);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, atlas.id(), 0);
    // The scissor would clip the blits. It stays off afterwards, and framebuffer 0 stays bound, so
    // later drawing must set the state it needs.
    glDisable(GL_SCISSOR_TEST);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        glm::ivec4& p = entries[i]->pixels;
        const glm::ivec2 to(places[i].x, places[i].y);
        glBlitFramebuffer(p.x, p.y, p.x + p.z, p.y + p.w, to.x, to.y, to.x + p.z, to.y + p.w,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
        p.x = to.x;
        p.y = to.y;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(2, fbos);
    // Replaced only after the last blit, as the old atlas is the source of the copies.
    atlas_ = std::move(atlas);
    size_ = size;
    // Even a picture that kept its place needs a new uv, because uvOf divides by the new size_.
    for (Entry* e : entries) e->uv = uvOf(e->pixels);
}

glm::vec4 SpriteRegistry::uvOf(glm::ivec4 pixels) const {
    const glm::vec2 s(size_);
    // A picture 8 wide at x = 0 in an atlas 512 wide spans 0.5 / 512 to 7.5 / 512.
    return {(pixels.x + 0.5f) / s.x, (pixels.y + 0.5f) / s.y, (pixels.x + pixels.z - 0.5f) / s.x,
            (pixels.y + pixels.w - 0.5f) / s.y};
}

const SpriteRegistry::Entry* SpriteRegistry::Reserve(const std::string& name, int width,
                                                     int height) {
    auto it = entries_.find(name);
    if (it != entries_.end() && it->second.pixels.z == width && it->second.pixels.w == height) {
        // The same size keeps its place and uv, but the content is about to change, so what was
        // known of its opaque part no longer holds.
        it->second.opaqueInset = -1.0f;
        return &it->second;
    }
    glm::ivec2 at;
    if (!place(width, height, at)) {
        engine::Log::error("the sprite atlas is full: no room for '" + name + "'");
        return nullptr;
    }
    Entry e;
    e.pixels = {at.x, at.y, width, height};
    e.uv = uvOf(e.pixels);
    // Names that differ only in case share one folded key, and the one placed last takes it.
    folded_[fold(name)] = name;
    return &(entries_[name] = e);
}

bool SpriteRegistry::Add(const std::string& name, const SpriteImage& image, glm::vec4 border,
                         bool bordersFitHeight) {
    const auto old = entries_.find(name);
    if (old != entries_.end() &&
        (old->second.pixels.z != image.width || old->second.pixels.w != image.height))
        entries_.erase(old);  // a new size needs a new place; the old one stays unused
    // Clears opaqueInset, or makes a whole new entry, so the border and inset are set after it.
    const Entry* e = Reserve(name, image.width, image.height);
    if (!e) return false;
    atlas_.Update(e->pixels.x, e->pixels.y, image.width, image.height, image.rgba.data());
    entries_[name].border = border;
    entries_[name].bordersFitHeight = bordersFitHeight;
    entries_[name].opaqueInset = opaqueInsetOf(image, border);
    // Lets FirstMiss answer true again should this name go missing later.
    missed_.erase(name);
    return true;
}

float SpriteRegistry::opaqueInsetOf(const SpriteImage& image, glm::vec4 border) {
    // Past the nearest edge of every texel that shows something through.
    int inset = 0;
    // The 96 by 96 RoundedRect with radius 32 gives 10: the texel at (9, 9) is still clear, the
    // one at (10, 10) is opaque.
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3] < 255)
                inset = std::max(inset,
                                 1 + std::min({x, y, image.width - 1 - x, image.height - 1 - y}));
    const bool sliced = border != glm::vec4(0.0f);
    // The inset must leave an opaque middle within the smallest border, or within half the shorter
    // side when unsliced. RoundedRectOutline is clear at its centre, so its inset of 48 exceeds 32
    // and gives -1.
    const float room = sliced ? std::min({border.x, border.y, border.z, border.w})
                              : static_cast<float>(std::min(image.width, image.height)) / 2.0f;
    return static_cast<float>(inset) < room ? static_cast<float>(inset) : -1.0f;
}

std::string SpriteRegistry::fold(const std::string& name) {
    std::string folded = name;
    // The cast matters: std::tolower is undefined for the negative values a plain char can hold.
    for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return folded;
}

const SpriteRegistry::Entry* SpriteRegistry::Find(const std::string& name) const {
    auto it = entries_.find(name);
    if (it != entries_.end()) return &it->second;
    // The exact spelling was tried first, so names differing only in case can still be told apart.
    auto folded = folded_.find(fold(name));
    if (folded == folded_.end()) return nullptr;
    // Looked up again because Add may erase an entry and then find no room, which leaves a folded
    // name without one.
    it = entries_.find(folded->second);
    return it == entries_.end() ? nullptr : &it->second;
}

bool SpriteRegistry::FirstMiss(const std::string& name) {
    // True only the first time a name is passed, until Add clears it, so a caller can report a
    // missing sprite once.
    return missed_.insert(name).second;
}

}  // namespace platform
