// The look of frmMain's own controls and the whole window's Tab order. The form is the window's
// client area of kFormWidth x kFormHeight twips; every control below is on it. The status line is
// a row of its own under the form, outside it, its text kStatusMargin twips from either side.
#pragma once

#include "core/look.h"
#include "panels/children/children_look.h"
#include "panels/consorts/consorts_look.h"
#include "panels/emperor/emperor_fields.h"
#include "panels/officials/officials_look.h"
#include "panels/regions/regions_look.h"

namespace velmora {

inline constexpr int kFormWidth = 14145, kFormHeight = 9630;
inline constexpr int kStatusMargin = 120;
// The status line's object name.
inline constexpr char kStatusLine[] = "statusLine";

// The slot box, its caption left of it, and "启动游戏" at the bottom left.
inline constexpr ControlLook kSlotCaption{"Label10", "打开存档", 240, 240, 1020, 255};
inline constexpr ControlLook kSlotBox{"Combo3", "", 1320, 120, 2055, 330};
inline constexpr ControlLook kStartGame{"Command7", "启动游戏", 960, 9000, 1335, 495};

// Tab starts at the slot box, runs through the panels left to right (the emperor, the officials,
// the consorts, the children, the regions), each in its own order, and ends at "启动游戏".
inline TabOrder WindowTabOrder() {
    TabOrder order{ObjectName(kSlotBox)};
    for (const TabOrder& panel : {EmperorTabOrder(), OfficialsTabOrder(), ConsortsTabOrder(),
                                  ChildrenTabOrder(), RegionsTabOrder()}) {
        order.insert(order.end(), panel.begin(), panel.end());
    }
    order.push_back(ObjectName(kStartGame));
    return order;
}

}  // namespace velmora
