#pragma once
// ObjectId: an object's slot in its world plus the slot's generation. Zero is null; a destroyed
// object's id never becomes valid again, because its slot's generation moves on.
#include <cstdint>
#include <vector>

namespace engine {

class GameObject;

struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    explicit operator bool() const { return index != 0; }
    friend bool operator==(ObjectId, ObjectId) = default;
};

// The world's table of live objects, which Refs consult to know whether their object still lives.
class ObjectTable {
public:
    bool isAlive(ObjectId id) const {
        return id.index != 0 && id.index < slots_.size() &&
               slots_[id.index].generation == id.generation && slots_[id.index].object != nullptr;
    }
    GameObject* get(ObjectId id) const { return isAlive(id) ? slots_[id.index].object : nullptr; }

private:
    friend class World;
    struct Slot {
        GameObject* object = nullptr;
        std::uint32_t generation = 1;
    };
    std::vector<Slot> slots_{Slot{}};  // slot 0 stays empty: the null id
    std::vector<std::uint32_t> free_;
};

}  // namespace engine
