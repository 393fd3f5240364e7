/*
 * Draws a world's cameras with OpenGL, repainting the damaged parts of their passes. Prepare
 * gathers and uploads the geometry, plans the passes and works out their damage; Draw runs the
 * plans in camera order, so a texture one pass publishes can be read by later ones. Passes that
 * clear to a solid colour start from a kept picture of the still scenery. Init must succeed first,
 * and each Draw uses up the plans of the Prepare before it. DrawSnapshot overwrites the shared
 * batch and lighting, so it must not run between the two.
 */
#include "platform/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/OutlineEffect.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/SpriteSnapshot.h"
#include "platform/PixelRect.h"
#include "platform/ShaderSources.h"

namespace platform {

namespace {

// Shared by the snapshot and settled streams, which lit_ and normals_ both draw from. The byte
// attributes are normalised, so 255 reaches the shader as 1.0.
std::unique_ptr<GlVertexStream> sceneStream() {
    return std::make_unique<GlVertexStream>(
        sizeof(SceneVertex), std::initializer_list<VertexAttribute>{
                                 {0, 3, GL_FLOAT, false, offsetof(SceneVertex, position)},
                                 {1, 3, GL_FLOAT, false, offsetof(SceneVertex, normal)},
                                 {2, 4, GL_UNSIGNED_BYTE, true, offsetof(SceneVertex, color)},
                                 {3, 4, GL_UNSIGNED_BYTE, true, offsetof(SceneVertex, flags)}});
}

// Location 3 holds one float, the vertex's object, where the scene layout has four flag bytes, so
// the moving geometry needs programs of its own.
std::unique_ptr<GlVertexStream> movingStream() {
    return std::make_unique<GlVertexStream>(
        sizeof(ObjectVertex), std::initializer_list<VertexAttribute>{
                                  {0, 3, GL_FLOAT, false, offsetof(ObjectVertex, position)},
                                  {1, 3, GL_FLOAT, false, offsetof(ObjectVertex, normal)},
                                  {2, 4, GL_UNSIGNED_BYTE, true, offsetof(ObjectVertex, color)},
                                  {3, 1, GL_FLOAT, false, offsetof(ObjectVertex, object)}});
}

// The texture unit the moving programs read their object table from (the others use 0 to 2).
constexpr GLint kObjectTableUnit = 3;

std::unique_ptr<GlVertexStream> quadStream() {
    return std::make_unique<GlVertexStream>(
        sizeof(QuadVertex), std::initializer_list<VertexAttribute>{
                                {0, 3, GL_FLOAT, false, offsetof(QuadVertex, position)},
                                {1, 2, GL_FLOAT, false, offsetof(QuadVertex, uv)},
                                {2, 4, GL_UNSIGNED_BYTE, true, offsetof(QuadVertex, color)},
                                {3, 4, GL_UNSIGNED_BYTE, true, offsetof(QuadVertex, params)}});
}

// The active, enabled cameras; lower depth first, creation order among equals.
std::vector<engine::Camera*> camerasInOrder(engine::World& world) {
    std::vector<engine::Camera*> cameras;
    for (engine::Camera* c : engine::RenderRegistry::Of(world).cameras())
        if (c->isActiveAndEnabled()) cameras.push_back(c);
    std::stable_sort(
        cameras.begin(), cameras.end(),
        [](const engine::Camera* a, const engine::Camera* b) { return a->depth < b->depth; });
    return cameras;
}

// The first outline effect on the camera's object.
const engine::OutlineEffect* outlineOf(const engine::Camera& camera) {
    // A disabled effect is returned too, and hides a second one on the same object; plan checks
    // enabled() afterwards.
    for (const engine::OutlineEffect* outline :
         engine::RenderRegistry::Of(camera.world()).outlines())
        if (&outline->gameObject() == &camera.gameObject()) return outline;
    return nullptr;
}

glm::mat3 viewRotationOf(const glm::mat4& view) {
    // The upper 3x3 part drops the translation, leaving what turns world directions into view
    // directions.
    return glm::mat3(view);
}

}  // namespace

SceneRenderer::SceneRenderer(bool gles, const GlCapabilities& caps) : gles_(gles), caps_(caps) {}

// The GL context must still be current here, as the deletes act on whichever context is.
SceneRenderer::~SceneRenderer() {
    if (objectTable_) glDeleteTextures(1, &objectTable_);
    if (exactSampler_) glDeleteSamplers(1, &exactSampler_);
}

// Stops at the first program that fails to build, before any stream exists, so nothing may be
// drawn after a false return.
bool SceneRenderer::Init(std::string& error) {
    if (!lit_.Build(ShaderSources::Lit(), gles_, error) ||
        !normals_.Build(ShaderSources::Normals(), gles_, error) ||
        !shadow_.Build(ShaderSources::BlobShadow(), gles_, error) ||
        !outline_.Build(ShaderSources::Outline(), gles_, error) ||
        !movingLit_.Build(ShaderSources::MovingLit(), gles_, error) ||
        !movingNormals_.Build(ShaderSources::MovingNormals(), gles_, error) ||
        !copy_.Build(ShaderSources::Copy(), gles_, error) ||
        !cover_.Build(ShaderSources::Cover(), gles_, error))
        return false;
    sceneStream_ = sceneStream();
    settledStream_ = sceneStream();
    movingStream_ = movingStream();
    // While bound to a unit, a sampler overrides the texture's own filtering there. The outline
    // pass uses this one to read single texels, with reads past the border clamped to the edge.
    glGenSamplers(1, &exactSampler_);
    glSamplerParameteri(exactSampler_, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glSamplerParameteri(exactSampler_, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glSamplerParameteri(exactSampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(exactSampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenTextures(1, &objectTable_);
    glBindTexture(GL_TEXTURE_2D, objectTable_);
    // The default minifying filter expects mipmaps; without this, a texture that has level 0 alone
    // would be incomplete and could not be read.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    shadowStream_ = quadStream();
    fullScreen_.Init();
    return true;
}

// The world Build leaves vertices() and indices() empty, so after it the scene stream gets an
// empty upload; only a snapshot fills that stream. The shadows are the part a world frame needs
// from here.
void SceneRenderer::uploadBatch() {
    sceneStream_->Upload(batch_.vertices(), batch_.indices());
    shadowStream_->Upload(batch_.shadowVertices(), batch_.shadowIndices());
}

void SceneRenderer::uploadSettled() {
    SettledGeometry& settled = batch_.settled();
    // A new generation forces both writes. Otherwise just the pending vertices go up, placed from
    // pendingFirst() on, and the indices follow when their revision has moved, so a scene at rest
    // uploads nothing.
    const bool afresh = settled.generation() != settledUploaded_.generation;
    if (afresh || !settled.pending().empty())
        settledStream_->WriteVertices(settled.pending(), settled.pendingFirst());
    // Comes after the write above, which still reads the pending vertices.
    settled.TakePending();
    if (afresh || settled.indicesRevision() != settledUploaded_.indices)
        settledStream_->UploadIndices(settled.indices());
    settledUploaded_ = {settled.generation(), settled.indicesRevision()};
}

void SceneRenderer::uploadMoving() {
    MovingGeometry& moving = batch_.moving();
    // The same scheme as uploadSettled: a new generation sends both, else the pending vertices and
    // a changed index list. The object table below is sent again in each frame that draws objects.
    const bool afresh = moving.generation() != movingUploaded_.generation;
    if (afresh || !moving.pending().empty())
        movingStream_->WriteVertices(moving.pending(), moving.pendingFirst());
    moving.TakePending();
    if (afresh || moving.indicesRevision() != movingUploaded_.indices)
        movingStream_->UploadIndices(moving.indices());
    movingUploaded_ = {moving.generation(), moving.indicesRevision()};
    // Vertices and indices are brought up to date even in a frame that draws no objects; the table
    // alone can wait.
    if (moving.objectsDrawn() == 0) return;
    // The width is fixed, so a growing number of objects adds rows. Both calls below read width
    // times rows texels of four floats, so table() must hold whole rows, the unused end of the
    // last one included.
    constexpr int width = MovingGeometry::kObjectsPerRow * MovingGeometry::kTexelsPerObject;
    glActiveTexture(GL_TEXTURE0 + kObjectTableUnit);
    glBindTexture(GL_TEXTURE_2D, objectTable_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Storage is made anew when the number of rows changes either way; with the same number it is
    // refilled in place.
    if (moving.tableRows() != objectTableRows_) {
        objectTableRows_ = moving.tableRows();
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, width, objectTableRows_, 0, GL_RGBA, GL_FLOAT,
                     moving.table().data());
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, objectTableRows_, GL_RGBA, GL_FLOAT,
                        moving.table().data());
    }
    // Unit 0 is made active again, so that a later bind that names no unit does not replace the
    // object table.
    glActiveTexture(GL_TEXTURE0);
}

void SceneRenderer::drawMoving(GlProgram& program, const Pass& pass, bool blended,
                               DrawCounters& counters) {
    const MovingGeometry& moving = batch_.moving();
    // Opaque indices lie from 0 on and the blended ones from blendedFirst(), so one call draws one
    // of the two groups.
    const std::size_t first = blended ? moving.blendedFirst() : 0;
    const std::size_t count = blended ? moving.blendedCount() : moving.opaqueCount();
    if (count == 0) return;
    program.Use();
    glActiveTexture(GL_TEXTURE0 + kObjectTableUnit);
    glBindTexture(GL_TEXTURE_2D, objectTable_);
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(program.Uniform("uObjects"), kObjectTableUnit);
    // There are no rectangles to test when outlineNormals draws a whole view: the group then goes
    // in one draw.
    if (!pass.movingRects) {
        movingStream_->Draw(first, count, counters);
        return;
    }
    // Only the renderers that reach the scissor, in their order, runs of them in one draw.
    const std::vector<MovingGeometry::Span>& spans = moving.spans();
    const glm::ivec4& cut = pass.scissor;
    std::size_t runFirst = 0, runCount = 0;
    // Rectangles and spans run side by side, entry i of both being the same renderer; the shorter
    // list ends the loop.
    for (std::size_t i = 0; i < spans.size() && i < pass.movingRects->size(); ++i) {
        const MovingGeometry::Span& span = spans[i];
        const glm::ivec4& r = (*pass.movingRects)[i];
        if (span.blended != blended || span.count == 0 || !PixelRect::Overlap(r, cut)) continue;
        // Take spans of 36 indices at 0, 36, 72 and 108, the one at 72 outside the scissor. The
        // first two join into a draw of 72 from 0; the last starts at 108, not 72, so that draw is
        // issued and a new run begins.
        if (runCount > 0 && runFirst + runCount == span.first) {
            runCount += span.count;
            continue;
        }
        if (runCount > 0) movingStream_->Draw(runFirst, runCount, counters);
        runFirst = span.first;
        runCount = span.count;
    }
    // The last run has no span after it to push it out.
    if (runCount > 0) movingStream_->Draw(runFirst, runCount, counters);
}

void SceneRenderer::Prepare(engine::World& world, const ScreenView& view,
                            DamageRegion& frameDamage) {
    // Names published in the last frame must not be found in this one before their camera has
    // drawn again.
    globals_.clear();
    planned_.clear();
    view_ = view;
    // The keys are bare addresses and do not keep a texture alive, so entries whose texture is
    // gone are dropped here along with their GL targets.
    std::erase_if(targets_, [](const auto& entry) { return entry.second.owner.expired(); });
    const std::vector<engine::Camera*> cameras = camerasInOrder(world);
    // Without cameras no pass is planned: CoversView is false and Draw paints nothing.
    if (cameras.empty()) return;
    lighting_ = SceneLighting::From(world);
    // What no camera sees is left out of the batch: most of a scene lies behind the board's view.
    const float aspect =
        static_cast<float>(view.viewport.z) / static_cast<float>(std::max(1, view.viewport.w));
    std::vector<glm::mat4> viewProjections;
    for (const engine::Camera* camera : cameras)
        viewProjections.push_back(camera->projectionMatrix(aspect) * camera->viewMatrix());
    // The batch is built once for the cameras together: what one of them can see is in it, and the
    // passes share the uploads that follow.
    batch_.Build(world, lighting_.shadowStrength, viewProjections,
                 glm::vec2(view.viewport.z, view.viewport.w));
    uploadBatch();
    uploadSettled();
    uploadMoving();
    // Corner positions of the shadow triangles the history reports, gathered once and then given
    // to each camera's damage.
    changedShadows_.clear();
    shadowHistory_.Update(
        batch_.shadowVertices(), batch_.shadowIndices(),
        [&](const TriangleHistory<QuadVertex>::Triangle& t) {
            changedShadows_.push_back({t[0].position, t[1].position, t[2].position});
        });
    // A pass is known by its place in the frame: one more or one less, and all start afresh.
    if (damages_.size() != cameras.size()) damages_.assign(cameras.size(), PassDamage{});
    // The list grows but does not shrink; a spare backdrop waits for a camera to return. A picture
    // left by another camera does no harm, since Draw compares its key before using it.
    while (backdrops_.size() < cameras.size())
        backdrops_.push_back(std::make_unique<SceneBackdrop>());
    for (std::size_t index = 0; index < cameras.size(); ++index)
        prepareCamera(index, *cameras[index], frameDamage);
}

void SceneRenderer::prepareCamera(std::size_t index, engine::Camera& camera,
                                  DamageRegion& frameDamage) {
    bool fresh = false;
    std::optional<Planned> planned = plan(camera, fresh);
    PassDamage& damage = damages_[index];
    // A target just made or resized has lost its pixels, and a pass that could not be planned is
    // not painted this frame. Either way the remembered state no longer describes what is there.
    if (!planned || fresh) damage.Forget();
    if (!planned) return;
    if (planned->fromBackdrop) {
        planned->backdrop = backdrops_[index].get();
        planned->backdropKey = backdropKeyOf(*planned);
    }
    // A render texture's damage is bounded by its own viewport, a window pass's by the frame's
    // bounds, because its rectangles are in the window's coordinates.
    planned->damage.Reset(planned->target ? planned->pass.viewport : frameDamage.bounds());
    damage.Update(damageKeyOf(*planned), batch_, changedShadows_, planned->damage);
    // Points into damages_, which therefore must keep its size until Draw is done; Prepare sizes
    // it before this loop.
    planned->pass.movingRects = &damage.movingRects();
    // Window passes share pixels: where one is repainted, those over it must be too. They pool
    // their damage here, and Draw repaints each of them over the pooled region, while render
    // textures keep their own.
    if (!planned->target) frameDamage.Add(planned->damage);
    planned_.push_back(std::move(*planned));
}

bool SceneRenderer::CoversView() const {
    // The first pass on the window decides, since later ones go over it. It must both clear to a
    // colour and fill the view: a camera with a smaller rect leaves old pixels around it.
    for (const Planned& planned : planned_)
        if (!planned.target)
            return planned.camera->clearFlags == engine::Camera::ClearFlags::SolidColor &&
                   planned.pass.viewport == view_.viewport;
    return false;
}

void SceneRenderer::Draw(const DamageRegion& frameDamage, const std::vector<glm::ivec4>& covers,
                         DrawCounters& counters) {
    for (Planned& planned : planned_) {
        const DamageRegion& damage = planned.target ? planned.damage : frameDamage;
        // The kept picture is redrawn when its key differs. If no target can be had, the pass goes
        // on without a backdrop, and drawPlanned clears and draws the settled geometry itself.
        if (planned.backdrop && !planned.backdrop->Matches(planned.backdropKey) &&
            !renderBackdrop(planned, counters))
            planned.backdrop = nullptr;
        // All rectangles at once, before anything is drawn: a copy into a target that the driver
        // still has drawing queued for waits for that drawing.
        const bool copied = planned.backdrop && caps_.copyImages;
        if (copied) copyBackdropImages(planned, damage);
        // Fetched once, ahead of the rectangles: this may draw into another framebuffer, and
        // drawPlanned binds the pass again for each rectangle.
        if (planned.outline && !damage.empty())
            planned.outlineNormals = outlineNormals(planned.normalsName, planned.pass, counters);
        for (const glm::ivec4& rect : damage.rects()) {
            planned.pass.scissor = rect;
            // Covers are given in the window's coordinates, so passes into render textures get
            // none.
            drawPlanned(planned, copied, planned.target ? Covers{} : Covers(covers), counters);
        }
        // Done even when nothing was damaged: the texture still holds a valid picture that later
        // passes may ask for by name.
        publish(planned);
    }
    // The plans hold bare pointers to cameras and targets, which may not outlive the frame.
    planned_.clear();
    glDisable(GL_SCISSOR_TEST);
}

GlRenderTarget* SceneRenderer::targetFor(const std::shared_ptr<engine::RenderTexture>& texture,
                                         glm::ivec2 viewSize, float pixelScale, bool& fresh) {
    // A first use creates an empty entry, whose owner counts as expired, so a target is made for
    // it below.
    Target& entry = targets_[texture.get()];
    // A new texture can be given the address of a dead one and find its entry. Comparing the owner
    // tells them apart, so it does not inherit the old target.
    if (entry.owner.expired() || entry.owner.lock() != texture) {
        entry.owner = texture;
        entry.target = std::make_unique<GlRenderTarget>();
    }
    // Remembered from before Ensure, so that a difference afterwards tells the caller the earlier
    // pixels are gone.
    const GlRenderTarget::Layout before = entry.target->layout();
    // A size given in the game's screen pixels is drawn at the window's scale, so the texture
    // matches the pixels of the view it is read with; a size of 0 follows the view itself.
    const auto side = [&](int given, int view) {
        // At a pixelScale of 0.5, a given 512 becomes 256 pixels; with 0 given, a view 540 wide
        // and a texture scale of 0.5 make 270. The result is at least 1.
        const float pixels = given > 0 ? static_cast<float>(given) * pixelScale
                                       : static_cast<float>(view) * texture->scale;
        return std::max(1, static_cast<int>(std::lround(pixels)));
    };
    GlRenderTarget::Layout plan;
    plan.width = side(texture->width, viewSize.x);
    plan.height = side(texture->height, viewSize.y);
    plan.floatColor = texture->format == engine::RenderTexture::Format::RGBA16F;
    plan.depth = texture->depth;
    if (!entry.target->Ensure(plan, caps_.floatTargets)) {
        engine::Log::error("render texture '" + texture->name + "' cannot be drawn into");
        return nullptr;
    }
    fresh = !(before == entry.target->layout());
    return entry.target.get();
}

// Sets framebuffer, viewport and scissor together, because the last two are context state that
// does not follow a change of framebuffer. The scissor test stays on for the draws that come next.
void SceneRenderer::bindPass(const Pass& pass) const {
    glBindFramebuffer(GL_FRAMEBUFFER, pass.framebuffer);
    glViewport(pass.viewport.x, pass.viewport.y, pass.viewport.z, pass.viewport.w);
    glEnable(GL_SCISSOR_TEST);
    // Clears and copies heed only the scissor: it never leaves the viewport.
    const glm::ivec4 cut = PixelRect::Intersect(pass.scissor, pass.viewport);
    glScissor(cut.x, cut.y, cut.z, cut.w);
}

std::optional<SceneRenderer::Planned> SceneRenderer::plan(engine::Camera& camera, bool& fresh) {
    Planned planned;
    planned.camera = &camera;
    Pass& pass = planned.pass;
    const glm::ivec2 viewSize{view_.viewport.z, view_.viewport.w};
    if (camera.targetTexture) {
        planned.target = targetFor(camera.targetTexture, viewSize, view_.pixelScale, fresh);
        // Without a target the camera is left out of this frame, while the others still draw.
        if (!planned.target) return std::nullopt;
        pass.framebuffer = planned.target->framebuffer();
        pass.viewport = {0, 0, planned.target->width(), planned.target->height()};
    } else {
        const glm::vec4 r = camera.rect;
        pass.framebuffer = view_.framebuffer;
        // The camera's rect is in fractions of the view, offset by the view's own place in the
        // window. A rect of (0, 0.5, 1, 0.5) in a view at (0, 100) of 1080 x 1600 gives a viewport
        // at (0, 900) of 1080 x 800.
        pass.viewport = {view_.viewport.x + static_cast<int>(std::lround(r.x * viewSize.x)),
                         view_.viewport.y + static_cast<int>(std::lround(r.y * viewSize.y)),
                         std::max(1, static_cast<int>(std::lround(r.z * viewSize.x))),
                         std::max(1, static_cast<int>(std::lround(r.w * viewSize.y)))};
    }
    // The whole viewport for now; Draw narrows it to one damaged rectangle at a time.
    pass.scissor = pass.viewport;
    pass.pixelScale = view_.pixelScale;
    const glm::mat4 viewMatrix = camera.viewMatrix();
    // Taken from the pass's own viewport, so a render texture or a partial rect is not stretched.
    // Both sides are at least 1.
    const float aspect = static_cast<float>(pass.viewport.z) / static_cast<float>(pass.viewport.w);
    pass.viewProj = camera.projectionMatrix(aspect) * viewMatrix;
    pass.viewRotation = viewRotationOf(viewMatrix);
    pass.nearFar = {camera.nearClipPlane, camera.farClipPlane};
    pass.orthographic = camera.orthographic;

    planned.normals = camera.replacementShader == "Normals";
    if (!planned.normals && !camera.replacementShader.empty())
        engine::Log::warning("camera '" + camera.gameObject().name +
                             "' asks for an unknown shader '" + camera.replacementShader +
                             "'; drawing colours");
    // A normals pass clears to the same values as outlineNormals does, so the outline sees the
    // same background from either source.
    planned.clearColor =
        planned.normals ? glm::vec4(0.5f, 0.5f, 0.0f, 0.0f) : camera.backgroundColor;
    // A normals pass gets no outline of its own: it is what outlines are made from.
    const engine::OutlineEffect* outline = planned.normals ? nullptr : outlineOf(camera);
    if (outline && outline->enabled()) {
        planned.outline = OutlineLook{outline->color,
                                      outline->thickness,
                                      {outline->depthSensitivity, outline->normalSensitivity}};
        planned.normalsName = outline->normalsTexture;
    }
    // A pass that starts from a clear starts from its kept backdrop instead.
    planned.fromBackdrop = camera.clearFlags == engine::Camera::ClearFlags::SolidColor;
    return planned;
}

SceneBackdrop::Key SceneRenderer::backdropKeyOf(const Planned& planned) const {
    const Pass& pass = planned.pass;
    // A window pass has no target to take a layout from, so it asks for plain colour, not float,
    // with depth. The sizes are filled in below.
    GlRenderTarget::Layout layout =
        planned.target ? planned.target->layout() : GlRenderTarget::Layout{0, 0, false, true};
    // The picture is as large as the viewport but starts at 0, 0. The viewport's position is not
    // in the key, so a pass that merely shifts within the window keeps its picture.
    layout.width = pass.viewport.z;
    layout.height = pass.viewport.w;
    const SettledGeometry& settled = batch_.settled();
    // Filled by position, so the order must be that of the fields of SceneBackdrop::Key. The
    // generation and index revision at the end make the picture stale once the still scenery
    // changes.
    return {pass.viewProj, pass.viewRotation, planned.clearColor,   lighting_,
            layout,        planned.normals,   settled.generation(), settled.indicesRevision()};
}

// Collects what affects the pass as a whole. Changes of single objects are not in it: PassDamage
// gets the batch and the changed shadows separately.
PassDamage::Key SceneRenderer::damageKeyOf(const Planned& planned) const {
    const Pass& pass = planned.pass;
    PassDamage::Key key;
    key.viewProj = pass.viewProj;
    key.viewRotation = pass.viewRotation;
    key.viewport = pass.viewport;
    key.framebuffer = pass.framebuffer;
    key.clearFlags = static_cast<int>(planned.camera->clearFlags);
    key.clearColor = planned.clearColor;
    key.normals = planned.normals;
    key.lighting = lighting_;
    // Without an outline these fields keep their defaults, so switching one on or off changes the
    // key.
    if (planned.outline) {
        key.outlined = true;
        key.outlineColor = planned.outline->color;
        key.outlineReach = planned.outline->reach(pass.pixelScale);
        key.outlineSensitivity = planned.outline->sensitivity;
    }
    return key;
}

bool SceneRenderer::renderBackdrop(const Planned& planned, DrawCounters& counters) {
    const SceneBackdrop::Key& key = planned.backdropKey;
    // From here on the picture counts as kept under this key, so the drawing below must follow
    // whenever a target is returned.
    GlRenderTarget* target = planned.backdrop->Prepare(key, caps_.floatTargets);
    if (!target) return false;
    Pass still = planned.pass;
    still.framebuffer = target->framebuffer();
    // The picture has its own origin, so it is drawn in full at 0, 0 wherever the pass lies in the
    // window and however little is damaged.
    still.viewport = still.scissor = {0, 0, key.layout.width, key.layout.height};
    // Makes the draw functions return right after the settled geometry, which keeps moving
    // objects, shadows and blended triangles out of the picture.
    still.withMoving = false;
    bindPass(still);
    const glm::vec4& c = planned.clearColor;
    glClearColor(c.r, c.g, c.b, c.a);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (planned.normals)
        drawNormals(still, counters);
    else
        drawColours(still, counters);
    return true;
}

void SceneRenderer::drawPlanned(Planned& planned, bool backdropCopied, Covers covers,
                                DrawCounters& counters) {
    Pass& pass = planned.pass;
    bindPass(pass);
    using Clear = engine::Camera::ClearFlags;
    const Clear clear = planned.camera->clearFlags;
    // Set anew on each call, since the same pass comes back for the next rectangle.
    pass.withSettled = true;
    if (planned.backdrop) {
        if (!backdropCopied) copyBackdrop(*planned.backdrop, pass, counters);
        // The copy brought the settled geometry's colour and depth along; what moves is tested
        // against that depth as if the scenery had just been drawn.
        pass.withSettled = false;
    } else if (clear != Clear::Nothing) {
        const glm::vec4& c = planned.clearColor;
        glClearColor(c.r, c.g, c.b, c.a);
        // glClear leaves the depth buffer alone while the depth mask is off.
        glDepthMask(GL_TRUE);
        glClear(clear == Clear::SolidColor ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT
                                           : GL_DEPTH_BUFFER_BIT);
    }
    // After the copy or clear, which would wipe the depth the covers write, and before the scene,
    // which that depth is to keep out.
    drawCovers(pass, covers, counters);
    if (planned.normals) {
        drawNormals(pass, counters);
        return;
    }
    drawColours(pass, counters);
    // Last, because it blends lines over the finished colours. If no normals could be had, the
    // pass simply has no outline.
    if (planned.outlineNormals)
        drawOutlinePass(*planned.outline, *planned.outlineNormals, pass, counters);
}

// Writes depth but no colour where something else will hide the pass, so that later draws fail the
// depth test there and their pixels are not shaded.
void SceneRenderer::drawCovers(const Pass& pass, Covers covers, DrawCounters& counters) {
    bool any = false;
    for (const glm::ivec4& cover : covers) {
        const glm::ivec4 r = PixelRect::Intersect(cover, pass.scissor);
        if (r.z <= 0 || r.w <= 0) continue;
        // The state is changed at the first cover that reaches the scissor; with none, the pass
        // goes on untouched.
        if (!any) {
            glDisable(GL_BLEND);
            glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_ALWAYS);
            glDepthMask(GL_TRUE);
            cover_.Use();
            any = true;
        }
        // The scissor gives the cover its shape: the draw itself spans the whole viewport.
        glScissor(r.x, r.y, r.z, r.w);
        fullScreen_.Draw(counters);
    }
    if (!any) return;
    // The colour mask would silence later draws and clears, and bindPass puts back the scissor
    // narrowed for the last cover.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthFunc(GL_LEQUAL);
    bindPass(pass);
}

void SceneRenderer::copyBackdrop(const SceneBackdrop& backdrop, const Pass& pass,
                                 DrawCounters& counters) {
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    // OpenGL writes depth only while the depth test is enabled, so the test is on but set to pass
    // for each pixel. The copy then replaces depth along with colour, inside the scissor bindPass
    // has set.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    glDepthMask(GL_TRUE);
    copy_.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, backdrop.target().colorTexture());
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, backdrop.target().depthTexture());
    glUniform1i(copy_.Uniform("uColor"), 0);
    glUniform1i(copy_.Uniform("uDepth"), 1);
    // The picture starts at 0, 0 and the pass may not: with a viewport at x 100, the pixel at x
    // 130 belongs to the picture's column 30.
    glUniform2i(copy_.Uniform("uOffset"), pass.viewport.x, pass.viewport.y);
    fullScreen_.Draw(counters);
    glDepthFunc(GL_LEQUAL);
}

void SceneRenderer::copyBackdropImages(const Planned& planned, const DamageRegion& damage) const {
    const GlRenderTarget& kept = planned.backdrop->target();
    const GLuint color = planned.target ? planned.target->colorTexture() : view_.colorTexture;
    const GLuint depth = planned.target ? planned.target->depthTexture() : view_.depthTexture;
    const glm::ivec4& viewport = planned.pass.viewport;
    const auto copy = [](GLuint from, glm::ivec2 at, GLuint to, const glm::ivec4& r) {
        glCopyImageSubData(from, GL_TEXTURE_2D, 0, at.x, at.y, 0, to, GL_TEXTURE_2D, 0, r.x, r.y, 0,
                           r.z, r.w, 1);
    };
    for (const glm::ivec4& rect : damage.rects()) {
        // An image copy goes from texture to texture and heeds neither framebuffer nor scissor, so
        // the rectangle is cut to the viewport by hand.
        const glm::ivec4 r = PixelRect::Intersect(rect, viewport);
        if (r.z == 0 || r.w == 0) continue;
        // From the window's to the picture's coordinates: with a viewport at (100, 0), a rectangle
        // at (130, 40) is read from (30, 40).
        const glm::ivec2 at = glm::ivec2(r) - glm::ivec2(viewport);
        copy(kept.colorTexture(), at, color, r);
        // Needs a depth texture on both sides; a target without depth gets the colour alone.
        if (depth && kept.depthTexture()) copy(kept.depthTexture(), at, depth, r);
    }
}

void SceneRenderer::publish(const Planned& planned) {
    const Pass& pass = planned.pass;
    const engine::Camera& camera = *planned.camera;
    if (camera.depthTextureMode == engine::Camera::DepthTextureMode::Depth) {
        const GLuint depth = planned.target ? planned.target->depthTexture() : view_.depthTexture;
        // Later cameras replace this entry, so a reader gets the depth of the last such pass
        // before it. There is no colour with it, hence the 0.
        if (depth) globals_["_CameraDepthTexture"] = {0, depth, pass.nearFar, pass.orthographic};
    }
    // A window pass has no texture of its own to offer under a name.
    if (planned.target && !camera.globalTextureName.empty())
        globals_[camera.globalTextureName] = {planned.target->colorTexture(),
                                              planned.target->depthTexture(), pass.nearFar,
                                              pass.orthographic};
}

void SceneRenderer::drawColours(const Pass& pass, DrawCounters& counters) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Screen y is up and x right while the world is left-handed: outward faces wind clockwise.
    glFrontFace(GL_CW);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Uniform values belong to a program, so both need the same view and light, or still and
    // moving objects would not match.
    for (GlProgram* program : {&lit_, &movingLit_}) {
        program->Use();
        glUniformMatrix4fv(program->Uniform("uViewProj"), 1, GL_FALSE,
                           glm::value_ptr(pass.viewProj));
        glUniform3fv(program->Uniform("uLightDir"), 1, glm::value_ptr(lighting_.direction));
        glUniform3fv(program->Uniform("uLightColor"), 1, glm::value_ptr(lighting_.color));
        glUniform3fv(program->Uniform("uAmbient"), 1, glm::value_ptr(lighting_.ambient));
    }
    lit_.Use();
    // Settled geometry goes first, so that the result equals a pass whose backdrop was copied in
    // its place.
    if (pass.world && pass.withSettled)
        settledStream_->Draw(0, batch_.settled().indices().size(), counters);
    if (!pass.withMoving) return;
    if (pass.world)
        drawMoving(movingLit_, pass, false, counters);
    else
        sceneStream_->Draw(0, batch_.opaqueCount(), counters);

