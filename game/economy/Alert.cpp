/*
 * Builds short messages, writes them into a copied template and schedules the copy's own
 * destruction. Create makes the copy, one of the message methods fills it, and each of those ends
 * in show, which sets the text and starts the countdown. Code that has just created an alert has
 * to call a message method, or nothing here removes it.
 */
#include "game/economy/Alert.h"

#include "engine/core/World.h"
#include "engine/haptics/Haptics.h"
#include "engine/haptics/HapticsService.h"
#include "engine/ui/Text.h"
#include "game/economy/GameAudio.h"
#include "game/progress/Constants.h"
#include "game/progress/GameManager.h"
#include "game/progress/PrefabReference.h"

namespace game {

Alert* Alert::Create(engine::World& world) {
    PrefabReference* registry = PrefabReference::Instance();
    engine::GameObject* layer = registry ? registry->TopUILayer.get() : nullptr;
    // A registry without a layer or a template also gives null, so the result has to be checked.
    if (!layer || !registry->AlertText) return nullptr;
    auto& copy = world.Instantiate(registry->AlertText, &layer->transform());
    return copy.GetComponent<Alert>();
}

void Alert::TellNotEnough(engine::World& world, bool isCoin,
                          engine::Ref<engine::GameObject>& slot) {
    if (slot) return;
    if (GameManager::isHapticEnabled())
        if (const auto* service = engine::HapticsService::find(world))
            service->haptics().play(engine::HapticPattern::LightImpact());
    Alert* message = Create(world);
    if (!message) return;
    // Filled once a copy exists; if Create fails, the slot stays empty and the next call tries
    // again.
    slot = message->gameObject();
    message->sendNoCoinAlert(isCoin);
}

void Alert::sendGiftAlert(GiftType giftType, std::int64_t value) {
    const char* unit = giftType == GiftType::coins ? " Coins" : " Gems";
    show(std::string("Congratulation, You got ") + Constants::GetDenomination(value) + unit, 3.0);
}

void Alert::sendNoCoinAlert(bool isCoin) {
    GameAudio::Play(world(), GameSound::NotEnoughMoney);
    show(std::string("Not enough ") + (isCoin ? "coins!" : "gems!"), 2.0);
}

void Alert::noTileEmpty() {
    show("No tile is available!", 2.0);
}

void Alert::show(const std::string& message, double seconds) {
    if (auto* text = alertText.get()) text->text = message;
    // Invoke finds the method by this name, which has to match the entry in operations().
    Invoke("destroy", seconds);
}

void Alert::destroy() {
    world().Destroy(gameObject());
}

const engine::Operations& Alert::operations() const {
    static const engine::Operations table =
        engine::Operations::of<Alert>({{"destroy", &Alert::destroy}});
    return table;
}

}  // namespace game
