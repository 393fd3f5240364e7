#pragma once
// Sprite: a picture by name, a plain handle that the platform resolves when drawing. Compare and
// copy freely; an empty name is no sprite.
#include <string>

namespace engine {

struct Sprite {
    std::string name;
    explicit operator bool() const { return !name.empty(); }
    friend bool operator==(const Sprite&, const Sprite&) = default;
};

}  // namespace engine
