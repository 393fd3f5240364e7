#pragma once
// Template: the designer's object template, a function that builds an object tree under a parent
// (or as a root) and returns its root. World::Instantiate builds it and then wakes it up; the
// builder itself must not rely on any behaviour step having run.
#include <functional>
#include <string>

namespace engine {

class GameObject;
class Transform;
class World;

struct Template {
    std::string name;
    std::function<GameObject&(World&, Transform* parent)> build;
    explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace engine
