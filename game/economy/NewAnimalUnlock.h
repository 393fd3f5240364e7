#pragma once
// NewAnimalUnlock: the popup of an animal level reached for the first time. It shows the oldest
// new animal whose reward is still owed (OwedRewards, kind Progress::kNewAnimal; the highest
// level when none is): the animal, its stage and its coin and gem reward. Its claim pays that and
// settles it in one transaction, then closes the popup; its close control waives it and closes
// the popup. A second press, or a showing with nothing owed, pays nothing.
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
    static int shownLevel();
};

}  // namespace game
