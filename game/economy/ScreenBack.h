#pragma once
// ScreenBack: what the back action means in the game: the screen or popup on top closes, as its
// own close control would close it (a popup's reward stays unclaimed). With nothing open it does
// nothing: the game never quits behind the player's back.
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

class ScreenBack : public engine::Behaviour {
public:
    // A screen and how it closes; screens are added top first (the first shown one closes).
    void Add(engine::GameObject& screen, std::function<void()> close);
    // Bound to the platform's back action.
    void back();
    // The screen that back would close now, or null.
    engine::GameObject* top() const;

    const engine::Operations& operations() const override;

private:
    struct Entry {
        engine::Ref<engine::GameObject> screen;
        std::function<void()> close;
    };
    std::vector<Entry> screens_;
};

}  // namespace game
