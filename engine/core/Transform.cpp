/*
 * Computes an object's world placement from its parent chain and edits the hierarchy. Positions
 * and point conversions go through the cached world matrix, while world rotation and scale are
 * multiplied up the chain on each call. The cache is checked when read: it remembers the local
 * values and the parent's version it was made from, so code may write the local fields directly.
 * Re-parenting updates the parent pointer and both child lists before it passes on the active
 * state.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

glm::vec3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition) : localPosition;
}

void Transform::position(const glm::vec3& world) {
    localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

glm::quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation : localRotation;
}

void Transform::rotation(const glm::quat& world) {
    // Since world is parent times local, the parent's inverse must stand on the left; quaternion
    // products depend on their order.
    localRotation = parent_ ? glm::inverse(parent_->rotation()) * world : world;
}

glm::vec3 Transform::lossyScale() const {
    // A product per axis ignores rotations between the levels, so under a rotated, unevenly scaled
    // chain it only approximates the real scale.
    return parent_ ? parent_->lossyScale() * localScale : localScale;
}

glm::vec3 Transform::eulerAngles() const {
    return glm::degrees(glm::eulerAngles(rotation()));
}
void Transform::eulerAngles(const glm::vec3& degrees) {
    rotation(glm::quat(glm::radians(degrees)));
}
glm::vec3 Transform::localEulerAngles() const {
    return glm::degrees(glm::eulerAngles(localRotation));
}
void Transform::localEulerAngles(const glm::vec3& degrees) {
    localRotation = glm::quat(glm::radians(degrees));
}

glm::vec3 Transform::forward() const {
    return rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::right() const {
    return rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::up() const {
    return rotation() * glm::vec3(0, 1, 0);
}

glm::mat4 Transform::localMatrix() const {
    // Translation * rotation * scale, written out: the rotation's columns scaled, the position
    // last.
    const glm::mat3 r = glm::mat3_cast(localRotation);
    glm::mat4 m(1.0f);
    for (int c = 0; c < 3; ++c) m[c] = glm::vec4(r[c] * localScale[c], 0.0f);
    m[3] = glm::vec4(localPosition, 1.0f);
    return m;
}

bool Transform::worldCacheCurrent(std::uint64_t parentVersion) const {
    return world_.made && world_.parentVersion == parentVersion &&
           world_.position == localPosition && world_.rotation == localRotation &&
           world_.scale == localScale;
}

const glm::mat4& Transform::worldMatrix(std::uint64_t pass) const {
    if (pass != 0 && world_.checkedIn == pass) return world_.matrix;
    // The parent is refreshed first, recursively up to the root, so that the version read next
    // belongs to its current matrix.
    const glm::mat4* parentMatrix = parent_ ? &parent_->worldMatrix(pass) : nullptr;
    const std::uint64_t parentVersion = parent_ ? parent_->world_.version : 0;
    if (pass != 0) world_.checkedIn = pass;
    if (worldCacheCurrent(parentVersion)) return world_.matrix;
    world_.matrix = parentMatrix ? *parentMatrix * localMatrix() : localMatrix();
    world_.position = localPosition;
    world_.rotation = localRotation;
    world_.scale = localScale;
    world_.parentVersion = parentVersion;
    // Children hold the old number as their parentVersion, so they remake their own matrices when
    // next asked.
    ++world_.version;
    world_.made = true;
    return world_.matrix;
}

glm::mat4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
    const glm::vec3 dir = worldTarget - position();
    // A target within about a millionth of a unit gives no usable direction, so the rotation stays
    // as it is.
    if (glm::dot(dir, dir) < 1e-12f) return;
    // quatLookAtLH looks down +z, the objects' forward.
    rotation(glm::quatLookAtLH(glm::normalize(dir), worldUp));
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    if (parent == parent_) return;
    // A loop in the parent chain would make every walk up it endless.
    if (parent && (parent == this || parent->IsChildOf(*this))) return;
    // The world values are read while the old parent is still linked; after detach they would come
    // out as the local ones.
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    const glm::vec3 worldScale = lossyScale();
    detach();
    parent_ = parent;
    // The new parent may happen to have the same version number as the old one, so comparing
    // versions alone could keep a stale matrix.
    world_.made = false;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorld) {
        position(worldPos);
        rotation(worldRot);
        const glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        // A world scale of 6 under a parent scale of -2 becomes 6 / 2 * -1 = -3, and -3 * -2 is 6
        // again. On an axis where the parent's scale is 0, sign makes the local scale 0.
        localScale = worldScale / glm::max(glm::abs(parentScale), glm::vec3(1e-12f)) *
                     glm::sign(parentScale);
    }
    owner_.world().updateActiveInHierarchy(owner_,
                                           !parent_ || parent_->gameObject().activeInHierarchy());
}

void Transform::detach() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
    world_.made = false;
}

int Transform::siblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    const auto size = static_cast<int>(siblings.size());
    // The index counts places after this transform was taken out: moving A to 1 in A, B, C gives
    // B, A, C. Anything out of range means last.
    const int at = index < 0 || index > size ? size : index;
    siblings.insert(siblings.begin() + at, this);
}

Transform* Transform::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* c : children_) {
        if (c->gameObject().name != head) continue;
        if (slash == std::string_view::npos) return c;
        // Siblings may share a name, so when the rest of the path fails under one match the search
        // goes on to the next.
        if (Transform* found = c->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

}  // namespace engine
