#include "content/Controls.h"

#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"

namespace content {

Controls* Controls::Of(const engine::World& world) {
    return world.FindObjectOfType<Controls>(true);
}

void Controls::Add(const std::string& name, engine::GameObject& control) {
    named_[name] = control;
}

void Controls::AddResolver(const std::string& prefix, Resolver resolver) {
    resolvers_[prefix] = std::move(resolver);
}

glm::vec2 Controls::FreePoint() const {
    // The bars move with the screen's edges and the board stays at the centre, so the gap
    // above the board is found from the centre.
    const engine::EventSystem* events = engine::EventSystem::Of(world());
    const glm::vec2 screen = events ? events->screenSize() : engine::kReferenceResolution;
    return screen * 0.5f + glm::vec2(0.0f, 540.0f);
}

engine::GameObject* Controls::Find(const std::string& name) const {
    if (auto it = named_.find(name); it != named_.end()) return it->second.get();
    for (const auto& [prefix, resolver] : resolvers_)
        if (name.rfind(prefix, 0) == 0) return resolver(name);
    return nullptr;
}

}  // namespace content
