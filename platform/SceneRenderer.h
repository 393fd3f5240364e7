#pragma once
// SceneRenderer: draws the world's cameras in depth order: the batched meshes lit by the scene's
// light, blob shadows, blended meshes, replacement normals passes into render textures (published
// as named global textures) and the outline effect. Also draws sprite snapshots of models.
// Targets keep their pictures between frames, so each pass redraws only its damage: the pixels
// its moving renderers and changed shadows touch now or touched last frame (all of it when the
// view or anything else it depends on changed). Passes into the frame redraw the frame's damage,
// which also holds what the interface over them changes.
// A frame is Prepare then Draw, with the world unchanged between them. Needs a current GL context
// for its whole life; keeps no pointer into the world between frames (render textures are
// tracked through weak pointers).
#include <algorithm>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/DamageRegion.h"
#include "platform/DrawCounters.h"
#include "platform/FullScreenTriangle.h"
#include "platform/GlCapabilities.h"
#include "platform/GlProgram.h"
#include "platform/GlRenderTarget.h"
#include "platform/GlVertexStream.h"
#include "platform/PassDamage.h"
#include "platform/SceneBackdrop.h"
#include "platform/SceneBatch.h"
#include "platform/SceneLighting.h"
#include "platform/ScreenView.h"
#include "platform/TriangleHistory.h"

namespace engine {
class Camera;
class SpriteSnapshot;
struct RenderTexture;
class World;
}  // namespace engine

namespace platform {

class SceneRenderer {
public:
    // A texture a camera published this frame under a name.
    struct GlobalTexture {
        GLuint color = 0, depth = 0;
        glm::vec2 nearFar{0.3f, 1000.0f};
        bool orthographic = false;
    };

    SceneRenderer(bool gles, const GlCapabilities& caps);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool Init(std::string& error);
    // Gathers this frame's passes, and adds to `frameDamage` (over the whole frame) what the
    // passes into the frame change of it.
    void Prepare(engine::World& world, const ScreenView& view, DamageRegion& frameDamage);
    // Whether the first prepared pass into the frame paints all of the view afresh (so what the
    // frame held there before does not show).
    bool CoversView() const;
    // Draws the prepared passes: those into the frame inside `frameDamage` but for `covers`
    // (pixels the interface paints opaquely over them), the others inside their own damage.
    void Draw(const DamageRegion& frameDamage, const std::vector<glm::ivec4>& covers,
              DrawCounters& counters);
    // Draws a snapshot's parts to fill `target`, on a clear background.
    void DrawSnapshot(const engine::SpriteSnapshot& snapshot, const SceneLighting& lighting,
                      GlRenderTarget& target, DrawCounters& counters);

    const GlobalTexture* Global(const std::string& name) const;
    // The colour texture last drawn into a render texture, or 0.
    GLuint TextureOf(const engine::RenderTexture* texture) const;
    // The same for the live render texture with this name (an Image may show it by name), or 0.
    GLuint TextureNamed(const std::string& name) const;

private:
    struct Pass {
        glm::mat4 viewProj;
        glm::mat3 viewRotation;
        glm::vec2 nearFar;
        bool orthographic;
        glm::ivec4 viewport;
        glm::ivec4 scissor;  // inside the framebuffer: what of the viewport is drawn
        GLuint framebuffer;
        float pixelScale;
        bool world = true;        // the world's renderers (false: a snapshot's own batch)
        bool withSettled = true;  // the world's still renderers (not over a backdrop's copy)
        bool withMoving = true;   // the rest (not in a backdrop)
        // Where each moving renderer may draw (MovingGeometry::boxes() order); null: anywhere.
        const std::vector<glm::ivec4>* movingRects = nullptr;
    };
    struct OutlineLook {
        glm::vec4 color{0.10f, 0.08f, 0.12f, 1.0f};
        float thickness = 1.5f;
        glm::vec2 sensitivity{1.0f, 1.0f};  // depth, normals
        // How far from a pixel its edge is looked for, in pixels of a pass at this scale.
        float reach(float pixelScale) const { return std::max(thickness * pixelScale, 0.5f); }
    };
    struct Target {
        std::weak_ptr<engine::RenderTexture> owner;
        std::unique_ptr<GlRenderTarget> target;
    };
    // A camera's pass of this frame, from Prepare to Draw.
    struct Planned {
        Pass pass;
        engine::Camera* camera = nullptr;
        GlRenderTarget* target = nullptr;  // null: the frame
        bool normals = false;
        glm::vec4 clearColor{0.0f};
        std::optional<OutlineLook> outline;
        std::string normalsName;
        bool fromBackdrop = false;          // it starts from a copy of the still scenery...
        SceneBackdrop* backdrop = nullptr;  // ...this one (null: it clears and draws it all)
        SceneBackdrop::Key backdropKey;
        DamageRegion damage;                          // of a pass into a render texture
        std::optional<GlobalTexture> outlineNormals;  // what its outline reads, found as it draws
    };

