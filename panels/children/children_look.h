// The look of the children's panel: Label4(0) "儿女：" over List3 and Frame3 with a row per row of
// kChildFields, all on the form with its button Command4 "修改"; what the boxes show before the
// first load; and the panel's Tab order.
#pragma once

#include <array>

#include "core/roster_look.h"
#include "panels/children/child_fields.h"

namespace velmora {

inline constexpr RosterLook kChildrenLook{
    .caption = {"Label4_0", "儿女：", 6000, 360, 1095, 255},
    .list = {"List3", "", 6000, 615, 1095, 4845},
    .frame = {"Frame3", "Frame3", 7320, 360, 1575, 1695},
    .modify = {"Command4", "修改", 7680, 2115, 855, 405},
    .rows = {300, 255, 30},  // box height, caption height, caption below the box's top
};

// What Frame3's boxes show before the first load, by ChildBox.
inline constexpr std::array<const char*, kChildBoxCount> kChildInitialTexts = {"1", "", "1", "1"};

// List3, Frame3's boxes top to bottom, "修改".
inline TabOrder ChildrenTabOrder() {
    return RosterTabOrder(kChildrenLook, kChildFields, kEveryRow);
}

}  // namespace velmora