    glEnable(GL_BLEND);
    // Alpha is added up separately, so a transparent target ends with the coverage of what was
    // drawn: 0.5 over 0 gives 0.5, and another 0.5 over that gives 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Blended triangles are still hidden by nearer opaque ones, but do not write depth and so do
    // not cut each other out.
    glDepthMask(GL_FALSE);
    if (!batch_.shadowIndices().empty()) {
        shadow_.Use();
        glUniformMatrix4fv(shadow_.Uniform("uViewProj"), 1, GL_FALSE,
                           glm::value_ptr(pass.viewProj));
        shadowStream_->Draw(0, batch_.shadowIndices().size(), counters);
    }
    if (pass.world) {
        drawMoving(movingLit_, pass, true, counters);
    } else {
        // The shadows may have left their own program in use.
        lit_.Use();
        sceneStream_->Draw(batch_.blendedFirst(), batch_.blendedCount(), counters);
    }
    // Put back because a later glClear would otherwise skip the depth buffer.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void SceneRenderer::drawNormals(const Pass& pass, DrawCounters& counters) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    for (GlProgram* program : {&normals_, &movingNormals_}) {
        program->Use();
        glUniformMatrix4fv(program->Uniform("uViewProj"), 1, GL_FALSE,
                           glm::value_ptr(pass.viewProj));
        glUniformMatrix3fv(program->Uniform("uViewRotation"), 1, GL_FALSE,
                           glm::value_ptr(pass.viewRotation));
    }
    normals_.Use();
    if (pass.world && pass.withSettled)
        settledStream_->Draw(0, batch_.settled().indices().size(), counters);
    // As in drawColours, a backdrop ends here with the settled geometry alone.
    if (!pass.withMoving) return;
    // Blended objects are written here like solid ones, with depth and without blending, so they
    // can be outlined as well.
    if (pass.world)
        for (bool blended : {false, true}) drawMoving(movingNormals_, pass, blended, counters);
    else
        sceneStream_->Draw(0, batch_.indices().size(), counters);
}

