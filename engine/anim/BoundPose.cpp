/*
 * Turns named properties into array indices once, so that posing an object tree needs no path
 * search. bind() gives each key a slot, groups slots by target path, resolves the paths and reads
 * the defaults through capture() and read(). Callers then fill values_, which runs parallel to
 * slots_, and apply() writes it out: transforms and component properties target by target, active
 * flags last. rebind() and resolveMissing() refresh object and component pointers without
 * renumbering the slots.
 */
#include "engine/anim/BoundPose.h"

#include <algorithm>
#include <string_view>

#include "engine/core/GameObject.h"

namespace engine {
namespace {

int axisOf(std::string_view s) {
    if (s == "x") return 0;
    if (s == "y") return 1;
    if (s == "z") return 2;
    if (s == "w") return 3;
    return -1;
}

}  // namespace

void BoundPose::bind(GameObject& root, std::vector<PropertyKey> keys) {
    root_ = &root;
    slots_.clear();
    targets_.clear();
    paths_.clear();
    componentSlots_.clear();
    flagSlots_.clear();
    for (auto& key : keys) {
        const auto found = std::find(paths_.begin(), paths_.end(), key.path);
        // When the path is new, this is the old size of paths_, which is the index the push below
        // fills. It is computed first because push_back may invalidate the iterator.
        const auto target = static_cast<std::uint32_t>(found - paths_.begin());
        if (found == paths_.end()) {
            paths_.push_back(key.path);
            Target t;
            std::fill(std::begin(t.channel), std::end(t.channel), -1);
            targets_.push_back(t);
        }
        const auto index = static_cast<std::int32_t>(slots_.size());
        const auto dot = key.property.find('.');
        const std::string_view head = std::string_view(key.property).substr(0, dot);
        // "localPosition.y" splits into head localPosition and axis 1, so channel 1;
        // "localRotation.w" lands in channel 6 + 3 = 9. A vector property with axis w or with no
        // axis falls through to a component property.
        const int axis =
            dot == std::string::npos ? -1 : axisOf(std::string_view(key.property).substr(dot + 1));
        Slot slot;
        slot.target = target;
        slot.axis = static_cast<std::uint8_t>(std::max(axis, 0));
        Target& t = targets_[target];
        if (head == "localPosition" && axis >= 0 && axis < 3) {
            slot.kind = Kind::Position;
            t.channel[axis] = index;
        } else if (head == "localEulerAngles" && axis >= 0 && axis < 3) {
            slot.kind = Kind::Euler;
            t.channel[3 + axis] = index;
            t.rotates = t.eulerRotation = true;
        } else if (head == "localRotation" && axis >= 0) {
            slot.kind = Kind::Quaternion;
            t.channel[6 + axis] = index;
            t.rotates = true;
        } else if (head == "localScale" && axis >= 0 && axis < 3) {
            slot.kind = Kind::Scale;
            t.channel[10 + axis] = index;
        } else if (key.property == "active") {
            slot.kind = Kind::Active;
            flagSlots_.push_back(static_cast<std::uint32_t>(index));
        } else {
            slot.kind = Kind::Component;
            // head views key.property, so the string may be moved only after the last test on
            // head.
            slot.property = std::move(key.property);
        }
        slots_.push_back(std::move(slot));
    }
    // A second pass, once every slot exists, makes each target's component slots one contiguous
    // range: component slots for targets 0, 1, 0 are stored as 0, 2, 1, with ranges [0, 2) and [2,
    // 3). capture() and read() rely on these ranges.
    for (std::uint32_t t = 0; t < targets_.size(); ++t) {
        targets_[t].componentsBegin = static_cast<std::uint32_t>(componentSlots_.size());
        for (std::uint32_t s = 0; s < slots_.size(); ++s)
            if (slots_[s].target == t && slots_[s].kind == Kind::Component)
                componentSlots_.push_back({s, {}});
        targets_[t].componentsEnd = static_cast<std::uint32_t>(componentSlots_.size());
    }
    // A key whose object or component is not found keeps 0 as its default.
    defaults_.assign(slots_.size(), 0.0f);
    for (std::uint32_t t = 0; t < targets_.size(); ++t) {
        targets_[t].object = resolve(paths_[t]);
        capture(t, false);
    }
    values_ = defaults_;
}

void BoundPose::rebind() {
    if (!root_) return;
    for (std::uint32_t t = 0; t < targets_.size(); ++t) {
        const Ref<GameObject> now = resolve(paths_[t]);
        // Compared before the Ref is overwritten. A target that is still the same object may be
        // holding animated values, so its captured defaults are kept while its component list is
        // rebuilt.
        const bool same = now && now == targets_[t].object;
        targets_[t].object = now;
        capture(t, same);
    }
}

void BoundPose::resolveMissing() {
    for (std::uint32_t t = 0; t < targets_.size(); ++t) {
        if (targets_[t].object) continue;
        targets_[t].object = resolve(paths_[t]);
        if (targets_[t].object) capture(t, false);
    }
}

GameObject* BoundPose::resolve(const std::string& path) const {
    if (path.empty()) return root_;
    Transform* found = root_->transform().Find(path);
    return found ? &found->gameObject() : nullptr;
}

void BoundPose::capture(std::uint32_t index, bool keepDefaults) {
    Target& target = targets_[index];
    GameObject* object = target.object.get();
    if (!object) return;
    if (!keepDefaults) {
        target.defaultEuler = object->transform().localEulerAngles();
        target.defaultRotation = object->transform().localRotation;
    }
    for (std::uint32_t c = target.componentsBegin; c < target.componentsEnd; ++c) {
        ComponentSlot& cs = componentSlots_[c];
        const bool hadComponents = !cs.components.empty();
        cs.components.clear();
        float ignored;
        for (const auto& component : object->components())
            if (component->GetAnimatedProperty(slots_[cs.slot].property, ignored))
                cs.components.push_back(component.get());
        // A property found for the first time has no default worth keeping yet.
        if (!keepDefaults || !hadComponents) defaults_[cs.slot] = read(slots_[cs.slot], *object);
    }
    if (keepDefaults) return;
    for (std::uint32_t s = 0; s < slots_.size(); ++s)
        if (slots_[s].target == index && slots_[s].kind != Kind::Component)
            defaults_[s] = read(slots_[s], *object);
}

// For a component property the first component that takes it supplies the value, or 0 when there
// is none. Such a slot must be an element of slots_ itself: the search below matches by address,
// so a copy would find nothing.
float BoundPose::read(const Slot& slot, const GameObject& object) const {
    const Transform& t = object.transform();
    switch (slot.kind) {
        case Kind::Position:
            return t.localPosition[slot.axis];
        case Kind::Euler:
            return t.localEulerAngles()[slot.axis];
        case Kind::Quaternion: {
            const glm::quat& q = t.localRotation;
            const float parts[4] = {q.x, q.y, q.z, q.w};
            return parts[slot.axis];
        }
        case Kind::Scale:
            return t.localScale[slot.axis];
        case Kind::Active:
            return object.activeSelf() ? 1.0f : 0.0f;
        case Kind::Component:
            break;
    }
    float value = 0.0f;
    const Target& target = targets_[slot.target];
    for (std::uint32_t c = target.componentsBegin; c < target.componentsEnd; ++c) {
        const ComponentSlot& cs = componentSlots_[c];
        if (&slots_[cs.slot] == &slot && !cs.components.empty())
            cs.components.front()->GetAnimatedProperty(slot.property, value);
    }
    return value;
}

void BoundPose::apply() {
    for (Target& t : targets_)
        if (GameObject* object = t.object.get()) applyTransform(t, *object);
    if (!flagSlots_.empty()) applyFlags();
}

void BoundPose::applyEuler(Target& target, Transform& transform, const glm::vec3& euler) {
    // Both tests are exact. If something else has turned the object since, the rotation differs
    // and the same angles are written again.
    if (target.written && euler == target.writtenEuler &&
        transform.localRotation == target.writtenRotation)
        return;
    transform.localEulerAngles(euler);
    target.written = true;
    target.writtenEuler = euler;
    // Read back from the transform, so the next comparison is against exactly what it holds.
    target.writtenRotation = transform.localRotation;
}

void BoundPose::applyTransform(Target& target, GameObject& object) {
    Transform& t = object.transform();
    const std::int32_t* ch = target.channel;
    for (int k = 0; k < 3; ++k) {
        if (ch[k] >= 0) t.localPosition[k] = values_[ch[k]];
        if (ch[10 + k] >= 0) t.localScale[k] = values_[ch[10 + k]];
    }
    if (target.eulerRotation) {
        // Axes without a key come from the defaults, not the current rotation: default (10, 0, 0)
        // with y keyed at 90 gives (10, 90, 0). Euler keys win when a target has quaternion keys
        // too.
        glm::vec3 euler = target.defaultEuler;
        for (int k = 0; k < 3; ++k)
            if (ch[3 + k] >= 0) euler[k] = values_[ch[3 + k]];
        applyEuler(target, t, euler);
    } else if (target.rotates) {
        const glm::quat& d = target.defaultRotation;
        const auto part = [&](int k, float fallback) {
            return ch[6 + k] >= 0 ? values_[ch[6 + k]] : fallback;
        };
        // glm's constructor takes w first, while the channels keep it last. The parts are filled
        // separately, so the result need not have unit length: x, y, z, w of 0, 0, 0, 2 is scaled
        // back to 0, 0, 0, 1, and a zero quaternion leaves the rotation as it was.
        const glm::quat q(part(3, d.w), part(0, d.x), part(1, d.y), part(2, d.z));
        const float len = glm::length(q);
        if (len > 0.0f) t.localRotation = q / len;
    }
    for (std::uint32_t c = target.componentsBegin; c < target.componentsEnd; ++c) {
        const ComponentSlot& cs = componentSlots_[c];
        const float v = values_[cs.slot];
        for (Component* component : cs.components)
            component->SetAnimatedProperty(slots_[cs.slot].property, v);
    }
}

void BoundPose::applyFlags() {
    // Showing or hiding runs behaviours' steps, which may rebind this pose: walk by index and
    // look the target up again each time.
    for (std::size_t i = 0; i < flagSlots_.size(); ++i) {
        const std::uint32_t slot = flagSlots_[i];
        GameObject* object = targets_[slots_[slot].target].object.get();
        // Exactly 0.5 hides. The object can be gone by now if an earlier flag's steps destroyed
        // it.
        if (object) object->SetActive(values_[slot] > 0.5f);
    }
}

}  // namespace engine
