// The look of the officials' panel: Label2 "官员表：" over List1 on the form, Frame5 below them
// holding a row per row of kOfficialFields and the buttons Command10 "最佳值" and Command3 "修改",
// the heights of the frame's rows by their control, and the panel's Tab order.
#pragma once

#include "core/roster_look.h"
#include "panels/officials/official_fields.h"
#include "panels/officials/official_roster.h"

namespace velmora {

// The heights of a row of Frame5 by its control, in twips: a text box or the title's drop-down,
// with its caption level with the box's text; the post's text, level with its caption.
inline constexpr RowHeights kOfficialTextRow{270, 210, 120};
inline constexpr RowHeights kOfficialTitleRow{330, 210, 120};
inline constexpr RowHeights kOfficialPostRow{210, 210, 0};

// The heights of the row of `field`, by its control.
constexpr RowHeights OfficialRowHeights(const OfficialField& field) {
    switch (field.rule) {
        case OfficialRule::kDropDown:
            return kOfficialTitleRow;
        case OfficialRule::kShownPost:
            return kOfficialPostRow;
        case OfficialRule::kZeroTo99:
        case OfficialRule::kRefill:
            break;
    }
    return kOfficialTextRow;
}

// The entry of NobleTitle the title's drop-down shows before the first load: "无", the last.
inline constexpr int kTitleEntryBeforeLoad = kTitleCount - 1;

// The buttons sit in Frame5, their places within it.
inline constexpr RosterLook kOfficialsLook{
    .caption = {"Label2", "官员表：", 3720, 120, 855, 255},
    .list = {"List1", "", 3720, 360, 975, 5100},
    .frame = {"Frame5", "Frame5", 3720, 5640, 4095, 2535},
    .modify = {"Command3", "修改", 2400, 1920, 1335, 495},
    .bestValues = {"Command10", "最佳值", 2400, 1440, 1335, 495},
    .buttonsInFrame = true,
    .rows = kOfficialTextRow,
};

// List1, the frame's boxes and the title's drop-down as the screen shows them (the post is text
// only), "最佳值", "修改".
inline TabOrder OfficialsTabOrder() {
    return RosterTabOrder(kOfficialsLook, kOfficialFields, [](const OfficialField& field) {
        return field.rule != OfficialRule::kShownPost;
    });
}

}  // namespace velmora
