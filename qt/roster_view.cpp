#include "qt/roster_view.h"

#include <QLabel>

#include "qt/list_box_rows.h"
#include "qt/twips.h"

namespace velmora {
namespace {

// `control` named and placed as `at` says.
template <typename Control>
Control* Placed(Control* control, const RosterControl& at) {
    control->setObjectName(QString::fromLatin1(at.name));
    control->setGeometry(TwipRect(at.left, at.top, at.width, at.height));
    return control;
}

}  // namespace

RosterControls::RosterControls(QWidget* form, const RosterLook& look)
    : caption(Placed(new QLabel(QString::fromUtf8(look.caption.text), form), look.caption)),
      list(Placed(new QListWidget(form), look.list)),
      frame(Placed(new QGroupBox(QString::fromUtf8(look.frame.text), form), look.frame)) {
    list->setUniformItemSizes(true);  // every row is one line of text: sized once
    list->setItemDelegate(new ListBoxRows(list));
}

void RosterControls::MakeButtons(const RosterLook& look) {
    QWidget* parent = look.buttonsInFrame ? frame : frame->parentWidget();
    if (look.bestValues.name) {
        bestValues = Placed(new QPushButton(QString::fromUtf8(look.bestValues.text), parent),
                            look.bestValues);
    }
    modify = Placed(new QPushButton(QString::fromUtf8(look.modify.text), parent), look.modify);
}

}  // namespace velmora
