/*
 * Lays out a world's canvases as triangles, works out which framebuffer pixels differ from the
 * last frame, and draws the interface again in the damaged areas. Init must succeed first. Prepare
 * walks the root canvases into batch_, compares the result with history_ and adds to the caller's
 * damage; Draw then culls that batch against the damage and issues the draws. Draw relies on the
 * batch_ and screen_ that Prepare left, so it must follow with the same view.
 */
#include "platform/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <typeinfo>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/ImageMesher.h"
#include "platform/PixelRect.h"
#include "platform/SceneRenderer.h"
#include "platform/ShaderSources.h"

namespace platform {

namespace {

glm::mat3 toMat3(const engine::UiAffine& a) {
    // The offset becomes the third column, so a point given a third component of 1 is moved as
    // well as turned and scaled.
    return glm::mat3(glm::vec3(a.linear[0], 0.0f), glm::vec3(a.linear[1], 0.0f),
                     glm::vec3(a.offset, 1.0f));
}

// Where a point of UI world space lies in framebuffer pixels: UI world space spans the view,
// its centre the view's centre.
glm::vec2 PixelOf(glm::vec2 p, const ScreenView& view, glm::vec2 screen) {
    const glm::ivec4& v = view.viewport;
    // The lower bound of 1 avoids dividing by zero for an empty screen. With a 1920-pixel view and
    // a 960-unit screen there are 2 pixels per unit, so x = 10 lands at 960 + 20 = 980.
    const glm::vec2 perUnit = glm::vec2(v.z, v.w) / glm::max(screen, glm::vec2(1.0f));
    return glm::vec2(v.x, v.y) + glm::vec2(v.z, v.w) * 0.5f + p * perUnit;
}

// The clip in framebuffer pixels, inside the view.
glm::ivec4 Scissor(const std::optional<engine::Rect>& clip, const ScreenView& view,
                   glm::vec2 screen) {
    const glm::ivec4& v = view.viewport;
    if (!clip) return v;
    const glm::ivec2 lo = glm::clamp(glm::ivec2(glm::round(PixelOf(clip->min(), view, screen))),
                                     glm::ivec2(v.x, v.y), glm::ivec2(v.x + v.z, v.y + v.w));
    // Using `lo` as the lower bound keeps the size from going negative: a clip wholly left of the
    // view gives zero width at the view's edge.
    const glm::ivec2 hi = glm::clamp(glm::ivec2(glm::round(PixelOf(clip->max(), view, screen))), lo,
                                     glm::ivec2(v.x + v.z, v.y + v.w));
    return {lo, hi - lo};
}

// The framebuffer pixels a box of UI world space touches, with a pixel to spare.
glm::ivec4 PixelsCovering(glm::vec2 lo, glm::vec2 hi, const ScreenView& view, glm::vec2 screen) {
    // Rounds outwards: a span from 10.2 to 14.6 becomes 9 to 16, 7 pixels wide.
    const glm::ivec2 a = glm::ivec2(glm::floor(PixelOf(lo, view, screen))) - 1;
    const glm::ivec2 b = glm::ivec2(glm::ceil(PixelOf(hi, view, screen))) + 1;
    return {a, b - a};
}

// The framebuffer pixels wholly inside a box of UI world space, a pixel in from each side for
// the filtering of its edges.
glm::ivec4 PixelsInside(glm::vec2 lo, glm::vec2 hi, const ScreenView& view, glm::vec2 screen) {
    // Rounds inwards: the span from 10.2 to 14.6 becomes 12 to 13, a single pixel. Boxes too small
    // or turned inside out by clipping end up with size zero.
    const glm::ivec2 a = glm::ivec2(glm::ceil(PixelOf(lo, view, screen))) + 1;
    const glm::ivec2 b = glm::ivec2(glm::floor(PixelOf(hi, view, screen))) - 1;
    return {a, glm::max(b - a, glm::ivec2(0))};
}

// The framebuffer pixels a triangle touches.
glm::ivec4 PixelsCovering(const QuadVertex& a, const QuadVertex& b, const QuadVertex& c,
                          const ScreenView& view, glm::vec2 screen) {
    const glm::vec2 pa(a.position), pb(b.position), pc(c.position);
    return PixelsCovering(glm::min(pa, glm::min(pb, pc)), glm::max(pa, glm::max(pb, pc)), view,
                          screen);
}

}  // namespace

UiRenderer::UiRenderer(bool gles) : gles_(gles) {}
UiRenderer::~UiRenderer() = default;

bool UiRenderer::Init(std::string& error) {
    if (!program_.Build(ShaderSources::Interface(), gles_, error) ||
        !extraProgram_.Build(ShaderSources::InterfaceWithExtra(), gles_, error))
        return false;
    // Colour bytes are normalised to 0..1 for the shader, while params keep their values, so the
    // source number arrives as 0, 1 or 2.
    stream_ = std::make_unique<GlVertexStream>(
        sizeof(QuadVertex), std::initializer_list<VertexAttribute>{
                                {0, 3, GL_FLOAT, false, offsetof(QuadVertex, position)},
                                {1, 2, GL_FLOAT, false, offsetof(QuadVertex, uv)},
                                {2, 4, GL_UNSIGNED_BYTE, true, offsetof(QuadVertex, color)},
                                {3, 4, GL_UNSIGNED_BYTE, false, offsetof(QuadVertex, params)}});
    sprites_ = std::make_unique<SpriteRegistry>();
    sprites_->AddBuiltIns();
    // The mesher keeps a reference to the glyph atlas, so the atlas is made first and must not be
    // replaced while the mesher lives.
    glyphs_ = std::make_unique<GlyphAtlas>();
    mesher_ = std::make_unique<TextMesher>(fonts_, *glyphs_);
    return true;
}

namespace {

// Every canvas of a world, shown or not, kept with the world (a service of it). Canvases only come
// with new behaviours: the world is looked through again only after some were made.
struct CanvasList {
    explicit CanvasList(engine::World& /*world*/) {}
    std::vector<engine::Ref<engine::Canvas>> all;
    std::uint64_t madeBefore = 0;  // the world's creation count when they were found

