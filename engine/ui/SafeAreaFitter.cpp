/*
 * Expresses the root canvas's safe area as anchor fractions of its screen, so the rect follows
 * from the anchors alone. Without a root canvas the rect is left as it was.
 */
#include "engine/ui/SafeAreaFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void SafeAreaFitter::Fit() {
    RectTransform& rect = RectTransform::Of(gameObject());
    const Canvas* root = rect.rootCanvas();
    if (!root) return;
    // At least 1 in each direction, so the divisions below never meet a zero.
    const glm::vec2 screen = glm::max(root->screenSize(), glm::vec2(1.0f));
    const Rect safe = root->safeArea();
    rect.SetAnchors(safe.min() / screen, safe.max() / screen);
    rect.sizeDelta({0.0f, 0.0f});
    rect.anchoredPosition({0.0f, 0.0f});
}

}  // namespace engine
