// Typing Chinese text into a box in GUI tests, the way an input method commits it.
#pragma once

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QString>

namespace velmora::testing {

// Commits `text` into `box` one character at a time, each raising the box's change event.
inline void Commit(QLineEdit* box, const QString& text) {
    for (QChar ch : text) {
        QInputMethodEvent event;
        event.setCommitString(ch);
        QApplication::sendEvent(box, &event);
    }
}

}  // namespace velmora::testing