    using Covers = std::span<const glm::ivec4>;  // pixels nothing of the pass must be drawn in

    // The pass of a camera, or none when its render texture cannot be drawn into; `fresh` tells
    // whether its target lost what it held.
    std::optional<Planned> plan(engine::Camera& camera, bool& fresh);
    // Plans the pass of the camera at `index` in the frame and works out its damage.
    void prepareCamera(std::size_t index, engine::Camera& camera, DamageRegion& frameDamage);
    SceneBackdrop::Key backdropKeyOf(const Planned& planned) const;
    PassDamage::Key damageKeyOf(const Planned& planned) const;
    // Draws the pass inside its scissor, from its backdrop unless that is `backdropCopied` there,
    // and nothing under `covers`.
    void drawPlanned(Planned& planned, bool backdropCopied, Covers covers, DrawCounters& counters);
    // Copies the backdrop's colour and depth into the pass's viewport, inside its scissor, with a
    // shader (where the context cannot copy images).
    void copyBackdrop(const SceneBackdrop& backdrop, const Pass& pass, DrawCounters& counters);
    // Copies the backdrop's colour and depth under the damage into the pass's viewport as they
    // are: no shader touches the pixels.
    void copyBackdropImages(const Planned& planned, const DamageRegion& damage) const;
    // Draws the still scenery into the pass's backdrop; false when it has no target.
    bool renderBackdrop(const Planned& planned, DrawCounters& counters);
    void publish(const Planned& planned);
    // Makes the covers inside the pass's scissor the nearest depth, which nothing after passes.
    void drawCovers(const Pass& pass, Covers covers, DrawCounters& counters);
    void drawColours(const Pass& pass, DrawCounters& counters);
    // The moving renderers' opaque or blended triangles with one of the moving programs, but
    // those of renderers that cannot reach the pass's scissor.
    void drawMoving(GlProgram& program, const Pass& pass, bool blended, DrawCounters& counters);
    void drawNormals(const Pass& pass, DrawCounters& counters);
    // The normals an outline reads: those published under `normalsName`, else the pass's own,
    // drawn now for all of its view; none when they cannot be drawn.
    std::optional<GlobalTexture> outlineNormals(const std::string& normalsName, const Pass& pass,
                                                DrawCounters& counters);
    void drawOutlinePass(const OutlineLook& look, const GlobalTexture& source, const Pass& pass,
                         DrawCounters& counters);
    void bindPass(const Pass& pass) const;
    GlRenderTarget* targetFor(const std::shared_ptr<engine::RenderTexture>& texture,
                              glm::ivec2 viewSize, float pixelScale, bool& fresh);
    void uploadBatch();
    void uploadSettled();
    void uploadMoving();

    bool gles_;
    GlCapabilities caps_;
    GlProgram lit_, normals_, shadow_, outline_, movingLit_, movingNormals_, copy_, cover_;
    std::unique_ptr<GlVertexStream> sceneStream_, settledStream_, shadowStream_, movingStream_;
    struct Uploaded {
        std::uint64_t generation = 0, indices = 0;
    } settledUploaded_, movingUploaded_;
    GLuint objectTable_ = 0;   // the moving renderers' transforms, colours and flags
    GLuint exactSampler_ = 0;  // no filtering: what the outline reads its neighbours with
    int objectTableRows_ = 0;
    FullScreenTriangle fullScreen_;
    SceneBatch batch_;
    SceneLighting lighting_;
    GlRenderTarget outlineNormals_;  // for outlines whose normals no camera published
    std::unordered_map<const engine::RenderTexture*, Target> targets_;
    std::unordered_map<std::string, GlobalTexture> globals_;
    std::vector<std::unique_ptr<SceneBackdrop>> backdrops_;  // by the pass's place in the frame
    std::vector<PassDamage> damages_;                        // the same
    std::vector<Planned> planned_;
    ScreenView view_;
    TriangleHistory<QuadVertex> shadowHistory_;
    std::vector<PassDamage::Triangle> changedShadows_;
};

}  // namespace platform
