// The region panel's field table: every box of Frame2 as one row, from the bytes of a region's
// record to its caption and place in the frame. The reader, the box texts, "最佳值", the checks
// before a write, the write-back and the view's captions and boxes all go through these rows.
#pragma once

#include <array>
#include <string_view>

#include "core/field_kind.h"
#include "core/field_place.h"
#include "core/save_layout.h"

namespace velmora {

// The boxes of Frame2, in record order.
enum class RegionBox {
    kFarmers,         // Text4(0)
    kHerders,         // Text4(1)
    kMerchants,       // Text4(2)
    kWorkers,         // Text4(3)
    kSoldiers,        // Text4(4)
    kWealth,          // Combo1
    kTemples,         // Text5(0)
    kYamen,           // Text5(1)
    kDrillGrounds,    // Text5(2)
    kMarkets,         // Text5(3)
    kGranaries,       // Text5(4)
    kCityWalls,       // Text5(5)
    kPalace,          // Text5(6)
    kStability,       // Text5(7)
    kPublicOrder,     // Text5(8)
    kFitness,         // Text5(9)
    kTrade,           // Text5(10)
    kGrainStores,     // Text5(11)
    kDefence,         // Text5(12)
    kLoyalty,         // Text5(13)
    kSwords,          // Text5(14)
    kSpears,          // Text5(15)
    kWarHorses,       // Text5(16)
    kHelmets,         // Text5(17)
    kLeatherArmour,   // Text5(18)
    kLeatherShields,  // Text5(19)
    kTraining,        // Text5(20)
};
inline constexpr int kRegionBoxCount = static_cast<int>(RegionBox::kTraining) + 1;

// How a field is shown, changed by "最佳值" and written.
enum class RegionRule {
    kRange,        // shown as stored; written after a check against its kind's range
    kBuilding,     // as kRange; "最佳值" raises it by one
    kWealthLevel,  // the drop-down of WealthLevel: a level the list lacks shows no entry and is
                   // written back as read until an entry is picked
};

// A row: its place is in Frame2; its best value is what "最佳值" puts in the box.
using RegionField = FieldRow<RegionBox, RegionRule>;

namespace region_grid {
// Frame2 holds three columns of caption and box, one row every 360 twips.
constexpr int RowTop(int row) {
    return 360 + 360 * row;
}
// The populations, the wealth level and the buildings.
constexpr FramePlace Left(const char* control, int index, int label, int row) {
    return {control, index, "Label5", label, 90, 600, 690, RowTop(row), 975};
}
// The state values, level with the buildings.
constexpr FramePlace Middle(int index, int label, int row) {
    return {"Text5", index, "Label5", label, 1665, 840, 2505, RowTop(row), 645};
}
// The equipment and the training, from the top.
constexpr FramePlace Right(int index, int label, int row) {
    return {"Text5", index, "Label5", label, 3150, 840, 3990, RowTop(row), 615};
}
}  // namespace region_grid

// The rows in record order. Bytes 20-93 and 138-369 of a record are not interpreted.
inline constexpr std::array<RegionField, kRegionBoxCount> kRegionFields = [] {
    using B = RegionBox;
    using K = FieldKind;
    using R = RegionRule;
    using namespace region_grid;
    return std::array<RegionField, kRegionBoxCount>{{
        {B::kFarmers, "农人：", 0, K::kI32, R::kRange, "", Left("Text4", 0, 0, 0)},
        {B::kHerders, "牧人：", 4, K::kI32, R::kRange, "", Left("Text4", 1, 1, 1)},
        {B::kMerchants, "商人：", 8, K::kI32, R::kRange, "", Left("Text4", 2, 2, 2)},
        {B::kWorkers, "工人：", 12, K::kI32, R::kRange, "", Left("Text4", 3, 3, 3)},
        {B::kSoldiers, "士兵：", 16, K::kI32, R::kRange, "", Left("Text4", 4, 4, 4)},
        {B::kWealth, "贫富：", 94, K::kI16, R::kWealthLevel, "", Left("Combo1", -1, 5, 5)},
        {B::kTemples, "寺庙：", 96, K::kI16, R::kBuilding, "", Left("Text5", 0, 6, 6)},
        {B::kYamen, "衙门：", 98, K::kI16, R::kBuilding, "", Left("Text5", 1, 7, 7)},
        {B::kDrillGrounds, "校场：", 100, K::kI16, R::kBuilding, "", Left("Text5", 2, 8, 8)},
        {B::kMarkets, "市集：", 102, K::kI16, R::kBuilding, "", Left("Text5", 3, 9, 9)},
        {B::kGranaries, "义仓：", 104, K::kI16, R::kBuilding, "", Left("Text5", 4, 10, 10)},
        {B::kCityWalls, "城墙：", 106, K::kI16, R::kBuilding, "", Left("Text5", 5, 11, 11)},
        {B::kPalace, "行宫：", 108, K::kI16, R::kRange, "", Left("Text5", 6, 12, 12)},
        {B::kStability, "安定值：", 110, K::kI16, R::kRange, "", Middle(7, 13, 6)},
        {B::kPublicOrder, "治安值：", 112, K::kI16, R::kRange, "", Middle(8, 14, 7)},
        {B::kFitness, "体能值：", 114, K::kI16, R::kRange, "", Middle(9, 15, 8)},
        {B::kTrade, "营业值：", 116, K::kI16, R::kRange, "", Middle(10, 16, 9)},
        {B::kGrainStores, "积粮值：", 118, K::kI16, R::kRange, "", Middle(11, 17, 10)},
        {B::kDefence, "防御值：", 120, K::kI16, R::kRange, "", Middle(12, 18, 11)},
        {B::kLoyalty, "民忠值：", 122, K::kI16, R::kRange, "", Middle(13, 19, 12)},
        {B::kSwords, "兵刀：", 124, K::kI16, R::kRange, "", Right(14, 20, 0)},
        {B::kSpears, "长枪：", 126, K::kI16, R::kRange, "", Right(15, 21, 1)},
        {B::kWarHorses, "战马：", 128, K::kI16, R::kRange, "", Right(16, 22, 2)},
        {B::kHelmets, "头盔：", 130, K::kI16, R::kRange, "", Right(17, 23, 3)},
        {B::kLeatherArmour, "皮甲：", 132, K::kI16, R::kRange, "", Right(18, 24, 4)},
        {B::kLeatherShields, "皮盾：", 134, K::kI16, R::kRange, "", Right(19, 25, 5)},
        {B::kTraining, "训练值：", 136, K::kI16, R::kRange, "99", Right(20, 26, 6)},
    }};
}();

static_assert(RowsEndWithin(kRegionFields, kRegionReadSize),
              "every field lies in the bytes a load reads of a region");
static_assert(EachBoxHasOneRow(kRegionFields, kRegionBoxCount), "every box has exactly one row");

}  // namespace velmora
