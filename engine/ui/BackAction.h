#pragma once
// BackAction: where the platform's back action (Escape on a keyboard, a phone's back key) reaches
// the scene. Whoever builds the scene adds one to a scene object and binds what going back means
// there to onBack; the platform and the scenario runner call Press().
//
// Lifetime: a component; find it with find(world). Main thread only.
#include "engine/core/Component.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class BackAction : public Component {
public:
    UiEvent<> onBack;

    void Press() const { onBack.Invoke(); }

    // The world's first back action, hidden or not, or null.
    static BackAction* find(const World& world);
};

}  // namespace engine
