// The kinds of value a record of the save holds, shared by every panel's field table: the bytes a
// kind takes, the range of a number kind, reading a number or a name's text from a record and
// putting a number into a patch; the row shape of the tables that need no more, and the checks of
// a field table.
#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "core/field_place.h"
#include "core/number_text.h"
#include "core/record_view.h"
#include "core/save_layout.h"
#include "core/save_patch.h"

namespace velmora {

enum class FieldKind {
    kU8,
    kI16,    // little-endian
    kI32,    // little-endian
    kName2,  // two characters, two bytes each
    kName3,  // three characters, two bytes each; a blank middle marks a two-character name
};

constexpr bool IsName(FieldKind kind) {
    return kind == FieldKind::kName2 || kind == FieldKind::kName3;
}

// The bytes a field of `kind` takes in the file.
constexpr int FieldBytes(FieldKind kind) {
    switch (kind) {
        case FieldKind::kU8:
            return 1;
        case FieldKind::kI16:
            return 2;
        case FieldKind::kI32:
            return 4;
        case FieldKind::kName2:
            return 2 * head::kNameChars;
        case FieldKind::kName3:
            return 2 * kRosterNameChars;
    }
    return 0;
}

// One row of a field table (the rosters', the regions'): a box of the panel, its caption and
// place, and the field of the record it shows.
template <typename Box, typename Rule>
struct FieldRow {
    Box box;
    std::string_view label;  // as the window shows it, UTF-8; messages name the field by it
    int offset;              // in the record
    FieldKind kind;
    Rule rule;
    std::string_view best;  // what a best-values button puts in the box; empty for none
    FramePlace place;
};

// The row of `box` in the field table `fields`, which has one row per box.
template <typename Fields, typename Box>
constexpr const auto& RowOf(const Fields& fields, Box box) {
    return *std::find_if(std::begin(fields), std::end(fields),
                         [box](const auto& field) { return field.box == box; });
}

// True when each value from 0 to `count` - 1 is the `key` of exactly one row of the field table
// `fields`.
template <typename Fields, typename Key>
constexpr bool EachKeyHasOneRow(const Fields& fields, int count, Key key) {
    for (int value = 0; value < count; ++value) {
        int rows = 0;
        for (const auto& field : fields) rows += key(field) == value;
        if (rows != 1) return false;
    }
    return true;
}

// True when each box id from 0 to `boxCount` - 1 has exactly one row in the field table `fields`.
template <typename Fields>
constexpr bool EachBoxHasOneRow(const Fields& fields, int boxCount) {
    return EachKeyHasOneRow(fields, boxCount,
                            [](const auto& field) { return static_cast<int>(field.box); });
}

// True when every row of the field table `fields` lies within the first `readSize` bytes of its
// record.
template <typename Fields>
constexpr bool RowsEndWithin(const Fields& fields, int readSize) {
    for (const auto& field : fields) {
        if (field.offset < 0 || field.offset + FieldBytes(field.kind) > readSize) return false;
    }
    return true;
}

// True when every row of `fields` ends within the first `readSize` bytes and one ends there: a
// load reads exactly the bytes the rows need.
template <typename Fields>
constexpr bool RowsEndAt(const Fields& fields, int readSize) {
    bool oneEndsThere = false;
    for (const auto& field : fields)
        oneEndsThere |= field.offset + FieldBytes(field.kind) == readSize;
    return oneEndsThere && RowsEndWithin(fields, readSize);
}

// The width a number kind is parsed and range-checked at; `kind` is not a name.
IntWidth WidthOf(FieldKind kind);

// The number of `kind` at the record's byte `field`; nullopt when the record does not hold it or
// `kind` is a name.
std::optional<std::int32_t> ReadNumber(const RecordView& record, int field, FieldKind kind);

// The text of the name of `kind` at the record's byte `field` (GB2312), as edited or else as
// stored; nullopt when the record does not hold it or `kind` is a number.
std::optional<std::string> ReadNameText(const RecordView& record, int field, FieldKind kind);

// Puts `value` at file offset `offset` as `kind`; `value` lies in the kind's range, `kind` is not a
// name.
void PutNumber(SavePatch& patch, int offset, FieldKind kind, std::int32_t value);

}  // namespace velmora
