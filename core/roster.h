// What the three roster panels (officials, consorts, children) share: reading the records a load
// placed, an entry of a roster with a three-character name read through its field table, whether a
// list row names an entry of the table, the caption of an entry's frame, and the row shape of a
// field table whose boxes stand one under the other in the entry's frame.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/field_kind.h"
#include "core/name_field.h"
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

// One entry of a roster whose record holds numbers and one three-character name, as the panel
// holds it: the numbers by box id, and the name.
template <typename Box, int BoxCount>
struct RosterEntry {
    std::array<std::int32_t, BoxCount> numbers{};  // by Box; the name's is unused
    std::string name;                              // GB2312 editor text
    StoredName loadedName;  // the name as read, written back unchanged while `name` is unchanged

    std::int32_t& Number(Box box) { return numbers[static_cast<std::size_t>(box)]; }
    std::int32_t Number(Box box) const { return numbers[static_cast<std::size_t>(box)]; }
};

// A record read through the rows of its field table `fields`: the three-character name row into
// the name, every other row by its kind into its box's number; nullopt when one of the fields
// cannot be read.
template <typename Entry, typename Fields>
std::optional<Entry> ReadRosterRecord(const RecordView& record, const Fields& fields) {
    Entry entry;
    for (const auto& field : fields) {
        if (field.kind == FieldKind::kName3) {
            auto name = record.BlankMiddleName(field.offset);
            if (!name) return std::nullopt;
            entry.name = name->text;
            entry.loadedName = std::move(*name);
            continue;
        }
        const auto value = ReadNumber(record, field.offset, field.kind);
        if (!value) return std::nullopt;
        entry.Number(field.box) = *value;
    }
    return entry;
}

// True when `row` (a list's selected row, -1 for none) is an entry of `table`.
template <typename Table>
bool IsEntryOf(const Table& table, int row) {
    return row >= 0 && static_cast<std::size_t>(row) < table.size();
}

// True when `row` (a list's selected row, -1 for none) is one of `count` entries.
inline bool IsEntryOf(int count, int row) {
    return row >= 0 && row < count;
}

// The caption of a roster frame: the entry's name followed by "属性:" (GB2312 text).
inline std::string FrameCaption(std::string_view gbName) {
    return std::string(gbName) + "\xCA\xF4\xD0\xD4:";  // 属性:
}

// Where a box and its caption sit in a roster's frame, in twips from the frame. The box is
// "<control>_<index>", its caption "<labelControl>_<label>".
struct FramePlace {
    const char* control;
    int index;
    const char* labelControl;
    int label;
    int labelLeft, labelWidth, left, top, width;
};

// Row `row` of a roster's frame from the top: the caption at the left, the box right of it.
constexpr FramePlace FrameRow(const char* control, int index, const char* labelControl, int label,
                              int row) {
    return {control, index, labelControl, label, 120, 615, 735, 270 + 360 * row, 735};
}

// One row of a roster's field table: a box of the entry's frame and the field of the record it
// shows.
template <typename Box, typename Rule>
struct RosterField {
    Box box;
    std::string_view label;  // as the window shows it, UTF-8; messages name the field by it
    int offset;              // in the record
    FieldKind kind;
    Rule rule;
    std::string_view best;  // what a best-values button puts in the box; empty for none
    FramePlace place;
};

}  // namespace velmora
