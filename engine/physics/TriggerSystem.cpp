/*
 * Routes each volume to the tracker of its dimension and steps both trackers, 3D first, from one
 * callback registered with the world.
 */
#include "engine/physics/TriggerSystem.h"

#include "engine/core/World.h"
#include "engine/physics/TriggerVolume.h"

namespace engine {

// The callback captures this, so it has to be removed before the component goes; world_ is still
// null if attached() never ran.
TriggerSystem::~TriggerSystem() {
    if (world_) world_->RemoveSystem(systemId_);
}

TriggerSystem* TriggerSystem::find(const World& world) {
    return world.FindObjectOfType<TriggerSystem>(true);
}

void TriggerSystem::attached() {
    world_ = &world();
    systemId_ = world_->AddSystem(FramePhase::Triggers, [this](World&) { step(); });
    // Volumes that already have a system keep it, so none is registered twice.
    for (TriggerVolume* volume : world_->FindObjectsOfType<TriggerVolume>(true))
        if (!volume->system_) add(*volume);
}

void TriggerSystem::add(TriggerVolume& volume) {
    volume.system_ = Ref<TriggerSystem>(*this);
    (volume.is2D() ? volumes2D_ : volumes3D_).add(volume, nextSerial_++);
}

void TriggerSystem::volumeDestroyed(TriggerVolume& volume) {
    (volume.is2D() ? volumes2D_ : volumes3D_).removeDestroyed(volume);
}

void TriggerSystem::step() {
    // Each its own pass: the 3D handlers may move things before the 2D shapes are gathered.
    volumes3D_.step(world_->NewTransformPass());
    volumes2D_.step(world_->NewTransformPass());
}

}  // namespace engine
