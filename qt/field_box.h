// The caption and the text box of one row of a panel's field table, made at the row's FramePlace:
// its box (control, index) and caption (labelControl, label; label < 0 for none), their left edges
// and widths and the row's top in twips.
#pragma once

#include <QEvent>
#include <QInputMethodQueryEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QSignalBlocker>

#include <string_view>

#include "core/field_place.h"
#include "core/look.h"
#include "qt/control_names.h"
#include "qt/twips.h"

namespace velmora {

// Makes the caption `caption` of a row at `place` in `parent`, when the place has one.
inline void MakeFieldCaption(QWidget* parent, std::string_view caption, const FramePlace& place,
                             RowHeights heights) {
    if (place.label < 0) return;
    auto* label = new QLabel(QString::fromUtf8(caption.data(), qsizetype(caption.size())), parent);
    label->setObjectName(ControlName(place.labelControl, place.label));
    label->setGeometry(
        TwipRect(place.labelLeft, place.top + heights.labelDrop, place.labelWidth, heights.label));
}

// Names `control` as the control of a row at `place` and puts it there, `heights.box` high.
inline void PlaceFieldControl(QWidget* control, const FramePlace& place, RowHeights heights) {
    control->setObjectName(ControlName(place.control, place.index));
    control->setGeometry(TwipRect(place.left, place.top, place.width, heights.box));
}

// Keeps a read-only box (the QLineEdit it watches) from an input method, which Qt's line edit
// would otherwise let commit text into it, and tells the input method so.
class NoInputMethod : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!static_cast<QLineEdit*>(watched)->isReadOnly()) {
            return QObject::eventFilter(watched, event);
        }
        if (event->type() == QEvent::InputMethod) return true;
        if (event->type() == QEvent::InputMethodQuery) {
            auto* query = static_cast<QInputMethodQueryEvent*>(event);
            if (query->queries() == Qt::ImEnabled) {
                query->setValue(Qt::ImEnabled, false);
                query->accept();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

// Makes the caption `caption` and the box, showing `text`, of a row at `place` in `parent`;
// returns the box.
inline QLineEdit* MakeFieldBox(QWidget* parent, std::string_view caption, const FramePlace& place,
                               std::string_view text, RowHeights heights) {
    MakeFieldCaption(parent, caption, place, heights);
    auto* box = new QLineEdit(QString::fromUtf8(text.data(), qsizetype(text.size())), parent);
    PlaceFieldControl(box, place, heights);
    box->installEventFilter(new NoInputMethod(box));
    return box;
}

// Empties `box` without the reactions to its change: a box emptied because the load did not read
// its field holds no edit of the player's.
inline void ClearQuietly(QLineEdit* box) {
    const QSignalBlocker quiet(box);
    box->clear();
}

// Makes `box` show a value without taking typing (`showOnly`), and look it: its background is the
// window's, as a read-only box of the game's own platform is drawn; or take typing again, with the
// look it inherits.
inline void SetShowOnly(QLineEdit* box, bool showOnly) {
    box->setReadOnly(showOnly);
    if (!showOnly) {
        box->setPalette(QPalette());
        return;
    }
    QPalette palette = box->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Base, palette.color(group, QPalette::Window));
    }
    box->setPalette(palette);
}

}  // namespace velmora
