// Object names of the window's controls, so that tests and screen readers find each one: a control
// keeps its own name, and a member of a control array is named after the array and its index
// (Text9(6) is "Text9_6").
#pragma once

#include <QString>

namespace velmora {

inline QString ControlName(const char* control, int index) {
    const QString name = QString::fromLatin1(control);
    return index < 0 ? name : name + '_' + QString::number(index);
}

}  // namespace velmora
