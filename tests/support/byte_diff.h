// Whole-file comparisons for write-back tests: which byte offsets differ between two versions.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

namespace velmora::testing {

// Offsets where the two byte strings differ (a length difference counts from the shorter end).
std::set<int> ChangedOffsets(const std::vector<std::uint8_t>& before,
                             const std::vector<std::uint8_t>& after);

// The offsets first, first + 1, ..., first + count - 1.
std::set<int> Span(int first, int count);

// The union of several offset sets.
std::set<int> Union(std::initializer_list<std::set<int>> parts);

}  // namespace velmora::testing
