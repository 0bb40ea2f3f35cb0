// The look of the consorts' panel: Label3 "后宫佳丽：" over List2 and Frame4 with a row per row of
// kConsortFields, all on the form with its button Command5 "修改"; and the panel's Tab order.
#pragma once

#include "core/roster_look.h"
#include "panels/consorts/consort_fields.h"

namespace velmora {

inline constexpr RosterLook kConsortsLook{
    .caption = {"Label3", "后宫佳丽：", 4800, 360, 975, 255},
    .list = {"List2", "", 4800, 615, 975, 4845},
    .frame = {"Frame4", "Frame4", 7320, 2880, 1575, 2175},
    .modify = {"Command5", "修改", 7680, 5115, 855, 405},
    .rows = {300, 255, 30},  // box height, caption height, caption below the box's top
};

// List2, Frame4's boxes top to bottom, "修改".
inline TabOrder ConsortsTabOrder() {
    return RosterTabOrder(kConsortsLook, kConsortFields, kEveryRow);
}

}  // namespace velmora
