#pragma once
// UiRenderer: draws the world's root canvases over the 3D view, in the order pointer hits see
// them (sorting order, then creation; inside a canvas parents first, later siblings on top):
// images (sprite, colour, fills, 9-sliced rounded panels, preserved aspect), texts and canvas-group
// opacity, clipped to the rects of the RectMasks above them, batched into one draw unless an image
// shows a camera's render texture or the clip changes.
// Needs a current GL context for its whole life; keeps nothing from the world between frames (the
// list of a world's canvases is kept with that world).
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Rect.h"
#include "engine/ui/UiAffine.h"
#include "platform/DrawCounters.h"
#include "platform/FontLibrary.h"
#include "platform/GlProgram.h"
#include "platform/GlVertexStream.h"
#include "platform/GlyphAtlas.h"
#include "platform/ScreenView.h"
#include "platform/SpriteRegistry.h"
#include "platform/TextMesher.h"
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
    void Draw(engine::World& world, const ScreenView& view, const SceneRenderer& scene,
              DrawCounters& counters);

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

    bool gles_;
    GlProgram program_;
    std::unique_ptr<GlVertexStream> stream_;
    std::unique_ptr<SpriteRegistry> sprites_;
    FontLibrary fonts_;
    std::unique_ptr<GlyphAtlas> glyphs_;
    std::unique_ptr<TextMesher> mesher_;
    UiBatch batch_;
    UiGeometry scratch_;
    const SceneRenderer* scene_ = nullptr;  // during Draw only
    float pixelScale_ = 1.0f;               // during Draw only
};

}  // namespace platform
