/*
 * Sends pointer clicks and direct Press() calls down one path, so both obey the same
 * IsInteractable() test.
 */
#include "engine/ui/Button.h"

#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Button::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::InteractableAt(gameObject());
}

void Button::Press() {
    if (IsInteractable()) onClick.Invoke();
}

void Button::OnPointerClick(const PointerEventData& /*data*/) {
    Press();
}

}  // namespace engine
