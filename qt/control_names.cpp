/*
 * Makes placed buttons and chains named controls into a Tab order.
 */
#include "qt/control_names.h"

#include <QPushButton>

#include <stdexcept>

#include "qt/editor_context.h"

namespace velmora {

QPushButton* MakeButton(QWidget* parent, const ControlLook& look) {
    return Placed(new QPushButton(FromUtf8(look.text), parent), look);
}

void ApplyTabOrder(QWidget* root, const TabOrder& order) {
    QWidget* previous = nullptr;
    for (const std::string& name : order) {
        auto* control = root->findChild<QWidget*>(QString::fromStdString(name));
        // A misspelled or not-yet-created name stops construction with a logic_error.
        if (!control) throw std::logic_error("the Tab order names no control " + name);
        // Each control is chained after the one before it.
        if (previous) QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

}  // namespace velmora
