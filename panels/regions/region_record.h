// One region's record: 370 bytes from regionBase + 370 x index, of which the editor reads and
// writes only the fields of kRegionFields (bytes 0-19 and 94-137); the rest is never touched. Also
// the region panel's rules: the texts its boxes show, "最佳值" and the checked write-back, all
// driven by the rows of kRegionFields.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/panel_answer.h"
#include "core/record_view.h"
#include "core/save_document.h"
#include "core/save_layout.h"
#include "panels/regions/region_fields.h"

namespace velmora {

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

// A region's fields as stored, indexed by RegionBox.
using RegionValues = std::array<std::int32_t, kRegionBoxCount>;

// A region's values; nullopt when a field cannot be read.
std::optional<RegionValues> ReadRegion(const RecordView& record);

// The text of every box, indexed by RegionBox, GB2312. The wealth level is shown by its drop-down
// (WealthEntryOf), not by its text.
using RegionTexts = std::array<std::string, kRegionBoxCount>;

// The values as plain decimal texts, as the player sees them (ASCII digits).
RegionTexts RegionTextsOf(const RegionValues& values);

// The WealthLevel entry a stored level selects; -1 when the list has none for it.
int WealthEntryOf(int wealthLevel);

// "最佳值": each building's text one more (a text that is not a number stays as it is); a field
// with a best value (training, 99) keeps a number above it and gets it otherwise, a text that is
// not a number included. No cap: applied twice, the buildings rise by two.
void ApplyRegionBestValues(RegionTexts& texts);

// The text `gbText` in the box of `box` while region `region` is shown: its number goes into the
// document when the field's kind can hold it, else the document holds that the box shows a text it
// cannot store. Nothing changes for a region the load did not place.
void EditRegionField(SaveDocument& document, int region, RegionBox box, std::string_view gbText);
// The wealth level entry `entry` of WealthLevel taken from the list for region `region`.
void SelectWealthLevel(SaveDocument& document, int region, int entry);

// What the panel holds when "修改" is clicked.
struct RegionInput {
    RegionTexts texts;     // the boxes' texts; the wealth box's is not read
    int wealthEntry = -1;  // the WealthLevel entry picked, -1 for none
};

// What "修改" writes to region `region` of `document`: checks every box in record order and refuses
// at the first text that cannot be stored, naming the field by its caption and range; otherwise
// one patch of every field at its offset in the record. The wealth level is written when an entry
// is picked; otherwise it is not in the patch and keeps the level read or last written.
WriteAnswer WriteRegion(const SaveDocument& document, int region, const RegionInput& input);

}  // namespace velmora
