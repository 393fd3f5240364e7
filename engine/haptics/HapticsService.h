#pragma once
// HapticsService: the component through which behaviours reach the scene's Haptics; it owns it.
// Whoever builds the scene adds one to a scene object; the app then gives its Haptics a back end
// (the device in a window, a recording when headless). Behaviours find it with find(world), best
// once at start, keeping a Ref<HapticsService>; the Haptics lives as long as the component.
#include <memory>

#include "engine/core/Component.h"

namespace engine {

class Haptics;
class World;

class HapticsService : public Component {
public:
    HapticsService();
    ~HapticsService() override;

    Haptics& haptics() const { return *haptics_; }

    // The world's first service, hidden or not, or null.
    static HapticsService* find(const World& world);

private:
    std::unique_ptr<Haptics> haptics_;
};

}  // namespace engine
