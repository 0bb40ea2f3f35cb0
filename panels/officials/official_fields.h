// The officials panel's field table: every control of Frame5 that shows a field of the selected
// official's record, as one row, from the bytes of the record to its caption and place on the
// window. The reader, the edit rules, the write-back and the view's controls all go through these
// rows.
#pragma once

#include <array>
#include <string_view>

#include "core/field_kind.h"
#include "core/roster.h"
#include "core/save_layout.h"

namespace velmora {

// The controls of Frame5 that show a field; the six numbers and the name are Text9(0) ... Text9(6).
enum class OfficialBox {
    kAge,           // Text9(0)
    kIntelligence,  // Text9(1)
    kForce,         // Text9(2)
    kIntegrity,     // Text9(3)
    kLoyalty,       // Text9(4)
    kExperience,    // Text9(5)
    kName,          // Text9(6)
    kTitle,         // Combo2
    kPost,          // Label8
};
inline constexpr int kOfficialBoxCount = static_cast<int>(OfficialBox::kPost) + 1;

// How a field is shown, edited and written.
enum class OfficialRule {
    kZeroTo99,  // a text box taking 0 ... 99 only: any other text gives back "99"
    kRefill,    // the name box: emptied, it gets the held name back; written as a blank-middle name
    kDropDown,  // the title: an entry of NobleTitle, or the stored number when it names none
    kShownPost,  // the post: shown through PostName, never written
};

// A row of the table: a control of Frame5 with its caption, and the field of the record it shows.
using OfficialField = FieldRow<OfficialBox, OfficialRule>;

namespace official_grid {
// The numbers' column, row `row` from the top.
constexpr FramePlace NumberRow(int row) {
    return {"Text9", row, "Label7", row, 480, 630, 1080, 240 + 360 * row, 975};
}
// The column right of the numbers: title, post and name.
inline constexpr FramePlace kTitlePlace{"Combo2", -1, "Label7", 6, 2280, 630, 2880, 240, 1095};
// As wide as the title box above it: the longest post names have five characters, which the
// caption's width of 630 twips would cut after three.
inline constexpr FramePlace kPostPlace{"Label8", -1, "Label7", 7, 2280, 630, 2880, 720, 1095};
inline constexpr FramePlace kNamePlace{"Text9", 6, "Label7", 8, 2280, 630, 2880, 960, 975};
}  // namespace official_grid

// The rows in the order of the controls. Bytes 6-8 and 22-46 of a record are not interpreted.
inline constexpr std::array<OfficialField, kOfficialBoxCount> kOfficialFields = [] {
    using B = OfficialBox;
    using K = FieldKind;
    using R = OfficialRule;
    using namespace official_grid;
    return std::array<OfficialField, kOfficialBoxCount>{{
        {B::kAge, "年龄：", 9, K::kU8, R::kZeroTo99, "", NumberRow(0)},
        {B::kIntelligence, "智力：", 10, K::kI16, R::kZeroTo99, "99", NumberRow(1)},
        {B::kForce, "武力：", 12, K::kI16, R::kZeroTo99, "99", NumberRow(2)},
        {B::kIntegrity, "清廉：", 14, K::kI16, R::kZeroTo99, "99", NumberRow(3)},
        {B::kLoyalty, "忠诚：", 16, K::kI16, R::kZeroTo99, "99", NumberRow(4)},
        {B::kExperience, "经验：", 18, K::kI16, R::kZeroTo99, "99", NumberRow(5)},
        {B::kName, "姓名：", 0, K::kName3, R::kRefill, "", kNamePlace},
        {B::kTitle, "爵位：", 20, K::kU8, R::kDropDown, "", kTitlePlace},
        {B::kPost, "职位：", 21, K::kU8, R::kShownPost, "", kPostPlace},
    }};
}();

// True for a row shown in a text box (Text9); the title and the post have their own controls.
constexpr bool HasTextBox(const OfficialField& field) {
    return field.rule == OfficialRule::kZeroTo99 || field.rule == OfficialRule::kRefill;
}

static_assert(RowsEndAt(kOfficialFields, kOfficialReadSize),
              "the bytes a load reads of a record end with its last field");
static_assert(EachBoxHasOneRow(kOfficialFields, kOfficialBoxCount),
              "every box has exactly one row");
static_assert(
    [] {
        for (const OfficialRule rule :
             {OfficialRule::kRefill, OfficialRule::kDropDown, OfficialRule::kShownPost}) {
            int rows = 0;
            for (const OfficialField& field : kOfficialFields) rows += field.rule == rule;
            if (rows != 1) return false;
        }
        return true;
    }(),
    "the name, the title and the post are one row each: their rules hold one control each");

}  // namespace velmora
