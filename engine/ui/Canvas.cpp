/*
 * Fits a root canvas to the screen. Screen and scaling setters store their input and end in
 * Refresh(), which recomputes the scale and, for a root only, rewrites the transform, the rect and
 * the safe-area fitters. A nested canvas keeps its own scale_ but reports the root's.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasList.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeAreaFitter.h"

namespace engine {

void Canvas::attached() {
    rect_ = &RectTransform::Of(gameObject());
    // Comes before Refresh(): the canvas lookups that follow go through rect_.
    rect_->canvas_ = this;
    CanvasList::Of(world()).Add(*this);
    // With no event system yet, the default screen stays until SetScreen() is called.
    if (const EventSystem* events = EventSystem::Of(world())) {
        screen_ = events->screenSize();
        safe_ = events->safeArea();
    }
    Refresh();
}

void Canvas::SetScreen(glm::vec2 pixels, Rect safeArea) {
    if (pixels == screen_ && safeArea == safe_) return;
    screen_ = pixels;
    safe_ = safeArea;
    Refresh();
}

void Canvas::SetScaling(CanvasScaleMode mode, glm::vec2 referenceResolution,
                        float matchWidthOrHeight) {
    mode_ = mode;
    reference_ = referenceResolution;
    match_ = glm::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    Refresh();
}

void Canvas::SetConstantScaleFactor(float factor) {
    mode_ = CanvasScaleMode::ConstantPixelSize;
    constant_ = factor;
    Refresh();
}

float Canvas::computeScale() const {
    switch (mode_) {
        case CanvasScaleMode::ConstantPixelSize:
            return constant_;
        case CanvasScaleMode::FitReference:
            return fitScale(screen_, reference_);
        case CanvasScaleMode::MatchWidthOrHeight: {
            // Blending logarithms treats doubling and halving evenly: ratios 2 and 0.5 give 1 and
            // -1, so a match of 0.5 yields 0 and a scale of 1, where a plain average would give
            // 1.25.
            const float w = std::log2(screen_.x / reference_.x);
            const float h = std::log2(screen_.y / reference_.y);
            return std::exp2(w + (h - w) * match_);
        }
    }
    return 1.0f;
}

void Canvas::Refresh() {
    scale_ = computeScale();
    // The size below is divided by the scale, so a scale of zero or less leaves the old layout in
    // place.
    if (!isRootCanvas() || scale_ <= 0.0f) return;
    Transform& t = transform();
    t.localPosition.x = 0.0f;
    t.localPosition.y = 0.0f;
    t.localScale = glm::vec3(scale_);
    rect_->pivot({0.5f, 0.5f});
    rect_->sizeDelta(screen_ / scale_);
    rect_->anchoredPosition({0.0f, 0.0f});
    for (SafeAreaFitter* fitter : gameObject().GetComponentsInChildren<SafeAreaFitter>(true))
        fitter->Fit();
}

float Canvas::scaleFactor() const {
    const Canvas* root = rect_->rootCanvas();
    return root ? root->scale_ : scale_;
}

bool Canvas::isRootCanvas() const {
    const RectTransform* parent = rect_->parentRect();
    return !parent || !parent->canvas();
}

Canvas& Canvas::rootCanvas() {
    Canvas* root = rect_->rootCanvas();
    return root ? *root : *this;
}

}  // namespace engine
