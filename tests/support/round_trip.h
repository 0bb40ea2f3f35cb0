// The rows of a round-trip test over a roster's field table: for each field of one record, the
// text a load shows, a new text, and the bytes of the record that writing it changes.
#pragma once

#include <iterator>
#include <set>

namespace velmora::testing {

template <typename Box>
struct RoundTrip {
    const char* name;
    Box box;
    const char* shown;  // UTF-8
    const char* typed;
    int first, count;  // the bytes of the record writing `typed` changes
};

// Whether `rows` name every row of the field table `fields` once.
template <typename Rows, typename Fields>
bool CoversEveryRow(const Rows& rows, const Fields& fields) {
    std::set<int> boxes;
    for (const auto& row : rows) boxes.insert(static_cast<int>(row.box));
    if (std::size(rows) != std::size(fields) || boxes.size() != std::size(rows)) return false;
    for (const auto& field : fields) {
        if (!boxes.count(static_cast<int>(field.box))) return false;
    }
    return true;
}

}  // namespace velmora::testing
