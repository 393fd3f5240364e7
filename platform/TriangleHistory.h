#pragma once
// TriangleHistory: last frame's triangles of a batch rebuilt every frame (the interface, the blob
// shadows), to tell which triangles this frame draws differently: those drawn in only one of the
// two frames. A batch comes in runs (the interface's draws, each with its own clip and texture)
// and triangles are matched only within the same run, in order: alike frames share a long head
// and tail, and between them a triangle that differs is looked for a little further on in the
// other frame, so that one put in or taken out does not count the ones after it as changed.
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
    struct Run {
        std::size_t first, count;  // in the batch's indices
    };
    // How far on a triangle that differs is looked for.
    static constexpr std::size_t kLookAhead = 32;

    // Takes this frame's triangles and calls `changed(const Triangle&)` for every triangle of
    // last frame or of this one that the other frame does not draw in the same order. With a
    // different number of runs than last frame, every triangle of both frames counts as changed.
    template <typename Changed>
    void Update(const std::vector<Vertex>& vertices, const std::vector<std::uint32_t>& indices,
                const std::vector<Run>& runs, Changed&& changed) {
        now_.clear();
        nowRuns_.clear();
        for (const Run& run : runs) {
            nowRuns_.push_back({now_.size(), 0});
            for (std::size_t i = run.first; i + 2 < run.first + run.count; i += 3)
                now_.push_back(
                    {vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]]});
            nowRuns_.back().count = now_.size() - nowRuns_.back().first;
        }
        if (nowRuns_.size() != lastRuns_.size()) {
            for (const Triangle& t : last_) changed(t);
            for (const Triangle& t : now_) changed(t);
        } else {
            for (std::size_t r = 0; r < nowRuns_.size(); ++r)
                compare(lastRuns_[r], nowRuns_[r], changed);
        }
        last_.swap(now_);
        lastRuns_.swap(nowRuns_);
    }
    // The same for a batch that is one run.
    template <typename Changed>
    void Update(const std::vector<Vertex>& vertices, const std::vector<std::uint32_t>& indices,
                Changed&& changed) {
        Update(vertices, indices, {Run{0, indices.size()}}, changed);
    }

private:
    static bool same(const Triangle& a, const Triangle& b) {
        return std::memcmp(a.data(), b.data(), sizeof(Triangle)) == 0;
    }

    // Walks one run of both frames side by side.
    template <typename Changed>
    void compare(Run before, Run after, Changed& changed) const {
        std::size_t i = before.first, j = after.first;
        std::size_t iEnd = before.first + before.count, jEnd = after.first + after.count;
        while (iEnd > i && jEnd > j && same(last_[iEnd - 1], now_[jEnd - 1])) --iEnd, --jEnd;
        while (i < iEnd && j < jEnd) {
            if (same(last_[i], now_[j])) {
                ++i, ++j;
                continue;
            }
            const std::size_t put = find(now_, j, jEnd, last_[i]);
            const std::size_t taken = find(last_, i, iEnd, now_[j]);
            if (put != 0 && (taken == 0 || put <= taken)) {
                for (std::size_t k = 0; k < put; ++k) changed(now_[j++]);  // put in
            } else if (taken != 0) {
                for (std::size_t k = 0; k < taken; ++k) changed(last_[i++]);  // taken out
            } else {
                changed(last_[i++]);
                changed(now_[j++]);
            }
        }
        for (; i < iEnd; ++i) changed(last_[i]);
        for (; j < jEnd; ++j) changed(now_[j]);
    }
    // How far on from `from` (1 to kLookAhead) `t` comes in `list` before `end`; 0 when not.
    static std::size_t find(const std::vector<Triangle>& list, std::size_t from, std::size_t end,
                            const Triangle& t) {
        for (std::size_t k = 1; k <= kLookAhead && from + k < end; ++k)
            if (same(list[from + k], t)) return k;
        return 0;
    }

    std::vector<Triangle> last_, now_;
    std::vector<Run> lastRuns_, nowRuns_;
};

}  // namespace platform
