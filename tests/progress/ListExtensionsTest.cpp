/*
 * Pins down two searches over sorted lists by the index they return. UpperBound gives the first
 * entry that comes after the value and LowerBound the first that doesn't come before it; where
 * there is none, both give the list's size. The distance between the two is therefore the number
 * of entries equal to the value. The list must be sorted by the same ordering that is passed to
 * the search.
 */
#include "game/progress/ListExtensions.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace game {
namespace {

TEST(ListExtensions, UpperBoundOfTheSceneThresholds) {
    const std::vector<int> thresholds{0, 4, 8, 12, 14};
    // 12 is in the list at index 3 and is stepped past, giving 4; 11 falls between 8 and 12,
    // giving 3.
    const std::pair<int, int> cases[] = {{12, 4}, {11, 3}, {0, 1}, {20, 5}, {-1, 0}, {14, 5}};
    for (const auto& [value, index] : cases)
        EXPECT_EQ(ListExtensions::UpperBound(thresholds, value), index) << value;
}

TEST(ListExtensions, DuplicatesAreSteppedPastOrStoppedBefore) {
    // Long runs of equal entries put the midpoint of a binary search inside the run.
    const std::array<int, 9> list{1, 2, 2, 2, 2, 2, 2, 2, 3};
    // The seven 2s fill indexes 1 to 7, so the bounds are 1 and 8.
    EXPECT_EQ(ListExtensions::UpperBound(list, 2), 8);
    EXPECT_EQ(ListExtensions::LowerBound(list, 2), 1);
    const std::array<int, 6> allEqual{5, 5, 5, 5, 5, 5};
    EXPECT_EQ(ListExtensions::UpperBound(allEqual, 5), 6);
    EXPECT_EQ(ListExtensions::LowerBound(allEqual, 5), 0);
}

TEST(ListExtensions, LowerBoundIsTheInsertionPoint) {
    const std::array<int, 5> list{0, 4, 8, 12, 14};
    const std::pair<int, int> cases[] = {{12, 3}, {11, 3}, {0, 0}, {20, 5}, {-1, 0}, {5, 2}};
    for (const auto& [value, index] : cases)
        EXPECT_EQ(ListExtensions::LowerBound(list, value), index) << value;
}

TEST(ListExtensions, EmptyList) {
    const std::span<const int> empty;
    EXPECT_EQ(ListExtensions::UpperBound(empty, 3), 0);
    EXPECT_EQ(ListExtensions::LowerBound(empty, 3), 0);
}

TEST(ListExtensions, CustomOrdering) {
    const std::vector<int> descending{9, 7, 7, 3};
    EXPECT_EQ(ListExtensions::UpperBound(descending, 7, std::ranges::greater{}), 3);
    EXPECT_EQ(ListExtensions::LowerBound(descending, 7, std::ranges::greater{}), 1);
    // 8 isn't in the list; in descending order it belongs just after the 9.
    EXPECT_EQ(ListExtensions::UpperBound(descending, 8, std::ranges::greater{}), 1);

    const std::vector<std::string> byLength{"a", "bb", "cc", "ddd"};
    // Strings of the same length count as equal here, so "xx" matches both "bb" and "cc" though
    // its text is nowhere in the list.
    const auto shorter = [](const std::string& a, const std::string& b) {
        return a.size() < b.size();
    };
    EXPECT_EQ(ListExtensions::UpperBound(byLength, std::string("xx"), shorter), 3);
    EXPECT_EQ(ListExtensions::LowerBound(byLength, std::string("xx"), shorter), 1);
}

}  // namespace
}  // namespace game
