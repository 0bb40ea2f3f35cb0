// What the three roster panels (officials, consorts, children) share: reading the records a load
// placed, whether a list row names an entry of the table, and the caption of an entry's frame.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/record_view.h"

namespace velmora {

// The first `count` records, `recordAt(i)` read by `read`, in file order. The load placed each, so
// each reads whole.
template <typename Entry>
std::vector<Entry> ReadPlacedRecords(int count, auto recordAt,
                                     std::optional<Entry> (*read)(const RecordView&)) {
    std::vector<Entry> table;
    table.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) table.push_back(read(recordAt(i)).value());
    return table;
}

// True when `row` (a list's selected row, -1 for none) is an entry of `table`.
template <typename Table>
bool IsEntryOf(const Table& table, int row) {
    return row >= 0 && static_cast<std::size_t>(row) < table.size();
}

// The caption of a roster frame: the entry's name followed by "属性:" (GB2312 text).
inline std::string FrameCaption(std::string_view gbName) {
    return std::string(gbName) + "\xCA\xF4\xD0\xD4:";  // 属性:
}

}  // namespace velmora