    const std::vector<engine::Ref<engine::Canvas>>& Of(engine::World& world) {
        // The same count means no behaviour was made since the last search, so the list still
        // holds each canvas there is to find.
        if (world.nextCreationOrder() == madeBefore) return all;
        madeBefore = world.nextCreationOrder();
        all.clear();
        for (engine::Canvas* c : world.FindObjectsOfType<engine::Canvas>(true)) all.emplace_back(c);
        return all;
    }
};

}  // namespace

std::vector<engine::Canvas*> UiRenderer::rootCanvasesInOrder(engine::World& world) {
    std::vector<engine::Canvas*> roots;
    for (const engine::Ref<engine::Canvas>& ref : world.Service<CanvasList>().Of(world)) {
        engine::Canvas* c = ref.get();
        // The list is kept between frames, so whether a canvas still exists, is shown and is a
        // root is asked afresh here. Nested canvases are reached by the walk from their root.
        if (c && c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
    }
    // Lower orders are painted first and so lie underneath. A stable sort keeps canvases of equal
    // order in list order; otherwise overlapping ones could swap from frame to frame.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const engine::Canvas* a, const engine::Canvas* b) {
                         return a->sortingOrder < b->sortingOrder;
                     });
    return roots;
}

void UiRenderer::Prepare(engine::World& world, const ScreenView& view, const SceneRenderer& scene,
                         DamageRegion& damage) {
    // Both pointers are borrowed for the walk below, where drawImage and addCover read them, and
    // are cleared after it.
    scene_ = &scene;
    view_ = &view;
    covers_.clear();
    pixelScale_ = view.pixelScale;
    const engine::EventSystem* events = engine::EventSystem::Of(world);
    screen_ = events ? events->screenSize() : engine::kReferenceResolution;
    const std::vector<engine::Canvas*> canvases = rootCanvasesInOrder(world);
    // A glyph atlas that fills up mid-frame starts afresh: lay the frame out again on it.
    bool afresh = false;
    for (int attempt = 0; attempt < 2; ++attempt) {
        // A change in this count during the walk means quads already in the batch carry texture
        // coordinates of the old atlas layout, so the batch is thrown away and built again. Two
        // passes are the limit, so the loop ends even when the glyphs of one frame keep filling
        // the atlas.
        const int resets = glyphs_->resets();
        batch_.Clear();
        for (engine::Canvas* canvas : canvases) visitCanvas(*canvas);
        if (glyphs_->resets() == resets) break;
        afresh = true;
    }
    scene_ = nullptr;
    view_ = nullptr;
    addDamage(view, afresh, damage);
}

