// Object names of the window's controls, so that tests and screen readers find each one
// (ObjectName), the controls of a look made where it says, and the Tab order of a look.
#pragma once

#include <QString>
#include <QWidget>

#include "core/look.h"
#include "qt/twips.h"

class QPushButton;

namespace velmora {

inline QString ControlName(const char* control, int index) {
    return QString::fromStdString(ObjectName(control, index));
}

// `control` named and placed as `look` says; its text is set by the caller.
template <typename Control>
Control* Placed(Control* control, const ControlLook& look) {
    control->setObjectName(QString::fromStdString(ObjectName(look)));
    control->setGeometry(TwipRect(look.left, look.top, look.width, look.height));
    return control;
}

// The button of `look` on `parent`, captioned with its text.
QPushButton* MakeButton(QWidget* parent, const ControlLook& look);

// Chains the controls named in `order`, children of `root`, so that Tab visits them in that order.
void ApplyTabOrder(QWidget* root, const TabOrder& order);

}  // namespace velmora
