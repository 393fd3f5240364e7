/*
 * Builds the component's Haptics and finds the component in a world.
 */
#include "engine/haptics/HapticsService.h"

#include "engine/core/World.h"
#include "engine/haptics/Haptics.h"

namespace engine {

HapticsService::HapticsService() : haptics_(std::make_unique<Haptics>()) {}
// Defined here, where Haptics is complete, as unique_ptr's deleter needs.
HapticsService::~HapticsService() = default;

HapticsService* HapticsService::find(const World& world) {
    return world.FindObjectOfType<HapticsService>(true);
}

}  // namespace engine
