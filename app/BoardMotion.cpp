/*
 * Decides whether the board still moves by testing a held pointer, then the auto-clicker and its
 * coins, then three layers, and stops at the first that says yes.
 */
#include "app/BoardMotion.h"

#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "game/economy/AutoClicker.h"
#include "game/progress/MainCanvasController.h"
#include "game/progress/PrefabReference.h"

namespace app {

// A null or hidden layer counts as still. Past that test the layer is active, so each child's own
// flag is enough.
bool BoardMotion::hasShownChild(const engine::GameObject* layer) {
    if (!layer || !layer->activeInHierarchy()) return false;
    for (const engine::Transform* child : layer->transform().children())
        if (child->gameObject().activeSelf()) return true;
    return false;
}

bool BoardMotion::Moving() {
    // Searched for only while the Ref is empty. With no canvas the answer is false, even while a
    // pointer is held.
    if (!canvas_) canvas_ = world_.FindObjectOfType<game::MainCanvasController>(true);
    const game::MainCanvasController* canvas = canvas_.get();
    if (!canvas) return false;
    // A finger on the board: a piece may be held still in the middle of a drag.
    if (const engine::EventSystem* events = engine::EventSystem::Of(world_);
        events && events->input().pointerHeld())
        return true;
    if (const game::AutoClicker* clicker = canvas->autoClicker.get();
        clicker && (clicker->autoClicking() || hasShownChild(clicker->coinLayer.get())))
        return true;
    const game::PrefabReference* registry = game::PrefabReference::Instance();
    return hasShownChild(canvas->TopMostUiLayer.get()) ||
           hasShownChild(canvas->draggingLayer.get()) ||
           (registry && hasShownChild(registry->TopUILayer.get()));
}

}  // namespace app
