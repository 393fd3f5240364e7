/*
 * Calls one named operation on an object's behaviours and reports whether any of them had it.
 */
#include "engine/anim/AnimationEvents.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

bool sendAnimationEvent(GameObject& object, std::string_view operation) {
    bool taken = false;
    // By index: an operation may add components to the object.
    for (std::size_t i = 0; i < object.components().size(); ++i) {
        // The cast gives null for components that are not behaviours. The size is read again each
        // turn, so components appended by a call are visited too.
        auto* b = dynamic_cast<Behaviour*>(object.components()[i].get());
        if (!b || !b->hasOperation(operation)) continue;
        b->call(operation);
        taken = true;
    }
    if (!taken)
        Log::error("animation event '" + std::string(operation) + "' on '" + object.name +
                   "' has no receiver");
    return taken;
}

}  // namespace engine