void UiRenderer::addDamage(const ScreenView& view, bool laidOutAfresh, DamageRegion& damage) {
    // The draws must split alike (same clips, same textures): a triangle is matched only with
    // those of its own draw.
    const std::vector<UiBatch::Range>& ranges = batch_.ranges();
    // After an atlas restart, triangles with equal bytes may show different glyphs, so comparing
    // vertices is not enough and the whole view counts as damaged.
    bool alike = !laidOutAfresh && ranges.size() == lastRanges_.size();
    for (std::size_t i = 0; alike && i < ranges.size(); ++i)
        alike = ranges[i].extra == lastRanges_[i].extra && ranges[i].clip == lastRanges_[i].clip;
    lastRanges_ = ranges;
    if (!alike) damage.AddAll();
    runs_.clear();
    for (const UiBatch::Range& r : ranges) runs_.push_back({r.first, r.count});
    // Runs even when everything is damaged already, since the next frame is compared with what is
    // stored here. A moved triangle is reported at its old and its new place, so the spot it left
    // is repainted too.
    history_.Update(batch_.vertices(), batch_.indices(), runs_,
                    [&](const TriangleHistory<QuadVertex>::Triangle& t) {
                        damage.Add(PixelsCovering(t[0], t[1], t[2], view, screen_));
                    });
    // What a render texture shows can change every frame.
    const std::vector<QuadVertex>& v = batch_.vertices();
    const std::vector<std::uint32_t>& index = batch_.indices();
    // These triangles can be byte for byte the same as last frame and still look different, so the
    // history does not report them. The whole range is added, including sprites and glyphs that
    // share it.
    for (const UiBatch::Range& r : ranges)
        if (r.extra)
            for (std::size_t i = r.first; i + 2 < r.first + r.count; i += 3)
                damage.Add(
                    PixelsCovering(v[index[i]], v[index[i + 1]], v[index[i + 2]], view, screen_));
}

void UiRenderer::cull(const ScreenView& view, const DamageRegion& damage) {
    const std::vector<QuadVertex>& vertices = batch_.vertices();
    const std::vector<std::uint32_t>& indices = batch_.indices();
    culled_.clear();
    draws_.clear();
    if (damage.whole()) {
        // Everything is drawn: each range as it is.
        culled_ = indices;
        for (const UiBatch::Range& r : batch_.ranges())
            draws_.push_back({r.first, r.count, r.extra, Scissor(r.clip, view, screen_)});
        return;
    }
    // One box per triangle, looked up below as boxes_[i / 3]: the triangle at index 12 has box 4.
    // This relies on the batch holding whole triangles, so that ranges start at multiples of
    // three.
    boxes_.clear();
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
        boxes_.push_back(PixelsCovering(vertices[indices[i]], vertices[indices[i + 1]],
                                        vertices[indices[i + 2]], view, screen_));
    // Within an area the ranges keep their drawing order, which blending depends on. A triangle
    // that reaches two areas is listed twice, each time cut by that area's scissor.
    for (const glm::ivec4& area : damage.rects())
        for (const UiBatch::Range& r : batch_.ranges()) {
            // The scissor is the part of the range's clip that lies in this area; when nothing is
            // left, the range is skipped there.
            const glm::ivec4 box = PixelRect::Intersect(Scissor(r.clip, view, screen_), area);
            if (box.z <= 0 || box.w <= 0) continue;
            const std::size_t first = culled_.size();
            for (std::size_t i = r.first; i + 2 < r.first + r.count; i += 3)
                if (PixelRect::Overlap(boxes_[i / 3], box))
                    culled_.insert(culled_.end(), indices.begin() + static_cast<std::ptrdiff_t>(i),
                                   indices.begin() + static_cast<std::ptrdiff_t>(i + 3));
            // Adds a draw only if some triangle reached the box.
            if (culled_.size() > first)
                draws_.push_back({first, culled_.size() - first, r.extra, box});
        }
}

