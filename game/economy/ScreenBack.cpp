/*
 * Keeps screens with their close callbacks in the order they were added, and on back runs the
 * callback of the first one active in the hierarchy. Null and hidden screens are passed over, and
 * one press closes one screen.
 */
#include "game/economy/ScreenBack.h"

#include <utility>

#include "engine/core/GameObject.h"

namespace game {

void ScreenBack::Add(engine::GameObject& screen, std::function<void()> close) {
    screens_.push_back({screen, std::move(close)});
}

engine::GameObject* ScreenBack::top() const {
    for (const Entry& entry : screens_)
        if (engine::GameObject* screen = entry.screen.get(); screen && screen->activeInHierarchy())
            return screen;
    return nullptr;
}

// top gives only the object, so its entry is searched for again to reach the callback.
void ScreenBack::back() {
    const engine::GameObject* shown = top();
    if (!shown) return;
    for (const Entry& entry : screens_)
        if (entry.screen.get() == shown) {
            entry.close();
            return;
        }
}

const engine::Operations& ScreenBack::operations() const {
    static const engine::Operations table =
        engine::Operations::of<ScreenBack>({{"back", &ScreenBack::back}});
    return table;
}

}  // namespace game
