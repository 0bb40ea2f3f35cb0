// The emperor panel's field table: every box of the panel as one row, from the bytes of the head or
// the troops block it shows to its caption and place on the window. The reader, the checks before
// a write, the write-back and the view's boxes all go through these rows.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "core/field_kind.h"
#include "core/field_place.h"
#include "core/save_layout.h"
#include "panels/emperor/emperor_look.h"

namespace velmora {

// The panel's text boxes.
enum class EmperorBox {
    kAge,               // Text1(0)
    kUnlabelled,        // Text1(1)
    kLifespan,          // Text1(2)
    kStamina,           // Text1(3)
    kCurrentStamina,    // Text1(4)
    kWisdom,            // Text1(5)
    kCharm,             // Text1(6)
    kMartialArts,       // Text1(7)
    kTalent,            // Text1(8)
    kHealth,            // Text1(9)
    kHappiness,         // Text1(10)
    kTreasuryCash,      // Text13
    kLabourers,         // Text11
    kCentralSoldiers,   // Text7
    kSwords,            // Text16(0)
    kSpears,            // Text16(1)
    kWarHorses,         // Text16(2)
    kHelmets,           // Text16(3)
    kLeatherArmour,     // Text16(4)
    kLeatherShields,    // Text16(5)
    kTraining,          // Text16(6)
    kEraName,           // Text2
    kEmperorName,       // Text3
    kYear,              // Text10(0)
    kMonth,             // Text10(1)
    kTenDayPeriod,      // Text10(2)
    kPrestige,          // Text1(11)
    kTaxRevenue,        // Text12
    kOfficialSalaries,  // Text14
    kSoldierPay,        // Text15
};
inline constexpr int kEmperorBoxCount = static_cast<int>(EmperorBox::kSoldierPay) + 1;

// What a field's offset counts from: the start of the file, the layout's troopsOffset or its
// equipmentOffset.
enum class EmperorBase { kHead, kTroops, kEquipment };

// How a field is shown and whether "修改" writes it.
enum class EmperorRule {
    kRange,         // shown as stored; written after a check against its kind's range
    kShown,         // shown as stored, never written
    kShownPlusOne,  // shown one higher than stored, never written
    kTenDayPeriod,  // shown as "上旬" for 0, "下旬" otherwise, never written
    kName,          // written fitted to two characters
    kEraName,       // written fitted to two characters, and again at head::kEraNameCopy
};

// True for a field "修改" never writes: its box only shows the stored value and takes no typing.
constexpr bool IsShownOnly(EmperorRule rule) {
    return rule == EmperorRule::kShown || rule == EmperorRule::kShownPlusOne ||
           rule == EmperorRule::kTenDayPeriod;
}

// Where a box and its caption sit (captions are Label1 or Label9), whether in Frame1 or on the
// form, and where the box stands in the Tab order.
struct EmperorPlace : FramePlace {
    bool inFrame;  // inside Frame1, positions relative to the frame
    // Where Tab visits the box, from 0: the frame's rows top to bottom with the box right of the
    // age after the age, the calendar and court column top to bottom, then the troops row by row,
    // each row left to right.
    int tab;
};

struct EmperorField {
    EmperorBox box;
    std::string_view label;  // as the window shows it, UTF-8; messages name the field by it
    EmperorBase base;
    int offset;  // from the base
    FieldKind kind;
    EmperorRule rule;
    std::string_view best;  // what "最佳值" puts in the box; empty for none
    EmperorPlace place;
};

namespace emperor_grid {
inline constexpr int kFrameRows = 13, kCourtRows = 8;
// The frame's row of the age, beside which the box without a caption stands.
inline constexpr int kAgeRow = 2;
// The emperor frame: name, era name, then the attributes in one column.
constexpr int FrameRow(int row) {
    return 360 + 375 * row;
}
// The calendar and court column below the frame: eight boxes from top 6000 to 8640.
constexpr int CourtRow(int row) {
    return 6000 + (8640 - 6000) * row / 7;
}
constexpr EmperorPlace Framed(const char* control, int index, int label, int row) {
    const int tab = row > kAgeRow ? row + 1 : row;
    return {{control, index, "Label1", label, 120, 1320, 1440, FrameRow(row), 1215}, true, tab};
}
// No caption; right of the attribute column, reaching past the frame's right edge.
inline constexpr EmperorPlace kRightOfAge{
    {"Text1", 1, "", -1, 0, 0, 3000, kEmperorFrame.top + FrameRow(kAgeRow), 660},
    false,
    kAgeRow + 1};
constexpr EmperorPlace Court(const char* control, int index, const char* labelControl, int label,
                             int row) {
    const int tab = kFrameRows + 1 + row;
    return {
        {control, index, labelControl, label, 240, 1080, 1320, CourtRow(row), 1215}, false, tab};
}
// The troops: three columns of three along the bottom.
constexpr EmperorPlace Troop(const char* control, int index, int label, int slot) {
    constexpr int kTop[] = {8400, 8760, 9120};
    constexpr int kLabelLeft[] = {3720, 6120, 8520};
    constexpr int kLabelWidth = 1080;
    const int left = kLabelLeft[slot / 3];
    const int tab = kFrameRows + 1 + kCourtRows + 3 * (slot % 3) + slot / 3;
    return {{control, index, "Label1", label, left, kLabelWidth, left + kLabelWidth, kTop[slot % 3],
             1095},
            false,
            tab};
}
}  // namespace emperor_grid

// The rows in the order a load reads them; a load shows the fields up to the first one the file
// does not hold.
inline constexpr std::array<EmperorField, kEmperorBoxCount> kEmperorFields = [] {
    using B = EmperorBox;
    using K = FieldKind;
    using R = EmperorRule;
    using namespace emperor_grid;
    constexpr auto H = EmperorBase::kHead;
    constexpr auto E = EmperorBase::kEquipment;
    return std::array<EmperorField, kEmperorBoxCount>{{
        {B::kEraName, "年号:", H, head::kEraName, K::kName2, R::kEraName, "",
         Framed("Text2", -1, 10, 1)},
        {B::kYear, "年数：", H, head::kYearIndex, K::kU8, R::kShownPlusOne, "",
         Court("Text10", 0, "Label9", 0, 0)},
        {B::kMonth, "月数：", H, head::kMonthIndex, K::kU8, R::kShownPlusOne, "",
         Court("Text10", 1, "Label9", 1, 1)},
        {B::kTenDayPeriod, "时间：", H, head::kTenDayPeriod, K::kU8, R::kTenDayPeriod, "",
         Court("Text10", 2, "Label9", 2, 2)},
        {B::kEmperorName, "姓名:", H, head::kEmperorName, K::kName2, R::kName, "",
         Framed("Text3", -1, 11, 0)},
        {B::kAge, "年龄:", H, AttributeOffset(0), K::kI16, R::kRange, "", Framed("Text1", 0, 0, 2)},
        {B::kUnlabelled, "年龄右侧的数值:", H, AttributeOffset(1), K::kI16, R::kRange, "",
         kRightOfAge},
        {B::kLifespan, "寿命:", H, AttributeOffset(2), K::kI16, R::kRange, "",
         Framed("Text1", 2, 1, 3)},
        {B::kStamina, "体力值:", H, AttributeOffset(3), K::kI16, R::kRange, "999",
         Framed("Text1", 3, 3, 5)},
        {B::kCurrentStamina, "体力当前值:", H, AttributeOffset(4), K::kI16, R::kRange, "999",
         Framed("Text1", 4, 2, 4)},
        {B::kWisdom, "智慧:", H, AttributeOffset(5), K::kI16, R::kRange, "500",
         Framed("Text1", 5, 4, 6)},
        {B::kCharm, "魅力:", H, AttributeOffset(6), K::kI16, R::kRange, "500",
         Framed("Text1", 6, 5, 7)},
        {B::kMartialArts, "武术:", H, AttributeOffset(7), K::kI16, R::kRange, "500",
         Framed("Text1", 7, 6, 8)},
        {B::kTalent, "才艺:", H, AttributeOffset(8), K::kI16, R::kRange, "500",
         Framed("Text1", 8, 7, 9)},
        {B::kHealth, "健康:", H, AttributeOffset(9), K::kI16, R::kRange, "100",
         Framed("Text1", 9, 8, 10)},
        {B::kHappiness, "快乐:", H, AttributeOffset(10), K::kI16, R::kRange, "100",
         Framed("Text1", 10, 9, 11)},
        {B::kPrestige, "皇威:", H, head::kPrestige, K::kI16, R::kShown, "",
         Framed("Text1", 11, 14, 12)},
        {B::kTreasuryCash, "国库现金:", H, head::kTreasuryCash, K::kI32, R::kRange, "",
         Court("Text13", -1, "Label1", 15, 4)},
        {B::kTaxRevenue, "税收:", H, head::kTaxRevenue, K::kI32, R::kShown, "",
         Court("Text12", -1, "Label1", 16, 5)},
        {B::kOfficialSalaries, "官吏薪俸:", H, head::kOfficialSalaries, K::kI32, R::kShown, "",
         Court("Text14", -1, "Label1", 17, 6)},
        {B::kSoldierPay, "士兵薪俸:", H, head::kSoldierPay, K::kI32, R::kShown, "",
         Court("Text15", -1, "Label1", 19, 7)},
        {B::kLabourers, "民夫:", H, head::kLabourers, K::kI16, R::kRange, "",
         Court("Text11", -1, "Label1", 13, 3)},
        {B::kCentralSoldiers, "中央士兵:", EmperorBase::kTroops, 0, K::kI16, R::kRange, "8000",
         Troop("Text7", -1, 12, 0)},
        {B::kSwords, "兵刀:", E, 0, K::kI16, R::kRange, "8000", Troop("Text16", 0, 25, 1)},
        {B::kSpears, "长枪:", E, 2, K::kI16, R::kRange, "8000", Troop("Text16", 1, 24, 2)},
        {B::kWarHorses, "战马:", E, 4, K::kI16, R::kRange, "8000", Troop("Text16", 2, 23, 3)},
        {B::kHelmets, "头盔:", E, 6, K::kI16, R::kRange, "8000", Troop("Text16", 3, 22, 4)},
        {B::kLeatherArmour, "皮甲:", E, 8, K::kI16, R::kRange, "8000", Troop("Text16", 4, 21, 5)},
        {B::kLeatherShields, "皮盾:", E, 10, K::kI16, R::kRange, "8000", Troop("Text16", 5, 20, 6)},
        {B::kTraining, "训练值:", E, 12, K::kI16, R::kRange, "100", Troop("Text16", 6, 18, 7)},
    }};
}();

// The Tab order of the panel: its boxes by their places' `tab`, then "最佳值" and "修改".
inline TabOrder EmperorTabOrder() {
    std::array<const FramePlace*, kEmperorBoxCount> byTab{};
    for (const EmperorField& field : kEmperorFields) {
        byTab[static_cast<std::size_t>(field.place.tab)] = &field.place;
    }
    TabOrder order;
    for (const FramePlace* place : byTab) order.push_back(ObjectName(place->control, place->index));
    order.push_back(ObjectName(kEmperorBestValues));
    order.push_back(ObjectName(kEmperorModify));
    return order;
}

// A field's offset in its block as a load reads it: the head from the file's start, the troops
// block from troopsOffset with the equipment at its end.
constexpr int EmperorBlockOffset(const EmperorField& field) {
    return field.base == EmperorBase::kEquipment ? kEquipmentAfterTroops + field.offset
                                                 : field.offset;
}

static_assert(
    [] {
        for (const EmperorField& field : kEmperorFields) {
            const int end = EmperorBlockOffset(field) + FieldBytes(field.kind);
            if (end > (field.base == EmperorBase::kHead ? head::kReadSize : kTroopsReadSize)) {
                return false;
            }
        }
        return true;
    }(),
    "every emperor field lies in the bytes a load reads of its block");
static_assert(EachBoxHasOneRow(kEmperorFields, kEmperorBoxCount), "every box has exactly one row");
static_assert(EachKeyHasOneRow(kEmperorFields, kEmperorBoxCount,
                               [](const EmperorField& field) { return field.place.tab; }),
              "the boxes' places in the Tab order run from 0 without a gap or a tie");

}  // namespace velmora