// Prefers what an earlier camera published this frame under the given name. The texture drawn
// otherwise is shared between passes, so the result must be used before the next call.
std::optional<SceneRenderer::GlobalTexture> SceneRenderer::outlineNormals(
    const std::string& normalsName, const Pass& pass, DrawCounters& counters) {
    const GlobalTexture* published = normalsName.empty() ? nullptr : Global(normalsName);
    // The outline compares depths too, so a published texture without depth will not do.
    if (published && published->depth) return *published;
    // No camera drew the normals this frame: draw them for this view, all of it.
    GlRenderTarget::Layout plan{pass.viewport.z, pass.viewport.w, false, true};
    if (!outlineNormals_.Ensure(plan, caps_.floatTargets)) return std::nullopt;
    Pass normalsPass = pass;
    normalsPass.framebuffer = outlineNormals_.framebuffer();
    normalsPass.viewport = normalsPass.scissor = {0, 0, pass.viewport.z, pass.viewport.w};
    // The pass may have its settled geometry switched off because of a backdrop; this target
    // starts empty and needs everything.
    normalsPass.withSettled = normalsPass.withMoving = true;
    // The outline reads neighbours of a pixel, also beyond the damaged rectangle, so no object may
    // be left out for lying outside it.
    normalsPass.movingRects = nullptr;
    bindPass(normalsPass);
    glClearColor(0.5f, 0.5f, 0.0f, 0.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawNormals(normalsPass, counters);
    return GlobalTexture{outlineNormals_.colorTexture(), outlineNormals_.depthTexture(),
                         pass.nearFar, pass.orthographic};
}

void SceneRenderer::drawOutlinePass(const OutlineLook& look, const GlobalTexture& source,
                                    const Pass& pass, DrawCounters& counters) {
    // At the nearest depth, it passes everywhere but where a cover is.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);
    // The outline tests against the covers' depth but must not put its own in the buffer.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    outline_.Use();
    // A neighbour's normal as it is, like its depth: not blended with the pixel's own.
    glBindSampler(0, exactSampler_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source.color);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, source.depth);
    glUniform1i(outline_.Uniform("uNormals"), 0);
    glUniform1i(outline_.Uniform("uDepth"), 1);
    const float px = look.reach(pass.pixelScale);
    // A reach in pixels becomes a step in texture coordinates: 2 pixels in a viewport of 1000 x
    // 500 give 0.002 and 0.004.
    glUniform2f(outline_.Uniform("uStep"), px / static_cast<float>(pass.viewport.z),
                px / static_cast<float>(pass.viewport.w));
    glUniform4fv(outline_.Uniform("uColor"), 1, glm::value_ptr(look.color));
    // Taken from the source, not from the pass: the depth was written with the clip planes of the
    // camera that drew it.
    glUniform2fv(outline_.Uniform("uNearFar"), 1, glm::value_ptr(source.nearFar));
    glUniform1f(outline_.Uniform("uOrthographic"), source.orthographic ? 1.0f : 0.0f);
    glUniform2fv(outline_.Uniform("uSensitivity"), 1, glm::value_ptr(look.sensitivity));
    fullScreen_.Draw(counters);
    // A sampler stays bound to its unit, and would go on overriding the filtering of textures
    // bound there later.
    glBindSampler(0, 0);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void SceneRenderer::DrawSnapshot(const engine::SpriteSnapshot& snapshot,
                                 const SceneLighting& lighting, GlRenderTarget& target,
                                 DrawCounters& counters) {
    std::vector<SceneBatch::Part> parts;
    engine::Bounds bounds;
    for (const auto& p : snapshot.parts) {
        if (!p.mesh) continue;
        parts.push_back({p.mesh.get(), p.material.get(), p.transform});
        bounds.Encapsulate(p.mesh->bounds().Transformed(p.transform));
    }
    // Without geometry the target is left as it was, not even cleared.
    if (bounds.empty()) return;
    // Replaces the frame's lighting in the shared member that drawColours reads; the next Prepare
    // with a camera sets it again.
    lighting_ = lighting;
    batch_.Build(parts);
    uploadBatch();

    // Frame the model's bounding sphere from the asked direction.
    const glm::quat rotation{glm::radians(snapshot.viewEuler)};
    const glm::vec3 forward = rotation * glm::vec3(0, 0, 1), up = rotation * glm::vec3(0, 1, 0);
    // Half the box's diagonal, kept above zero so that a model reduced to a point still gets a
    // valid distance and clip range.
    const float radius = std::max(glm::length(bounds.size()) * 0.5f, 1e-3f);
    const float aspect = static_cast<float>(target.width()) / static_cast<float>(target.height());
    const float halfFov = glm::radians(snapshot.fieldOfView) * 0.5f;
    // The narrower of the two directions decides: at 60 degrees and an aspect of 0.5 the height
    // allows 0.577 and the width 0.289, so 0.289 is used.
    const float fit = std::min(std::tan(halfFov), std::tan(halfFov) * aspect);
    // With radius 1, fit 0.577 and padding 0.1 this is 1 / (0.577 * 0.8) + 1, about 3.17. The
    // padding must stay below 0.5, where the divisor reaches zero.
    const float distance = radius / (fit * (1.0f - 2.0f * snapshot.padding)) + radius;
    const glm::vec3 eye = bounds.center() - forward * distance;
    const glm::mat4 view = glm::lookAtLH(eye, bounds.center(), up);
    // Two radii either side of the centre enclose the sphere with room to spare: about 1.17 to
    // 5.17 in that example. The near plane must stay above zero for a perspective projection.
    const glm::vec2 nearFar{std::max(distance - radius * 2.0f, 0.01f), distance + radius * 2.0f};
    Pass pass{};
    // Sends the draw functions to the scene stream just uploaded, and keeps the world's settled
    // and moving geometry out.
    pass.world = false;
    pass.viewProj = glm::perspectiveLH_NO(2.0f * halfFov, aspect, nearFar.x, nearFar.y) * view;
    pass.viewRotation = viewRotationOf(view);
    pass.nearFar = nearFar;
    pass.viewport = pass.scissor = {0, 0, target.width(), target.height()};
    pass.framebuffer = target.framebuffer();
    // The outline's width follows the target's height: the scale is 1 at 256 pixels and 2 at 512.
    pass.pixelScale = static_cast<float>(target.height()) / 256.0f;
    bindPass(pass);
    // Clears to full transparency, so that the model alone gives the picture its alpha.
    glClearColor(0, 0, 0, 0);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawColours(pass, counters);
    if (!snapshot.outline) return;
    const std::optional<GlobalTexture> normals = outlineNormals({}, pass, counters);
    // Drawing the normals has bound their own framebuffer, so the target is bound again before the
    // outline.
    bindPass(pass);
    if (normals) drawOutlinePass(OutlineLook{}, *normals, pass, counters);
    glDisable(GL_SCISSOR_TEST);
}

// The pointer is good until globals_ changes; Prepare clears it.
const SceneRenderer::GlobalTexture* SceneRenderer::Global(const std::string& name) const {
    auto it = globals_.find(name);
    return it == globals_.end() ? nullptr : &it->second;
}

// The pointer serves as a lookup key and is not followed. A texture without a target gives 0,
// which is no texture in GL.
GLuint SceneRenderer::TextureOf(const engine::RenderTexture* texture) const {
    auto it = targets_.find(texture);
    return it == targets_.end() || !it->second.target ? 0 : it->second.target->colorTexture();
}

GLuint SceneRenderer::TextureNamed(const std::string& name) const {
    for (const auto& [key, entry] : targets_) {
        // Locking skips textures that have gone since the last Prepare and keeps the owner alive
        // while its name is read. If two share a name, the first one met is returned.
        const auto owner = entry.owner.lock();
        if (owner && entry.target && owner->name == name) return entry.target->colorTexture();
    }
    return 0;
}

}  // namespace platform
