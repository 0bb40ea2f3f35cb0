// One region's record: 370 bytes from regionBase + 370 x index. The editor reads and writes only
// bytes 0-19 (five populations) and 94-137 (wealth level and 21 values); the rest is never touched.
// Also the region panel's rules: the texts its boxes show, "最佳值" and the checked write-back.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/record_view.h"
#include "core/save_layout.h"
#include "core/save_patch.h"

namespace velmora {

namespace region_field {
inline constexpr int kPopulation = 0;  // 5 x i32: farmers, herders, merchants, workers, soldiers
inline constexpr int kPopulationCount = 5;
inline constexpr int kWealthLevel = 94;  // i16, index into WealthLevel
inline constexpr int kValues = 96;       // 21 x i16: temples ... training
inline constexpr int kValueCount = 21;
inline constexpr int kFieldCount = kPopulationCount + 1 + kValueCount;
inline constexpr int kBuildingsRaised = 6;  // values 0-5: temples ... city walls
inline constexpr int kTraining = 20;        // index of training among the values
static_assert(kValues + 2 * kValueCount == kRegionReadSize);
}  // namespace region_field

// The caption of region i's button; the index is the region's place in the file's region block.
inline constexpr std::array<std::string_view, kRegionCount> RegionTable{
    "河北属性", "河南属性",   "淮南属性", "江南属性",   "领南属性",   "河东属性",
    "关内属性", "山南属性",   "剑南属性", "陇右属性",   "契丹属性",   "日本属性",
    "高丽属性", "铁勒属性",   "奚属性",   "东突厥属性", "回纥属性",   "吐谷浑属性",
    "南诏属性", "波斯属性",   "高昌属性", "龟兹属性",   "吐蕃属性",   "天竺属性",
    "大食属性", "西突厥属性", "疏勒属性", "小勃律属性", "吐火罗属性", "罗马属性"};

// The wealth levels in stored order: wealthLevel is the entry's position.
inline constexpr std::array<std::string_view, 5> WealthLevel{"贫穷", "尚可", "小康", "富裕",
                                                             "极富"};

// The labels of the 27 fields in record order (populations, wealth, the 21 values).
inline constexpr std::array<std::string_view, region_field::kFieldCount> RegionFieldLabels{
    "农人：",   "牧人：",   "商人：",   "工人：",   "士兵：",   "贫富：",   "寺庙：",
    "衙门：",   "校场：",   "市集：",   "义仓：",   "城墙：",   "行宫：",   "安定值：",
    "治安值：", "体能值：", "营业值：", "积粮值：", "防御值：", "民忠值：", "兵刀：",
    "长枪：",   "战马：",   "头盔：",   "皮甲：",   "皮盾：",   "训练值："};

// The 27 values of a region, in record order.
struct RegionRecord {
    std::array<std::int32_t, region_field::kPopulationCount> population{};
    int wealthLevel = 0;
    std::array<int, region_field::kValueCount> values{};

    bool operator==(const RegionRecord&) const = default;
};

// A region's values; nullopt when a field cannot be read.
std::optional<RegionRecord> ReadRegion(const RecordView& record);

// The 64 bytes of region `index`'s fields, in record order.
SavePatch WriteRegion(int regionBase, int index, const RegionRecord& record);

// The texts of the panel's number boxes, as the player sees them (ASCII digits).
struct RegionTexts {
    std::array<std::string, region_field::kPopulationCount> population;  // Text4(0..4)
    std::array<std::string, region_field::kValueCount> values;           // Text5(0..20)

    bool operator==(const RegionTexts&) const = default;
};

// The record's numbers as plain decimal texts.
RegionTexts RegionTextsOf(const RegionRecord& record);

// The WealthLevel entry a stored level selects; -1 when the list has none for it.
int WealthEntryOf(int wealthLevel);

// "最佳值": each of the six buildings' texts one more (a text that is not a number stays as it is),
// training "99". No cap: applied twice, the buildings rise by two.
void ApplyRegionBestValues(RegionTexts& texts);

// The texts converted for a write-back, or the message naming the first field that cannot be
// stored (its label and range). `wealthEntry` is the picked WealthLevel entry, -1 for none;
// without one the stored level `storedWealth` is written back unchanged.
struct RegionConversion {
    std::optional<RegionRecord> record;
    std::string message;  // UTF-8, empty when converted
};
RegionConversion ConvertRegionTexts(const RegionTexts& texts, int wealthEntry, int storedWealth);

}  // namespace velmora
