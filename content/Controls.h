#pragma once
// Controls: the scene's named controls ("shop.open", "tile.3.unlock", "gift.5"), so scenario
// scripts can press them where a player would. Names map to objects directly, or through a
// resolver for controls that come and go (a gift box exists only while it stands on a tile).
#include <functional>
#include <map>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace content {

class Controls : public engine::Behaviour {
public:
    using Resolver = std::function<engine::GameObject*(const std::string& name)>;

    static Controls* Of(const engine::World& world);

    void Add(const std::string& name, engine::GameObject& control);
    // Names that start with `prefix` are asked of the resolver.
    void AddResolver(const std::string& prefix, Resolver resolver);
    // The control's object, or null when there is none now.
    engine::GameObject* Find(const std::string& name) const;

    // A screen point on the play area that no control or piece covers, for taps and releases
    // "away" from everything: between the top bar and the board (540, 1500 on the 1080 x 1920
    // screen), at any screen shape.
    glm::vec2 FreePoint() const;

private:
    std::map<std::string, engine::Ref<engine::GameObject>> named_;
    std::map<std::string, Resolver> resolvers_;
};

}  // namespace content
