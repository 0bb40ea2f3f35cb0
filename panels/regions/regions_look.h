// The look of the region panel: the 30 region buttons Command2(0) ... Command2(29) on the form in
// six rows of five, captioned with the regions' names in a smaller font; Frame2 on the form with a
// row per row of kRegionFields; the buttons Command8 "最佳值" and Command6 "修改" on the form left
// of the frame; the height of the frame's rows; and the panel's Tab order.
#pragma once

#include <cstddef>
#include <string>

#include "core/look.h"
#include "panels/regions/region_fields.h"
#include "panels/regions/region_record.h"

namespace velmora {

// The region buttons' font size in points (13 pixels at 96 dpi); the family is the window's.
inline constexpr double kRegionButtonPointSize = 9.75;

// Region button `index`: six rows of five, each button 975 x 495 twips, from (9000, 120).
constexpr ControlLook RegionButton(int index) {
    constexpr int kColumns = 5, kStepX = 960, kStepY = 480;
    return {"Command2",
            RegionTable[static_cast<std::size_t>(index)],
            9000 + kStepX * (index % kColumns),
            120 + kStepY * (index / kColumns),
            975,
            495,
            index};
}

// The title before the first region is shown; a shown region's is its name and ":".
inline constexpr ControlLook kRegionFrame{"Frame2", "河北：", 9120, 3120, 4695, 5175};
inline constexpr ControlLook kRegionBestValues{"Command8", "最佳值", 8040, 6120, 855, 975};
inline constexpr ControlLook kRegionModify{"Command6", "修改", 8040, 7200, 855, 975};

// Frame2's title while region `index` is shown: its name and ":".
inline std::string RegionFrameTitle(int index) {
    return std::string(RegionTable[static_cast<std::size_t>(index)]) + ':';
}

// The entry of WealthLevel the wealth level's drop-down shows before the first load.
inline constexpr int kWealthEntryBeforeLoad = 0;

// In twips: box height, caption height, caption below the box's top.
inline constexpr RowHeights kRegionRows{315, 315, 0};

// The region buttons in order, Frame2's boxes and the wealth level as the screen shows them,
// "最佳值", "修改".
inline TabOrder RegionsTabOrder() {
    TabOrder order;
    for (int index = 0; index < kRegionCount; ++index)
        order.push_back(ObjectName(RegionButton(index)));
    AddRowsInTabOrder(order, kRegionFields, kEveryRow);
    order.push_back(ObjectName(kRegionBestValues));
    order.push_back(ObjectName(kRegionModify));
    return order;
}

}  // namespace velmora
