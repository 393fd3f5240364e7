#pragma once
// TriangleHistory: last frame's triangles of a batch rebuilt every frame (the interface, the blob
// shadows), to tell which triangles this frame draws differently: those drawn in only one of the
// two frames. Alike frames share a long head and tail; between them, triangles in the same place
// are compared one by one when both frames have as many, else all of them count as changed.
// Vertices are compared byte for byte. A plain value.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

namespace platform {

template <typename Vertex>
class TriangleHistory {
    static_assert(std::is_trivially_copyable_v<Vertex>);

public:
    using Triangle = std::array<Vertex, 3>;

    // Takes this frame's triangles and calls `changed(const Triangle&)` for every triangle of
    // last frame or of this one that the other frame does not draw in the same place.
    template <typename Changed>
    void Update(const std::vector<Vertex>& vertices, const std::vector<std::uint32_t>& indices,
                Changed&& changed) {
        now_.clear();
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
            now_.push_back(
                {vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]]});
        const std::size_t shorter = std::min(now_.size(), last_.size());
        std::size_t head = 0, tail = 0;
        while (head < shorter && same(now_[head], last_[head])) ++head;
        while (tail < shorter - head &&
               same(now_[now_.size() - 1 - tail], last_[last_.size() - 1 - tail]))
            ++tail;
        if (now_.size() == last_.size()) {
            for (std::size_t i = head; i < now_.size() - tail; ++i)
                if (!same(now_[i], last_[i])) {
                    changed(last_[i]);
                    changed(now_[i]);
                }
        } else {
            for (std::size_t i = head; i < last_.size() - tail; ++i) changed(last_[i]);
            for (std::size_t i = head; i < now_.size() - tail; ++i) changed(now_[i]);
        }
        last_.swap(now_);
    }

private:
    static bool same(const Triangle& a, const Triangle& b) {
        return std::memcmp(a.data(), b.data(), sizeof(Triangle)) == 0;
    }

    std::vector<Triangle> last_, now_;
};

}  // namespace platform
