/*
 * Finds which byte offsets differ between two byte strings and builds offset sets to compare
 * against.
 */
#include "tests/support/byte_diff.h"

#include <algorithm>

namespace velmora::testing {

std::set<int> ChangedOffsets(const std::vector<std::uint8_t>& before,
                             const std::vector<std::uint8_t>& after) {
    std::set<int> changed;
    const std::size_t common = std::min(before.size(), after.size());
    // Runs to the longer length, so every offset past the shorter end counts as changed: sizes 4
    // and 6 always give offsets 4 and 5.
    for (std::size_t i = 0; i < std::max(before.size(), after.size()); ++i) {
        if (i >= common || before[i] != after[i]) changed.insert(static_cast<int>(i));
    }
    return changed;
}

std::set<int> Span(int first, int count) {
    std::set<int> offsets;
    // A count of zero or less gives an empty set.
    for (int i = 0; i < count; ++i) offsets.insert(first + i);
    return offsets;
}

std::set<int> Union(std::initializer_list<std::set<int>> parts) {
    std::set<int> all;
    for (const auto& part : parts) all.insert(part.begin(), part.end());
    return all;
}

}  // namespace velmora::testing
