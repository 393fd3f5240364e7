#pragma once
// BoundPose: the animated properties of one object tree, resolved once: each (path, property) key
// becomes a transform field or the components that take the property, with its default value
// (the value it had when first bound). Animators and clip players fill values() and apply().
//
// Lifetime: it belongs to a component on the root object, so the root outlives it. Targets are
// held by Ref: a destroyed target is skipped at apply(); resolveMissing() looks again for targets
// that are missing or destroyed (cheap; call it on state changes, not every frame). Component
// pointers are kept only while their object's Ref is alive (components live as long as their
// object). apply() may show or hide objects, which runs their behaviours' steps: flags are
// written last, and nothing here is reallocated after bind().
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Ref.h"

namespace engine {

class Component;
class GameObject;
class Transform;

struct PropertyKey {
    std::string path;
    std::string property;
    friend bool operator==(const PropertyKey&, const PropertyKey&) = default;
};

class BoundPose {
public:
    // Resolves every key against root and captures the defaults; values() start as the defaults.
    void bind(GameObject& root, std::vector<PropertyKey> keys);
    bool bound() const { return root_ != nullptr; }
    // Resolves every path again; targets that are still the same object keep their defaults.
    void rebind();
    void resolveMissing();

    std::size_t size() const { return slots_.size(); }
    const std::vector<float>& defaults() const { return defaults_; }
    std::vector<float>& values() { return values_; }
    void resetValues() { values_ = defaults_; }
    // Writes values() to the live targets.
    void apply();

private:
    enum class Kind : std::uint8_t { Position, Euler, Quaternion, Scale, Active, Component };
    // Transform channels of a target, in this order: position xyz, euler xyz, quaternion xyzw,
    // scale xyz. Fixed indices keep the per-frame walk free of lookups and switches.
    static constexpr int kChannels = 13;
    struct Slot {
        Kind kind = Kind::Component;
        std::uint8_t axis = 0;
        std::uint32_t target = 0;
        std::string property;  // component slots only
    };
    struct Target {
        Ref<GameObject> object;
        std::int32_t channel[kChannels];  // slot index, or -1
        glm::vec3 defaultEuler{0.0f};
        glm::quat defaultRotation{1.0f, 0.0f, 0.0f, 0.0f};
        std::uint32_t componentsBegin = 0;  // range in componentSlots_
        std::uint32_t componentsEnd = 0;
        bool rotates = false;
        bool eulerRotation = false;
        // The angles last written and the rotation they made: the same angles over a rotation
        // nobody has changed since need no new conversion.
        bool written = false;
        glm::vec3 writtenEuler{0.0f};
        glm::quat writtenRotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    struct ComponentSlot {
        std::uint32_t slot = 0;
        std::vector<Component*> components;  // valid while the target's Ref is
    };

    GameObject* resolve(const std::string& path) const;
    void capture(std::uint32_t target, bool keepDefaults);
    float read(const Slot& slot, const GameObject& object) const;
    void applyTransform(Target& target, GameObject& object);
    static void applyEuler(Target& target, Transform& transform, const glm::vec3& euler);
    void applyFlags();

    GameObject* root_ = nullptr;
    std::vector<Slot> slots_;  // one per key, in key order
    std::vector<Target> targets_;
    std::vector<std::string> paths_;             // per target
    std::vector<ComponentSlot> componentSlots_;  // grouped by target
    std::vector<std::uint32_t> flagSlots_;
    std::vector<float> defaults_;
    std::vector<float> values_;
};

}  // namespace engine
