#pragma once
// DeferredScene: a scene of the world that the player has not reached yet. Its scenery, and the
// navigation mesh its walkers find their way around it with, are built the first time the scene
// is shown, so a game keeps in memory only the scenery of the places it has been to.
//
// Lifetime: a behaviour on the scene's root, which stays hidden until it is reached; the build
// runs once, in Awake, before anything under the root wakes.
#include <functional>

#include "engine/core/Behaviour.h"

namespace content {

class DeferredScene : public engine::Behaviour {
public:
    std::function<void(engine::GameObject& root)> build;

    void Awake() override;
};

}  // namespace content
