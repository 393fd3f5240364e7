#pragma once
// ListExtensions: index searches in a list sorted ascending by `less` (a strict weak ordering,
// std::ranges::less by default). Both return an index from 0 to the list's size.
#include <algorithm>
#include <functional>
#include <iterator>
#include <ranges>

namespace game {

struct ListExtensions {
    ListExtensions() = delete;

    // Index of the first entry greater than value: past every entry equal to it. The scene level
    // of an animal level is this index in the scene thresholds.
    template <std::ranges::random_access_range List, class T, class Less = std::ranges::less>
    static int UpperBound(const List& list, const T& value, Less less = {}) {
        return indexOf(list, std::ranges::upper_bound(list, value, less));
    }

    // Index of the first entry not less than value. With duplicates this is always the first of
    // them, not whichever one a binary search happens to land on.
    template <std::ranges::random_access_range List, class T, class Less = std::ranges::less>
    static int LowerBound(const List& list, const T& value, Less less = {}) {
        return indexOf(list, std::ranges::lower_bound(list, value, less));
    }

private:
    template <class List, class It>
    static int indexOf(const List& list, It it) {
        return static_cast<int>(std::ranges::distance(std::ranges::begin(list), it));
    }
};

}  // namespace game
