#include "content/Controls.h"

#include "engine/core/World.h"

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

engine::GameObject* Controls::Find(const std::string& name) const {
    if (auto it = named_.find(name); it != named_.end()) return it->second.get();
    for (const auto& [prefix, resolver] : resolvers_)
        if (name.rfind(prefix, 0) == 0) return resolver(name);
    return nullptr;
}

}  // namespace content
