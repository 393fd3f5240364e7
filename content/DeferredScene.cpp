/*
 * Runs a stored builder on its own object.
 */
#include "content/DeferredScene.h"

#include <utility>

namespace content {

void DeferredScene::Awake() {
    if (!build) return;
    // Emptied before the call, so a nested Awake returns early.
    const auto once = std::exchange(build, nullptr);
    once(gameObject());
}

}  // namespace content
