// The children panel's field table: every box of the child frame as one row, from its bytes in a
// ChildRecord to its caption and place in Frame3. The reader, the display, the rule run on every
// change of a box, the write-back and the view's boxes all go through these rows.
#pragma once

#include <array>
#include <string_view>

#include "core/field_kind.h"
#include "core/roster.h"
#include "core/save_layout.h"

namespace velmora {

// The child frame's boxes, Text6(0) to Text6(3), top to bottom.
enum class ChildBox { kAge, kSex, kMother, kName };
inline constexpr int kChildBoxCount = static_cast<int>(ChildBox::kName) + 1;

// What a change of a box does, what an emptied box shows again, and what "修改" checks.
enum class ChildRule {
    kRangeOrOne,  // a change stores the text's value when its kind can hold it and keeps the old
                  // value otherwise; an emptied box shows "1"; "修改" refuses a box whose text its
                  // kind cannot hold
    kDropDown,  // the sex: "男" for 0, "女" for any other value; exactly "男" makes a son,
                // exactly "女" a son a daughter and keeps a daughter's value; any other text
                // stores nothing and "修改" refuses it; an emptied box shows the held sex again
    kRefill,    // the child's own name, exactly two characters; a change renames the list line,
                // an emptied box gets the held name back
    kName,      // the mother's name, three characters with a blank middle slot for two; stored
                // as typed, the box may stay empty
};

using ChildField = FieldRow<ChildBox, ChildRule>;

// The rows in the order "修改" checks them: the age, then the child's name before the mother's.
// Bytes 4-6 and 15-20 of a record are not interpreted.
inline constexpr std::array<ChildField, kChildBoxCount> kChildFields = [] {
    using B = ChildBox;
    using K = FieldKind;
    using R = ChildRule;
    // Row `row` of Frame3: Text6(row) right of its caption Label4(row + 1); Label4(0) stands over
    // the list.
    constexpr auto Row = [](int row) { return FrameRow("Text6", row, "Label4", row + 1, row); };
    return std::array<ChildField, kChildBoxCount>{{
        {B::kAge, "年龄：", 7, K::kU8, R::kRangeOrOne, "", Row(0)},
        {B::kSex, "性别：", 8, K::kU8, R::kDropDown, "", Row(1)},
        {B::kName, "名字：", 0, K::kName2, R::kRefill, "", Row(3)},
        {B::kMother, "生母：", 9, K::kName3, R::kName, "", Row(2)},
    }};
}();

static_assert(RowsEndAt(kChildFields, kChildReadSize),
              "the bytes a load reads of a child's record end with its last field");
static_assert(EachBoxHasOneRow(kChildFields, kChildBoxCount),
              "every child box has exactly one row");

}  // namespace velmora
