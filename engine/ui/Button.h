#pragma once
// Button: a control that runs its onClick bindings when clicked, while it is interactable, enabled,
// active, and no canvas group above it turns interaction off. A click on a button that cannot act
// does nothing and goes no further (the button still takes it).
//
// Lifetime: a behaviour; hold it through Ref<Button>. See UiEvent for what listeners may capture.
#include "engine/core/Behaviour.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Behaviour, public IPointerClickHandler {
public:
    bool interactable = true;
    UiEvent<> onClick;

    bool IsInteractable() const;
    // What a click does: runs onClick when the button can act.
    void Press();
    void OnPointerClick(const PointerEventData& data) override;
};

}  // namespace engine
