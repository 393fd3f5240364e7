#include "engine/physics/TriggerVolume.h"

#include "engine/core/GameObject.h"
#include "engine/physics/TriggerSystem.h"

namespace engine {

bool TriggerVolume::shapeStillHolds() {
    const std::uint64_t version = transform().worldVersion();
    const ShapeValues values = shapeValues();
    const bool holds = shapeMade_ && version == shapeWorldVersion_ && values == shapeValues_;
    shapeMade_ = true;
    shapeWorldVersion_ = version;
    shapeValues_ = values;
    return holds;
}

void TriggerVolume::Awake() {
    woken_ = true;
    if (system_) return;  // gathered when the system was added
    if (TriggerSystem* system = TriggerSystem::find(world())) system->add(*this);
}

void TriggerVolume::OnDestroy() {
    if (TriggerSystem* system = system_.get()) system->volumeDestroyed(*this);
}

void TriggerVolume::deliver(TriggerEvent event, TriggerVolume& other) {
    const auto& components = gameObject().components();
    const std::size_t count = components.size();
    for (std::size_t i = 0; i < count; ++i) {
        auto* behaviour = dynamic_cast<Behaviour*>(components[i].get());
        if (behaviour && behaviour->isActiveAndEnabled()) send(*behaviour, event, other);
    }
}

}  // namespace engine
