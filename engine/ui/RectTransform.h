#pragma once
// RectTransform: where a UI element lies inside its parent's rectangle: anchors (fractions of the
// parent rect), a pivot (fraction of its own rect), an anchored position (the pivot's offset from
// the anchor point) and a size delta (its size beyond the anchors' span), all in the parent's
// units.
//
// Lifetime: a component; it lives as long as its object. Hold it across frames through
// Ref<RectTransform>. Rects and corners are values computed on each call from the parent chain.
//
// The object's Transform localPosition (x, y) is the truth for where the pivot is, and
// anchoredPosition reads and writes it; so re-parenting that keeps the world position keeps the
// element in place, and clips that move the Transform move the element. Changing anchors, pivot or
// size keeps the anchored positions of this element and of the elements below it, which re-anchor
// to the new rectangle. z of localPosition is depth only and is never touched here.
#include <array>
#include <glm/glm.hpp>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ObjectId.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class CanvasGroup;
class GameObject;
class Graphic;
class RectMask;
class Transform;
class World;

class RectTransform final : public Component {
public:
    // The object's RectTransform, added when it has none.
    static RectTransform& Of(GameObject& object);
    // The object's RectTransform or null, without adding one.
    static RectTransform* Find(const GameObject& object);
    // A new UI object under parent: centred anchors and pivot, anchored at (0, 0), 100 x 100.
    static RectTransform& Create(World& world, std::string name, Transform* parent);

    glm::vec2 anchorMin() const { return anchorMin_; }
    void anchorMin(glm::vec2 value);
    glm::vec2 anchorMax() const { return anchorMax_; }
    void anchorMax(glm::vec2 value);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    glm::vec2 pivot() const { return pivot_; }
    void pivot(glm::vec2 value);
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    void sizeDelta(glm::vec2 value);
    // Sets sizeDelta so that the rect gets this size with the current anchors.
    void SetSize(glm::vec2 size);
    // Anchors at the parent's corners, no size delta, anchored at (0, 0): fills the parent.
    void Stretch();

    glm::vec2 anchoredPosition() const;
    void anchoredPosition(glm::vec2 value);

    // The rect in the object's local space (the pivot at the origin).
    Rect rect() const;
    // The rect this element has inside a parent rect (null: no parent rect, the size is sizeDelta).
    Rect rectIn(const Rect* parentRect) const;
    // The anchor point inside a parent rect, interpolated between the anchors by the pivot.
    glm::vec2 anchorReferenceIn(const Rect* parentRect) const;

    // Corners in UI world space: bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec2, 4> worldCorners() const;
    // The axis-aligned bounds of the corners in UI world space.
    Rect worldRect() const;
    // The rect's centre in UI world space.
    glm::vec2 worldCenter() const;
    bool containsUiWorldPoint(glm::vec2 uiWorldPoint) const;
    // Screen points use the root canvas's screen (the reference resolution without a canvas).
    bool containsScreenPoint(glm::vec2 screenPoint) const;
    bool ScreenPointToLocal(glm::vec2 screenPoint, glm::vec2& local) const;
    glm::vec2 screenSize() const;

    RectTransform* parentRect() const;
    // The nearest canvas on this object or above it, and the outermost one.
    Canvas* canvas() const;
    Canvas* rootCanvas() const;

    // The UI parts on this same object (null when absent); they register themselves.
    Graphic* graphic() const { return graphic_; }
    CanvasGroup* canvasGroup() const { return group_; }
    Canvas* ownCanvas() const { return canvas_; }
    RectMask* mask() const { return mask_; }

    // "anchoredPosition.x", "anchoredPosition.y", "sizeDelta.x", "sizeDelta.y".
    bool SetAnimatedProperty(std::string_view property, float value) override;
    bool GetAnimatedProperty(std::string_view property, float& value) const override;

private:
    friend class Graphic;
    friend class CanvasGroup;
    friend class Canvas;
    friend class RectMask;
    template <class F>
    void change(F&& apply);
    void parentRectChanged(const Rect& oldParentRect);
    void childrenRectChanged(const Rect& oldRect);
    std::optional<Rect> parentRectValue() const;

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 sizeDelta_{100.0f};
    Graphic* graphic_ = nullptr;
    CanvasGroup* group_ = nullptr;
    Canvas* canvas_ = nullptr;
    RectMask* mask_ = nullptr;
    // The parent's RectTransform, remembered with the parent's id (ids are never reused).
    mutable ObjectId parentId_{};
    mutable RectTransform* parentRect_ = nullptr;
};

}  // namespace engine
