#pragma once
// Ref<T>: a weak reference to an object or one of its components, the way to hold either across
// frames. It reads as null once its object has been destroyed (at the end of the frame of the
// Destroy call), and never points at a later object that reuses the memory or the slot.
// Compare Refs, never raw pointers, to tell objects apart.
#include <cstddef>
#include <type_traits>

#include "engine/core/ObjectId.h"

namespace engine {

class GameObject;
const ObjectTable& objectTableOf(const GameObject& object);
ObjectId objectIdOf(const GameObject& object);

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { reset(target); }
    Ref(T& target) { reset(&target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : table_(other.table_), id_(other.id_), ptr_(other.ptr_) {}

    T* get() const { return table_ && table_->isAlive(id_) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    // Same target, and both still alive or both dead with the same id.
    friend bool operator==(const Ref& a, const Ref& b) {
        return a.id_ == b.id_ && a.ptr_ == b.ptr_;
    }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

    ObjectId id() const { return id_; }

private:
    template <class U>
    friend class Ref;
    void reset(T* target);

    const ObjectTable* table_ = nullptr;
    ObjectId id_{};
    T* ptr_ = nullptr;
};

template <class T>
void Ref<T>::reset(T* target) {
    if (!target) return;
    const GameObject* object;
    if constexpr (std::is_same_v<std::remove_const_t<T>, GameObject>)
        object = target;
    else
        object = &target->gameObject();
    table_ = &objectTableOf(*object);
    id_ = objectIdOf(*object);
    ptr_ = target;
}

}  // namespace engine
