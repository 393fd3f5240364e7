/*
 * Both lookups go through the owner, null until addComponent, so constructors cannot use them.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace engine {

Transform& Component::transform() const {
    return gameObject_->transform();
}
World& Component::world() const {
    return gameObject_->world();
}

}  // namespace engine