void UiRenderer::Draw(const ScreenView& view, const DamageRegion& damage, DrawCounters& counters) {
    if (batch_.indices().empty() || damage.empty()) return;
    // Each part of the damage draws only the triangles that reach it.
    cull(view, damage);
    if (draws_.empty()) return;
    // The vertices go up whole; culling shortened just the index list, whose numbers still point
    // into the full vertex list.
    stream_->Upload(batch_.vertices(), culled_);
    glBindFramebuffer(GL_FRAMEBUFFER, view.framebuffer);
    glViewport(view.viewport.x, view.viewport.y, view.viewport.z, view.viewport.w);
    glEnable(GL_SCISSOR_TEST);
    // Order alone decides what lies on top, so depth plays no part. Faces are not culled because a
    // negative scale reverses a triangle's winding.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up: 0.5 over an opaque pixel gives 0.5 + 1 *
    // 0.5 = 1, where the colour factors would give 0.75 and leave the framebuffer partly
    // transparent.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // The origin is the centre of the screen, matching PixelOf, so the scissors line up with what
    // is drawn.
    const glm::mat4 projection =
        glm::ortho(-screen_.x * 0.5f, screen_.x * 0.5f, -screen_.y * 0.5f, screen_.y * 0.5f);
    // Uniform values belong to a program, so both need them. The extra program comes last and
    // stays in use, which the uExtra setting after the loop depends on.
    for (GlProgram* program : {&program_, &extraProgram_}) {
        program->Use();
        glUniformMatrix4fv(program->Uniform("uProjection"), 1, GL_FALSE,
                           glm::value_ptr(projection));
        glUniform1i(program->Uniform("uSprites"), 0);
        glUniform1i(program->Uniform("uGlyphs"), 1);
    }
    glUniform1i(extraProgram_.Uniform("uExtra"), 2);
    sprites_->atlas().Bind(0);
    glyphs_->texture().Bind(1);
    const GlProgram* inUse = &extraProgram_;  // the last one set up
    for (const CulledDraw& d : draws_) {
        glScissor(d.scissor.x, d.scissor.y, d.scissor.z, d.scissor.w);
        const GlProgram* wanted = d.extra ? &extraProgram_ : &program_;
        if (wanted != inUse) (inUse = wanted)->Use();
        glActiveTexture(GL_TEXTURE2);
        // Draws without an extra texture bind 0 here; they use the program that has no uExtra set.
        glBindTexture(GL_TEXTURE_2D, d.extra);
        stream_->Draw(d.first, d.count, counters);
    }
    // Texture unit 0 is made active again, and blending and the scissor go off. Depth testing and
    // face culling stay off, so later drawing that needs them must enable them.
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
}

void UiRenderer::visitCanvas(engine::Canvas& canvas) {
    engine::Transform& t = canvas.transform();
    // A root canvas can sit below objects that are not canvases; their transform and group alpha
    // still apply, so the walk starts from those. There is no parent rect and no clip at this
    // point.
    const engine::GameObject* above = t.parent() ? &t.parent()->gameObject() : nullptr;
    const Visit top{above ? engine::UiAffine::world(*t.parent()) : engine::UiAffine{}, nullptr,
                    above ? engine::CanvasGroup::AlphaOf(*above) : 1.0f, std::nullopt};
    visit(t, top);
}

void UiRenderer::visit(engine::Transform& t, const Visit& parent) {
    engine::GameObject& object = t.gameObject();
    // Asking for the object's own flag is enough: the walk stops at an inactive object and so does
    // not get to its children.
    if (!object.activeSelf()) return;
    const engine::RectTransform* rt = engine::RectTransform::Find(object);
    float alpha = parent.alpha;
    if (rt) {
        // A disabled nested canvas hides its whole subtree, whereas a disabled graphic further
        // down hides only itself.
        if (const engine::Canvas* c = rt->ownCanvas(); c && !c->enabled()) return;
        // Group alphas multiply down the tree: 0.5 inside 0.5 shows at 0.25.
        if (const engine::CanvasGroup* g = rt->canvasGroup(); g && g->enabled()) alpha *= g->alpha;
    }
    if (alpha <= 0.0f) return;  // nothing below can show
    const engine::UiAffine world = parent.world * engine::UiAffine::local(t);
    const engine::Rect rect = rt ? rt->rectIn(parent.parentRect) : engine::Rect{};
    if (const engine::Graphic* g = rt ? rt->graphic() : nullptr; g && g->enabled()) {
        // Images and texts are the only graphics, and neither is derived from.
        if (typeid(*g) == typeid(engine::Image))
            drawImage(static_cast<const engine::Image&>(*g), rect, toMat3(world), alpha,
                      parent.clip);
        else if (typeid(*g) == typeid(engine::Text))
            drawText(static_cast<const engine::Text&>(*g), rect, world, alpha, parent.clip);
    }
    // `here` points at this call's local rect, which is fine because the children are visited
    // before the call returns. An object without a RectTransform hands on its parent's rect. The
    // new clip applies to children only; the element's own graphic was drawn with the parent's.
    const Visit here{world, rt ? &rect : parent.parentRect, alpha,
                     engine::RectMask::ClipBelow(rt, rect, world, parent.clip)};
    // Below a mask that shows nothing, nothing can show.
    if (here.clip && (here.clip->size.x <= 0.0f || here.clip->size.y <= 0.0f)) return;
    // Children come after their parent and in sibling order, so later ones are painted over
    // earlier ones.
    for (engine::Transform* child : t.children()) visit(*child, here);
}

