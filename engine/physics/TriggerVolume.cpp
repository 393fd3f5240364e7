/*
 * Joins a volume to the trigger system, passes events to its object's behaviours and tracks
 * whether a kept shape is still current.
 */
#include "engine/physics/TriggerVolume.h"

#include "engine/core/GameObject.h"
#include "engine/physics/TriggerSystem.h"

namespace engine {

// The new state is recorded even when the answer is false, so the caller must rebuild its shape
// then; the next call compares against this state.
bool TriggerVolume::shapeStillHolds(std::uint64_t pass) {
    const std::uint64_t version = transform().worldVersion(pass);
    const ShapeValues values = shapeValues();
    const bool holds = shapeMade_ && version == shapeWorldVersion_ && values == shapeValues_;
    shapeMade_ = true;
    shapeWorldVersion_ = version;
    shapeValues_ = values;
    return holds;
}

void TriggerVolume::Awake() {
    // Set even without a system: a volume gathered later, or before it woke, takes part only once
    // this is true.
    woken_ = true;
    if (system_) return;  // gathered when the system was added
    if (TriggerSystem* system = TriggerSystem::find(world())) system->add(*this);
}

void TriggerVolume::OnDestroy() {
    if (TriggerSystem* system = system_.get()) system->volumeDestroyed(*this);
}

void TriggerVolume::deliver(TriggerEvent event, TriggerVolume& other) {
    // Components are only ever added to an object: the ones not seen yet are at the end.
    const auto& components = gameObject().components();
    for (; componentsSeen_ < components.size(); ++componentsSeen_)
        if (auto* behaviour = dynamic_cast<Behaviour*>(components[componentsSeen_].get()))
            behaviours_.push_back(behaviour);
    // Indices and a count fixed here keep the loop valid if behaviours_ grows during a handler.
    const std::size_t count = behaviours_.size();
    for (std::size_t i = 0; i < count; ++i)
        if (behaviours_[i]->isActiveAndEnabled()) send(*behaviours_[i], event, other);
}

}  // namespace engine
