#pragma once
// NewAnimalUnlock: the popup of an animal level reached for the first time. Each time it is
// shown it tells the animal, its stage and its coin and gem reward; its claim pays that once and
// closes the popup, its close control just closes it.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class NewAnimalUnlock : public engine::Behaviour {
public:
    engine::Ref<engine::Text> coinText;
    engine::Ref<engine::Text> gemText;
    engine::Ref<engine::Text> stageText;
    engine::Ref<engine::Text> AnimalNameText;
    engine::Ref<engine::Image> image;

    // The reward of reaching an animal level; nothing past the ends of the tables.
    static std::int64_t CoinReward(int level);
    static std::int64_t GemReward(int level);

    void OnEnable() override;
    // Bound to the claim control.
    void Claim();
    // Bound to the close control.
    void close();

    const engine::Operations& operations() const override;

private:
    bool claimed_ = false;
};

}  // namespace game
