// The consort panel's field table: every box of the consort frame as one row, from its bytes in a
// ConsortRecord to its caption and place in Frame4. The reader, the display, the per-keystroke
// rule, the write-back and the view's boxes all go through these rows.
#pragma once

#include <array>
#include <string_view>

#include "core/field_kind.h"
#include "core/roster.h"
#include "core/save_layout.h"

namespace velmora {

// The boxes of the consort frame, Text8(0) to Text8(4).
enum class ConsortBox { kAge, kAppearance, kExperience, kAbility, kName };
inline constexpr int kConsortBoxCount = static_cast<int>(ConsortBox::kName) + 1;

// What a change of a box does and what "修改" checks.
enum class ConsortRule {
    kRange,  // a change stores the text's value when its kind can hold it and keeps the old value
             // otherwise; "修改" refuses a box whose text its kind cannot hold
    kName,   // a change stores the text as it is and renames the list line; written as a
             // three-character field, a blank middle slot for a two-character name
};

using ConsortField = FieldRow<ConsortBox, ConsortRule>;

// The rows in the order the frame is filled and "修改" checks and writes them: the name first.
// Bytes 6-7, 11 and 14-23 of a record are not interpreted.
inline constexpr std::array<ConsortField, kConsortBoxCount> kConsortFields = [] {
    using B = ConsortBox;
    using K = FieldKind;
    using R = ConsortRule;
    // Row `row` of Frame4: Text8(row) right of its caption Label6(row).
    constexpr auto Row = [](int row) { return FrameRow("Text8", row, "Label6", row, row); };
    return std::array<ConsortField, kConsortBoxCount>{{
        {B::kName, "姓名：", 0, K::kName3, R::kName, "", Row(4)},
        {B::kAge, "年龄：", 8, K::kU8, R::kRange, "", Row(0)},
        {B::kAppearance, "外表：", 9, K::kU8, R::kRange, "", Row(1)},
        {B::kExperience, "经验：", 10, K::kU8, R::kRange, "", Row(2)},
        {B::kAbility, "能力：", 12, K::kI16, R::kRange, "", Row(3)},
    }};
}();

static_assert(RowsEndAt(kConsortFields, kConsortReadSize),
              "the bytes a load reads of a consort's record end with her last field");
static_assert(EachBoxHasOneRow(kConsortFields, kConsortBoxCount),
              "every consort box has exactly one row");

}  // namespace velmora
