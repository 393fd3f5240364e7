#pragma once
// Alert: a floating message that writes its text and removes itself a few seconds later.
// Created as a copy of the registry's alert template under the top interface layer.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/progress/GameTypes.h"

namespace engine {
class Text;
class World;
}  // namespace engine

namespace game {

class Alert : public engine::Behaviour {
public:
    engine::Ref<engine::Text> alertText;

    // A new alert from the registry's template under its top layer, or null without a registry.
    static Alert* Create(engine::World& world);
    // Tells the player a price is out of reach: the light haptic (when haptics are on) and a
    // "Not enough coins!" (or gems) alert, kept in `slot`. While the slot's last alert is still on
    // screen, nothing more is said.
    static void TellNotEnough(engine::World& world, bool isCoin,
                              engine::Ref<engine::GameObject>& slot);

    void sendGiftAlert(GiftType giftType, std::int64_t value);
    void sendNoCoinAlert(bool isCoin);
    void noTileEmpty();
    void destroy();

    const engine::Operations& operations() const override;

private:
    void show(const std::string& message, double seconds);
};

}  // namespace game