void UiRenderer::drawImage(const engine::Image& image, const engine::Rect& rect,
                           const glm::mat3& toWorld, float alpha,
                           const std::optional<engine::Rect>& clip) {
    // A clear image changes no pixel: the full-screen tap area alone would cost a screen's fill.
    if (image.color.a * alpha <= 0.0f) return;
    const std::string& name = image.sprite ? image.sprite.name : std::string("White");
    const SpriteRegistry::Entry* sprite = sprites_->Find(name);
    GLuint extra = 0;
    glm::vec4 uv{0, 0, 1, 1};
    // Stays 1 by 1 for scene textures and for the plain fallback, so preserving the aspect then
    // fits a square.
    glm::vec2 spriteSize{1.0f};
    if (sprite) {
        uv = sprite->uv;
        // The atlas is asked first, then the scene's textures; a name neither knows is warned
        // about once and drawn with "White".
        spriteSize = sprite->size();
    } else if ((extra = scene_->TextureNamed(name)) == 0) {
        if (sprites_->FirstMiss(name))
            engine::Log::warning("no sprite named '" + name + "'; drawing '" +
                                 image.gameObject().name + "' plain");
        sprite = sprites_->Find("White");
        if (!sprite) return;
        uv = sprite->uv;
    }
    const engine::Rect r =
        image.preserveAspect
            ? ImageMesher::PreserveAspect(rect, spriteSize, image.rectTransform().pivot())
            : rect;
    scratch_.clear();
    // A fill method takes precedence over 9-slicing, so a partly filled picture is stretched
    // without keeping its corners.
    if (image.fillMethod != engine::FillMethod::None)
        ImageMesher::Filled(r, uv, image.fillMethod, image.fillOrigin, image.fillClockwise,
                            image.fillAmount(), scratch_);
    else if (sprite && sprite->sliced())
        ImageMesher::Sliced(r, uv, spriteSize, sprite->border, scratch_, sprite->bordersFitHeight);
    else
        ImageMesher::Simple(r, uv, scratch_);
    glm::vec4 color = image.color;
    color.a *= alpha;
    batch_.Add(scratch_, toWorld, color, extra ? UiBatch::Source::Extra : UiBatch::Source::Sprites,
               extra, clip);
    // Only a complete, fully opaque atlas picture can hide what lies behind it; a scene texture
    // may be see-through, and a fill may leave gaps.
    if (sprite && color.a >= 1.0f && image.fillMethod == engine::FillMethod::None)
        addCover(*sprite, r, toWorld, clip);
}

void UiRenderer::addCover(const SpriteRegistry::Entry& sprite, const engine::Rect& rect,
                          const glm::mat3& toWorld, const std::optional<engine::Rect>& clip) {
    // Two opposite corners describe the covered area only while its sides stay parallel to the
    // axes.
    const bool turned = toWorld[0][1] != 0.0f || toWorld[1][0] != 0.0f;
    if (sprite.opaqueInset < 0.0f || turned) return;
    // Converts the inset from sprite pixels to local units: an inset of 2 in a 64-pixel picture
    // drawn 128 units wide is 4 units. Sliced pictures use the scale of their margins, since their
    // corners do not stretch with the rect.
    const glm::vec2 inset =
        sprite.opaqueInset *
        (sprite.sliced() ? ImageMesher::MarginScale(rect, sprite.border, sprite.bordersFitHeight)
                         : rect.size / sprite.size());
    const glm::vec2 a(toWorld * glm::vec3(rect.min() + inset, 1.0f));
    const glm::vec2 b(toWorld * glm::vec3(rect.max() - inset, 1.0f));
    // A negative scale swaps the corners, so they are put in order again.
    glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
    if (clip) {
        lo = glm::max(lo, clip->min());
        hi = glm::min(hi, clip->max());
    }
    const glm::ivec4 pixels =
        PixelRect::Intersect(PixelsInside(lo, hi, *view_, screen_), view_->viewport);
    if (pixels.z >= kLeastCover && pixels.w >= kLeastCover) covers_.push_back(pixels);
}

void UiRenderer::drawText(const engine::Text& text, const engine::Rect& rect,
                          const engine::UiAffine& world, float alpha,
                          const std::optional<engine::Rect>& clip) {
    if (text.color.a * alpha <= 0.0f) return;
    // Glyphs are drawn at the pixel size the element shows at on the framebuffer.
    const float scale = std::sqrt(std::abs(glm::determinant(world.linear))) * pixelScale_;
    scratch_.clear();
    mesher_->Mesh(text, rect, scale, scratch_);
    glm::vec4 color = text.color;
    color.a *= alpha;
    batch_.Add(scratch_, toMat3(world), color, UiBatch::Source::Glyphs, 0, clip);
}

}  // namespace platform
