#pragma once
// Sunflower_Controller: a sunflower patch that the farmer changes by walking through it during
// a work cycle: sowing makes it small, watering big, mowing empties it (with a burst of the
// farmer's mowing effect). Three seconds after a change its plants settle into their idle clip.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class LegacyAnimation;
}

namespace game {

class Sunflower_Controller : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::LegacyAnimation>> Anims;  // collected at start
    int State = 0;  // 0 empty, 1 sown (small), 2 watered (big)

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void playidleAnimation();

    const engine::Operations& operations() const override;

private:
    void playAll(const char* clip);
};

}  // namespace game
