#pragma once
// UiRenderer: draws the world's root canvases over the 3D view, in the order pointer hits see
// them (sorting order, then creation; inside a canvas parents first, later siblings on top):
// images (sprite, colour, fills, 9-sliced rounded panels, preserved aspect), texts and canvas-group
// opacity, clipped to the rects of the RectMasks above them, batched into one draw unless an image
// shows a camera's render texture or the clip changes.
// A frame is Prepare, which lays the interface out and tells where it differs from last frame's
// (the triangles drawn differently, images of render textures always), then Draw inside the
// frame's damage.
// Needs a current GL context for its whole life; keeps nothing from the world between frames (the
// list of a world's canvases is kept with that world).
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Rect.h"
#include "engine/ui/UiAffine.h"
#include "platform/DamageRegion.h"
#include "platform/DrawCounters.h"
#include "platform/FontLibrary.h"
#include "platform/GlProgram.h"
#include "platform/GlVertexStream.h"
#include "platform/GlyphAtlas.h"
#include "platform/ScreenView.h"
#include "platform/SpriteRegistry.h"
#include "platform/TextMesher.h"
#include "platform/TriangleHistory.h"
#include "platform/UiBatch.h"
#include "platform/UiGeometry.h"

namespace engine {
class Canvas;
class Graphic;
class Image;
class Text;
class Transform;
class World;
}  // namespace engine

namespace platform {

class SceneRenderer;

class UiRenderer {
public:
    explicit UiRenderer(bool gles);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    bool Init(std::string& error);
    // Lays out this frame's interface and adds to `damage` (over the frame) where it changed.
    void Prepare(engine::World& world, const ScreenView& view, const SceneRenderer& scene,
                 DamageRegion& damage);
    // Draws the prepared interface inside `damage`.
    void Draw(const ScreenView& view, const DamageRegion& damage, DrawCounters& counters);

    // After Prepare: pixels of the frame the interface paints fully opaque, so nothing drawn
    // under them shows (each at least kLeastCover pixels across).
    const std::vector<glm::ivec4>& covers() const { return covers_; }
    static constexpr int kLeastCover = 16;

    SpriteRegistry& sprites() { return *sprites_; }
    FontLibrary& fonts() { return fonts_; }

private:
    struct Visit {
        engine::UiAffine world;
        const engine::Rect* parentRect;
        float alpha;
        std::optional<engine::Rect> clip;  // UI world space; none: unclipped
    };
    std::vector<engine::Canvas*> rootCanvasesInOrder(engine::World& world);
    void visitCanvas(engine::Canvas& canvas);
    void visit(engine::Transform& t, const Visit& parent);
    void drawImage(const engine::Image& image, const engine::Rect& rect, const glm::mat3& toWorld,
                   float alpha, const std::optional<engine::Rect>& clip);
    void drawText(const engine::Text& text, const engine::Rect& rect, const engine::UiAffine& world,
                  float alpha, const std::optional<engine::Rect>& clip);
    // Adds the pixels an opaque sprite drawn in `rect` (local, placed by `toWorld`) hides.
    void addCover(const SpriteRegistry::Entry& sprite, const engine::Rect& rect,
                  const glm::mat3& toWorld, const std::optional<engine::Rect>& clip);
    void addDamage(const ScreenView& view, bool laidOutAfresh, DamageRegion& damage);
    // The draws of this frame inside the damage: for each of its parts and each range, the
    // triangles that reach it.
    void cull(const ScreenView& view, const DamageRegion& damage);
    struct CulledDraw {
        std::size_t first, count;  // in culled_
        GLuint extra;
        glm::ivec4 scissor;
    };

    bool gles_;
    GlProgram program_, extraProgram_;  // without and with the extra texture
    std::unique_ptr<GlVertexStream> stream_;
    std::unique_ptr<SpriteRegistry> sprites_;
    FontLibrary fonts_;
    std::unique_ptr<GlyphAtlas> glyphs_;
    std::unique_ptr<TextMesher> mesher_;
    UiBatch batch_;
    UiGeometry scratch_;
    glm::vec2 screen_{1.0f};  // the game's screen this frame
    TriangleHistory<QuadVertex> history_;
    std::vector<TriangleHistory<QuadVertex>::Run> runs_;
    std::vector<UiBatch::Range> lastRanges_;
    std::vector<glm::ivec4> boxes_;  // each triangle's pixels
    std::vector<std::uint32_t> culled_;
    std::vector<CulledDraw> draws_;
    std::vector<glm::ivec4> covers_;
    const SceneRenderer* scene_ = nullptr;  // during Prepare only
    const ScreenView* view_ = nullptr;      // during Prepare only
    float pixelScale_ = 1.0f;               // during Prepare only
};

}  // namespace platform
