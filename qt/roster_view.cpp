/*
 * Builds the controls of a roster view besides its rows. The constructor places the caption, list
 * and frame from the RosterLook. MakeButtons, called after the rows, puts the buttons in the frame
 * or in the frame's parent. It adds "最佳值" only when the look names it.
 */
#include "qt/roster_view.h"

#include <QLabel>

#include "qt/control_names.h"
#include "qt/list_box_rows.h"

namespace velmora {

RosterControls::RosterControls(QWidget* form, const RosterLook& look)
    : caption(Placed(new QLabel(FromUtf8(look.caption.text), form), look.caption)),
      list(Placed(new QListWidget(form), look.list)),
      frame(Placed(new QGroupBox(FromUtf8(look.frame.text), form), look.frame)) {
    list->setUniformItemSizes(true);  // every row is one line of text: sized once
    list->setItemDelegate(new ListBoxRows(list));
}

void RosterControls::MakeButtons(const RosterLook& look) {
    QWidget* parent = look.buttonsInFrame ? frame : frame->parentWidget();
    if (look.bestValues.name) bestValues = MakeButton(parent, look.bestValues);
    modify = MakeButton(parent, look.modify);
}

}  // namespace velmora
