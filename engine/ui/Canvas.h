#pragma once
// Canvas: the root of a UI tree. A root canvas (one with no canvas above it) covers the screen:
// its rect is the screen size in reference units, centred on the screen, and its scale turns
// reference units into pixels, so its elements are laid out in reference units and land in UI
// world space in pixels. Root canvases hit-test and draw by sortingOrder (higher on top; equal
// orders by creation, later on top). A canvas below another is laid out like any element and
// takes the order of the hierarchy. The screen may have any shape: with FitReference the
// reference area keeps its scale and the canvas grows along the longer side, and SafeAreaFitter
// objects below a root canvas follow the screen's safe area.
//
// Lifetime: a behaviour; hold it through Ref<Canvas>. Disabling it hides and unhooks everything
// below it from pointer hits. Adding one to an object adds a RectTransform too. A canvas
// re-parented to or from the top of a tree takes its root layout at the next Refresh().
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiSpace.h"

namespace engine {

class RectTransform;

enum class CanvasScaleMode {
    ConstantPixelSize,   // the scale is constantScaleFactor
    FitReference,        // the largest scale at which the whole reference area fits the screen
    MatchWidthOrHeight,  // a geometric blend of the width and height ratios by matchWidthOrHeight
};

class Canvas final : public Behaviour {
public:
    int sortingOrder = 0;

    glm::vec2 screenSize() const { return screen_; }
    // The part of the screen controls may use, in screen points (see defaultSafeArea).
    Rect safeArea() const { return safe_; }
    // The platform (through the event system) tells every canvas the screen's size in pixels
    // and its safe area in screen points.
    void SetScreen(glm::vec2 pixels, Rect safeArea);
    // Reference units to pixels: the root canvas's factor, for every canvas of the tree.
    float scaleFactor() const;

    CanvasScaleMode scaleMode() const { return mode_; }
    void SetScaling(CanvasScaleMode mode, glm::vec2 referenceResolution = kReferenceResolution,
                    float matchWidthOrHeight = 0.0f);
    void SetConstantScaleFactor(float factor);

    bool isRootCanvas() const;
    Canvas& rootCanvas();
    RectTransform& rectTransform() const { return *rect_; }
    // Re-applies the root layout (size, scale, centre) from the settings above, then the safe
    // area to the fitters below a root canvas.
    void Refresh();

protected:
    void attached() override;

private:
    float computeScale() const;

    RectTransform* rect_ = nullptr;
    glm::vec2 screen_ = kReferenceResolution;
    Rect safe_ = defaultSafeArea(kReferenceResolution);
    CanvasScaleMode mode_ = CanvasScaleMode::FitReference;
    glm::vec2 reference_ = kReferenceResolution;
    float match_ = 0.0f;
    float constant_ = 1.0f;
    float scale_ = 1.0f;
};

}  // namespace engine
