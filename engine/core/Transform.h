#pragma once
// Transform: an object's place in the hierarchy: local position, rotation and scale, its parent
// and its ordered children (later children draw over earlier ones in the interface).
// World values are computed from the parent chain; the world matrix is kept between calls and made
// again only when this transform's local values, or its parent's world matrix, have changed since.
// Pointers to children and parents are valid until the end of the frame; hold Refs to their
// objects across frames.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    glm::vec3 position() const;
    void position(const glm::vec3& world);
    glm::quat rotation() const;
    void rotation(const glm::quat& world);
    glm::vec3 lossyScale() const;
    glm::vec3 eulerAngles() const;  // degrees
    void eulerAngles(const glm::vec3& degrees);
    glm::vec3 localEulerAngles() const;  // degrees
    void localEulerAngles(const glm::vec3& degrees);

    glm::vec3 forward() const;  // +z of the object in world space
    glm::vec3 right() const;
    glm::vec3 up() const;

    glm::mat4 localMatrix() const;
    const glm::mat4& localToWorldMatrix() const { return worldMatrix(0); }
    // Changes whenever the world matrix does (an equal number means the same matrix as before).
    std::uint64_t worldVersion() const { return worldVersion(0); }
    // The same, for a sweep over many transforms in which none of them changes (the trigger
    // step's): with one pass number from World::NewTransformPass, a parent shared by many is
    // checked once. Pass 0 checks every time.
    std::uint64_t worldVersion(std::uint64_t pass) const {
        worldMatrix(pass);
        return world_.version;
    }
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = {0, 1, 0});
    void Translate(const glm::vec3& worldDelta) { position(position() + worldDelta); }

    Transform* parent() const { return parent_; }
    // Re-parents; with keepWorld the object keeps its world position, rotation and scale.
    // Null makes it a root. A parent inside this object's own subtree is refused.
    void SetParent(Transform* parent, bool keepWorld = true);
    const std::vector<Transform*>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    Transform* child(std::size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    int siblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(-1); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // A descendant by slash-separated names ("Panel/Label"), or null.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    Transform& root();

private:
    friend class World;
    void detach();
    bool worldCacheCurrent(std::uint64_t parentVersion) const;
    const glm::mat4& worldMatrix(std::uint64_t pass) const;
    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;

    // The world matrix as last made, with the local values and the parent's matrix version it was
    // made from. The version counts the times it was made, so children can tell it changed; made
    // is false until it is made and again after the parent changes.
    struct WorldCache {
        glm::mat4 matrix{1.0f};
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        std::uint64_t parentVersion = 0;
        std::uint64_t version = 0;
        std::uint64_t checkedIn = 0;  // the last pass that found it current
        bool made = false;
    };
    mutable WorldCache world_;
};

}  // namespace engine
