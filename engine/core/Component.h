#pragma once
// Component: a part of a GameObject, owned by it and living exactly as long as it. Hold one across
// frames only through Ref<T>; a raw pointer is valid until the end of the frame at most.
#include <string_view>

namespace engine {

class GameObject;
class Transform;
class World;

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    World& world() const;

    // Animation clips set properties by name ("color.a", "fillAmount", "alpha"); a component that
    // has animatable properties overrides these. Unknown names return false.
    virtual bool SetAnimatedProperty(std::string_view /*property*/, float /*value*/) {
        return false;
    }
    virtual bool GetAnimatedProperty(std::string_view /*property*/, float& /*value*/) const {
        return false;
    }

protected:
    // Called once, when the component is added to its object.
    virtual void attached() {}

private:
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
};

}  // namespace engine
