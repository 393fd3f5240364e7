/*
 * Builds a second camera that mirrors the main one but draws through the normals shader into its
 * own texture. Start sizes the texture, copies the main camera's settings and then overrides those
 * that make the companion different. LateUpdate keeps the texture's size and the aspect setting in
 * step, and returns early while the texture or the companion is unset, as after a Start that found
 * no camera.
 */
#include "game/scene/NormalsReplacementShader.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSpace.h"

namespace game {
namespace {

// Every setting of a camera, as the renderer reads them.
void CopySettings(const engine::Camera& from, engine::Camera& to) {
    // A snapshot: Start calls this once, and afterwards LateUpdate renews only keepWidthOfAspect.
    to.fieldOfView = from.fieldOfView;
    to.nearClipPlane = from.nearClipPlane;
    to.farClipPlane = from.farClipPlane;
    to.orthographic = from.orthographic;
    to.orthographicSize = from.orthographicSize;
    to.keepWidthOfAspect = from.keepWidthOfAspect;
    to.clearFlags = from.clearFlags;
    to.backgroundColor = from.backgroundColor;
    to.depth = from.depth;
    to.rect = from.rect;
    to.targetTexture = from.targetTexture;
    to.depthTextureMode = from.depthTextureMode;
    to.replacementShader = from.replacementShader;
    to.globalTextureName = from.globalTextureName;
}

}  // namespace

// Scales the viewport's width and height (rect.z and rect.w) by the screen and rounds: a width of
// 0.5 on a 1080 pixel screen gives 540. Each side is held to at least 1, so an empty viewport
// never asks for a texture of size zero.
glm::ivec2 NormalsReplacementShader::pixelSizeOf(const engine::Camera& main) {
    // Looked up again while the reference is empty, so an event system that appears later is
    // picked up; until then the reference resolution stands in.
    if (!events_) events_ = engine::EventSystem::Of(world());
    const engine::EventSystem* events = events_.get();
    const glm::vec2 screen = events ? events->screenSize() : engine::kReferenceResolution;
    const glm::vec2 view = glm::max(glm::vec2(main.rect.z, main.rect.w) * screen, glm::vec2(1));
    return {static_cast<int>(std::lround(view.x)), static_cast<int>(std::lround(view.y))};
}

void NormalsReplacementShader::LateUpdate() {
    // The screen can change shape (a window resized, a phone turned): the normals must keep
    // lining up with the main view, or the outlines drift off the shapes they trace.
    const engine::Camera* main = gameObject().GetComponent<engine::Camera>();
    if (!main || !renderTexture || !camera) return;
    const glm::ivec2 size = pixelSizeOf(*main);
    renderTexture->width = size.x;
    renderTexture->height = size.y;
    camera->keepWidthOfAspect = main->keepWidthOfAspect;
}

void NormalsReplacementShader::Start() {
    engine::Camera* main = gameObject().GetComponent<engine::Camera>();
    if (!main) {
        engine::Log::warning("NormalsReplacementShader on '" + gameObject().name +
                             "' has no camera beside it");
        return;
    }
    const glm::ivec2 size = pixelSizeOf(*main);
    renderTexture = std::make_shared<engine::RenderTexture>();
    renderTexture->name = kTextureName;
    renderTexture->width = size.x;
    renderTexture->height = size.y;
    renderTexture->depth = true;

    engine::GameObject& object = world().CreateObject("Normals camera", &transform());
    engine::Camera& normals = object.AddComponent<engine::Camera>();
    // Must come before the assignments below: it also copies the target texture, texture name,
    // replacement shader and depth, and would overwrite them with the main camera's.
    CopySettings(*main, normals);
    normals.targetTexture = renderTexture;
    normals.globalTextureName = kTextureName;
    normals.replacementShader = normalsShader;
    // One below the main camera's depth, for example -1 beside 0, so the normals are ready when
    // the main view is drawn.
    normals.depth = main->depth - 1.0f;
    camera = normals;
}

}  // namespace game
