// The Qt window's boxes and controls as the shared panel logic works them (core/roster_boxes.h,
// panels/emperor/emperor_boxes.h, panels/regions/region_boxes.h): its text, a box a QLineEdit,
// any control a QWidget, a frame a QGroupBox, a drop-down of fixed entries a QComboBox.
#pragma once

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <string_view>

#include "qt/editor_context.h"
#include "qt/field_box.h"
#include "qt/fixed_drop_down.h"

namespace velmora {

struct QtBoxEdge : QtText {
    using ControlHandle = QWidget*;
    static void ClearQuietly(QLineEdit* box) { velmora::ClearQuietly(box); }
    static void SetShowOnly(QLineEdit* box, bool showOnly) { velmora::SetShowOnly(box, showOnly); }
    static void Enable(QWidget* control, bool enabled) { control->setEnabled(enabled); }
    static void FocusForTyping(QLineEdit* box) { velmora::FocusForTyping(box); }
    static bool IsShownText(QWidget* control) { return qobject_cast<QLabel*>(control) != nullptr; }

    using FrameHandle = QGroupBox*;
    static void SetTitle(QGroupBox* frame, const QString& title) { frame->setTitle(title); }
    static QString FromUtf8(std::string_view utf8) { return velmora::FromUtf8(utf8); }

    using DropDownHandle = QComboBox*;
    static void ShowChoice(QComboBox* list, int entry) { ShowEntry(list, entry); }
    static int Choice(QComboBox* list) { return SelectedEntry(list); }
    static void EnableChoice(QComboBox* list, bool enabled) { list->setEnabled(enabled); }
};

}  // namespace velmora
