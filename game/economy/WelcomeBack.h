#pragma once
// WelcomeBack: the popup that greets a player coming back with what the board earned meanwhile
// (OfflineEarnings). It shows the owed time away and coins; its claim pays them once, clearing
// what is owed in the same transaction, and closes it. Closing it otherwise (the back action)
// keeps the coins owed: the popup comes back with them at the next start.
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

class WelcomeBack : public engine::Behaviour {
public:
    engine::Ref<engine::Text> timeText;
    engine::Ref<engine::Text> coinText;
    engine::Ref<engine::GameObject> capNote;  // shown when the time away passed the cap

    // "2h 05m", "45m 10s", "3d 4h": the time away in the largest two units.
    static std::string FormatAway(std::int64_t seconds);

    void OnEnable() override;
    // Bound to the claim control.
    void claim();
    void close();

    const engine::Operations& operations() const override;
};

}  // namespace game
