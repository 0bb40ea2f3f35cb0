// The Qt window's boxes and controls as the shared panel logic works them (core/roster_boxes.h,
// panels/emperor/emperor_boxes.h): its text, a box a QLineEdit, any control a QWidget.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include "qt/editor_context.h"
#include "qt/field_box.h"

namespace velmora {

struct QtBoxEdge : QtText {
    using ControlHandle = QWidget*;
    static void ClearQuietly(QLineEdit* box) { velmora::ClearQuietly(box); }
    static void SetShowOnly(QLineEdit* box, bool showOnly) { velmora::SetShowOnly(box, showOnly); }
    static void Enable(QWidget* control, bool enabled) { control->setEnabled(enabled); }
    static bool IsShownText(QWidget* control) { return qobject_cast<QLabel*>(control) != nullptr; }
};

}  // namespace velmora
