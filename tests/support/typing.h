// The player's input in GUI tests: Chinese text committed into a box the way an input method does
// it, and the editable drop-down lists typed into or chosen from.
#pragma once

#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QString>
#include <QTest>

namespace velmora::testing {

// Commits `text` into `box` one character at a time, each raising the box's change event.
inline void Commit(QLineEdit* box, const QString& text) {
    for (QChar ch : text) {
        QInputMethodEvent event;
        event.setCommitString(ch);
        QApplication::sendEvent(box, &event);
    }
}

// How the player leaves a drop-down after typing into it.
enum class Leave { kEnter, kFocusOut };

// Types `text` into the drop-down `box` in place of its text and leaves it by `leave`. The box's
// window must be shown and active; false when the box did not have the focus to lose.
[[nodiscard]] inline bool TypeInto(QComboBox* box, const QString& text, Leave leave) {
    box->setFocus();
    box->lineEdit()->selectAll();
    Commit(box->lineEdit(), text);
    if (!box->hasFocus()) return false;
    if (leave == Leave::kEnter) {
        QTest::keyClick(box, Qt::Key_Return);
    } else {
        box->clearFocus();
    }
    return leave == Leave::kEnter || !box->hasFocus();
}

// Takes entry `position` of the drop-down `box` with the arrow keys on the closed box, as the
// player does; each entry passed on the way is chosen too. From the entry itself the keys step away
// and back.
inline void ChooseByKeys(QComboBox* box, int position) {
    if (box->currentIndex() == position)
        QTest::keyClick(box, position > 0 ? Qt::Key_Up : Qt::Key_Down);
    for (int step = 0; step <= box->count() && box->currentIndex() != position; ++step)
        QTest::keyClick(box, box->currentIndex() < position ? Qt::Key_Down : Qt::Key_Up);
}

}  // namespace velmora::testing
