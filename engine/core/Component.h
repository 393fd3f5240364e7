#pragma once
// Component: a part of a GameObject, owned by it and living exactly as long as it. Hold one across
// frames only through Ref<T>; a raw pointer is valid until the end of the frame at most.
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

protected:
    // Called once, when the component is added to its object.
    virtual void attached() {}

private:
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
};

}  // namespace engine
