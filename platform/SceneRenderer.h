#pragma once
// SceneRenderer: draws the world's cameras in depth order: the batched meshes lit by the scene's
// light, blob shadows, blended meshes, replacement normals passes into render textures (published
// as named global textures) and the outline effect. Also draws sprite snapshots of models.
// Needs a current GL context for its whole life; keeps no pointer into the world between frames
// (render textures are tracked through weak pointers).
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/DrawCounters.h"
#include "platform/GlProgram.h"
#include "platform/GlRenderTarget.h"
#include "platform/GlVertexStream.h"
#include "platform/SceneBackdrop.h"
#include "platform/SceneBatch.h"
#include "platform/SceneLighting.h"
#include "platform/ScreenView.h"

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

    SceneRenderer(bool gles, bool canDrawFloat);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool Init(std::string& error);
    void Draw(engine::World& world, const ScreenView& view, DrawCounters& counters);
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
        GLuint framebuffer;
        float pixelScale;
        bool world = true;        // the world's renderers (false: a snapshot's own batch)
        bool withSettled = true;  // the world's still renderers (not over a backdrop's copy)
        bool withMoving = true;   // the rest (not in a backdrop)
    };
    struct OutlineLook {
        glm::vec4 color{0.10f, 0.08f, 0.12f, 1.0f};
        float thickness = 1.5f;
        glm::vec2 sensitivity{1.0f, 1.0f};  // depth, normals
    };
    struct Target {
        std::weak_ptr<engine::RenderTexture> owner;
        std::unique_ptr<GlRenderTarget> target;
    };

    void drawCamera(engine::Camera& camera, const ScreenView& view, DrawCounters& counters);
    // Starts a pass that clears to `clearColor` from the copy of its backdrop (drawn afresh when
    // the view or the scenery changed); false when it cannot, and the pass clears and draws it all.
    bool startFromBackdrop(const Pass& pass, GlRenderTarget::Layout layout,
                           const glm::vec4& clearColor, bool normals, DrawCounters& counters);
    void drawColours(const Pass& pass, DrawCounters& counters);
    // The moving renderers' triangles [first, first + count) with one of the moving programs.
    void drawMoving(GlProgram& program, std::size_t first, std::size_t count,
                    DrawCounters& counters);
    void drawNormals(const Pass& pass, DrawCounters& counters);
    // With no published normals under `normalsName`, draws them for this view first.
    void drawOutline(const OutlineLook& look, const std::string& normalsName, const Pass& pass,
                     DrawCounters& counters);
    void drawOutlinePass(const OutlineLook& look, const GlobalTexture& source, const Pass& pass,
                         DrawCounters& counters);
    void bindPass(const Pass& pass) const;
    GlRenderTarget* targetFor(const std::shared_ptr<engine::RenderTexture>& texture,
                              glm::ivec2 viewSize, float pixelScale);
    void uploadBatch();
    void uploadSettled();
    void uploadMoving();

    bool gles_;
    bool canDrawFloat_;
    GlProgram lit_, normals_, shadow_, outline_, movingLit_, movingNormals_;
    std::unique_ptr<GlVertexStream> sceneStream_, settledStream_, shadowStream_, movingStream_;
    struct Uploaded {
        std::uint64_t generation = 0, indices = 0;
    } settledUploaded_, movingUploaded_;
    GLuint objectTable_ = 0;  // the moving renderers' transforms, colours and flags
    int objectTableRows_ = 0;
    GLuint emptyVao_ = 0;
    SceneBatch batch_;
    SceneLighting lighting_;
    GlRenderTarget outlineNormals_;  // for outlines whose normals no camera published
    std::unordered_map<const engine::RenderTexture*, Target> targets_;
    std::unordered_map<std::string, GlobalTexture> globals_;
    std::vector<std::unique_ptr<SceneBackdrop>> backdrops_;  // by the pass's place in the frame
    std::size_t passIndex_ = 0;
};

}  // namespace platform
