/*
 * Keeps an object's own state and tells the world of changes that affect behaviours.
 */
#include "engine/core/GameObject.h"

#include "engine/core/World.h"

namespace engine {

const ObjectTable& objectTableOf(const GameObject& object) {
    return object.world().objects();
}
ObjectId objectIdOf(const GameObject& object) {
    return object.id();
}

GameObject::GameObject(World& world, ObjectId id, std::string name)
    : name(std::move(name)), world_(world), id_(id), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    const Transform* parent = transform_.parent();
    // An object without a parent counts as having an active one. The world derives the new
    // activeInHierarchy from this.
    world_.updateActiveInHierarchy(*this, !parent || parent->gameObject().activeInHierarchy());
}

void GameObject::addComponent(std::unique_ptr<Component> component) {
    Component& added = *component;
    added.gameObject_ = this;
    components_.push_back(std::move(component));
    // By now the owner is set and the component listed, so attached can use both.
    added.attached();
    world_.onComponentAdded(*this, added);
}

}  // namespace engine
