// The consort panel's field table: every box of the consort frame as one row, from its bytes in a
// ConsortRecord to its caption and place in Frame4. The reader, the display, the per-keystroke
// rule, the write-back and the view's boxes all go through these rows.
#pragma once

#include <array>
#include <string_view>

#include "core/field_kind.h"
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

// Where a box and its caption sit in Frame4, in twips. The box is "<control>_<index>", its caption
// "<labelControl>_<label>".
struct ConsortPlace {
    const char* control;
    int index;
    const char* labelControl;
    int label;
    int labelLeft, labelWidth, left, top, width;
};

struct ConsortField {
    ConsortBox box;
    std::string_view label;  // as the window shows it, UTF-8; messages name the field by it
    int offset;              // in the ConsortRecord
    FieldKind kind;
    ConsortRule rule;
    std::string_view best;  // no consort box has a best value
    ConsortPlace place;
};

namespace consort_grid {
// Row `row` of Frame4, from the top: Label6(index) left of Text8(index).
constexpr ConsortPlace FrameRow(int index, int row) {
    return {"Text8", index, "Label6", index, 120, 615, 735, 270 + 360 * row, 735};
}
}  // namespace consort_grid

// The rows in the order the frame is filled and "修改" checks and writes them: the name first.
// Bytes 6-7, 11 and 14-23 of a record are not interpreted.
inline constexpr std::array<ConsortField, kConsortBoxCount> kConsortFields = [] {
    using B = ConsortBox;
    using K = FieldKind;
    using R = ConsortRule;
    using consort_grid::FrameRow;
    return std::array<ConsortField, kConsortBoxCount>{{
        {B::kName, "姓名：", 0, K::kName3, R::kName, "", FrameRow(4, 4)},
        {B::kAge, "年龄：", 8, K::kU8, R::kRange, "", FrameRow(0, 0)},
        {B::kAppearance, "外表：", 9, K::kU8, R::kRange, "", FrameRow(1, 1)},
        {B::kExperience, "经验：", 10, K::kU8, R::kRange, "", FrameRow(2, 2)},
        {B::kAbility, "能力：", 12, K::kI16, R::kRange, "", FrameRow(3, 3)},
    }};
}();

static_assert(RowsEndWithin(kConsortFields, kConsortReadSize),
              "every consort field lies in the bytes a load reads of her record");
static_assert(EachBoxHasOneRow(kConsortFields, kConsortBoxCount),
              "every consort box has exactly one row");

}  // namespace velmora
