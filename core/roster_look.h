// The look of a roster panel (officials, consorts, children) besides its field table's rows: a
// caption over a list of the roster's entries, the frame of the selected entry holding a row per
// field, "修改", and "最佳值" where the roster has best values.
#pragma once

#include "core/look.h"

namespace velmora {

// Where a roster panel's own controls sit, and the heights of its frame's text rows. The caption,
// the list and the frame are on the form; the buttons in the frame when `buttonsInFrame`, else on
// the form. The frame's text is its title before the first load.
struct RosterLook {
    ControlLook caption;
    ControlLook list;
    ControlLook frame;
    ControlLook modify;           // "修改"
    ControlLook bestValues = {};  // "最佳值"; none while its name is null
    bool buttonsInFrame = false;
    RowHeights rows = {};
};

// The Tab order of a roster panel: the list, the frame's rows for which `isStop` holds as the
// screen shows them, "最佳值", "修改".
template <typename Fields, typename IsStop>
TabOrder RosterTabOrder(const RosterLook& look, const Fields& fields, IsStop isStop) {
    TabOrder order{ObjectName(look.list)};
    AddRowsInTabOrder(order, fields, isStop);
    if (look.bestValues.name) order.push_back(ObjectName(look.bestValues));
    order.push_back(ObjectName(look.modify));
    return order;
}

}  // namespace velmora
