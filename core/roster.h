// What the three roster panels (officials, consorts, children) share: whether a list row names an
// entry of the table, and the caption of an entry's frame.
#pragma once

#include <string>
#include <string_view>

namespace velmora {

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
