// The look of the emperor panel besides its field table's rows: Frame1 "皇帝属性:" on the form, the
// buttons Command9 "最佳值" and Command1 "修改" on the form right of the calendar and court column,
// and the heights of every row. Where each box and caption sits is its row's EmperorPlace.
#pragma once

#include "core/look.h"

namespace velmora {

inline constexpr ControlLook kEmperorFrame{"Frame1", "皇帝属性:", 240, 600, 3255, 5295};
inline constexpr ControlLook kEmperorBestValues{"Command9", "最佳值", 2640, 6120, 855, 975};
inline constexpr ControlLook kEmperorModify{"Command1", "修改", 2640, 7200, 855, 975};

// In twips: box height, caption height, caption below the box's top.
inline constexpr RowHeights kEmperorRows{330, 255, 45};

}  // namespace velmora
