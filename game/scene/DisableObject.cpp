/*
 * disableObject schedules disable by name, and disable deactivates the object; the strings in
 * operations() and in Invoke must stay the same.
 */
#include "game/scene/DisableObject.h"

#include "engine/core/GameObject.h"

namespace game {

void DisableObject::disableObject() {
    Invoke("disable", time);
}

void DisableObject::disable() {
    gameObject().SetActive(false);
}

const engine::Operations& DisableObject::operations() const {
    static const engine::Operations table = engine::Operations::of<DisableObject>(
        {{"disableObject", &DisableObject::disableObject}, {"disable", &DisableObject::disable}});
    return table;
}

}  // namespace game
