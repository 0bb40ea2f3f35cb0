// Driving a window in GUI tests as the player does: its controls found by their object names, text
// typed into a box, a button clicked, the window made active; and what a panel shows: its boxes and
// its "修改" and "最佳值" buttons.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QWidget>

#include <algorithm>

#include "tests/support/typing.h"

namespace velmora::testing {

// Makes `window` the active window; false when it does not become active.
inline bool Activate(QWidget* window) {
    window->activateWindow();
    return QTest::qWaitFor([window] { return window->isActiveWindow(); });
}

// The text boxes inside `parent`: a drop-down's own line edit is part of the drop-down, not a box.
inline QList<QLineEdit*> BoxesIn(const QWidget* parent) {
    QList<QLineEdit*> boxes = parent->findChildren<QLineEdit*>();
    boxes.removeIf([](const QLineEdit* box) { return qobject_cast<QComboBox*>(box->parent()); });
    return boxes;
}

// Every "修改" and "最佳值" button of `window`.
inline QList<QPushButton*> WriteButtons(const QWidget* window) {
    QList<QPushButton*> buttons = window->findChildren<QPushButton*>();
    buttons.removeIf([](const QPushButton* button) {
        return button->text() != QStringLiteral("修改") &&
               button->text() != QStringLiteral("最佳值");
    });
    return buttons;
}

// A fixture holding a window gets its controls by name through this base.
class WindowControls {
  public:
    virtual ~WindowControls() = default;

    // The control named `name`; the test stops when the window has none.
    template <typename T = QLineEdit>
    T* Find(const char* name) const {
        T* control = Window()->template findChild<T*>(QString::fromLatin1(name));
        if (!control) qFatal("no control %s", name);
        return control;
    }
    QString Text(const char* box) const { return Find(box)->text(); }
    // Types `text` over the whole text of `box`: keys for ASCII, an input method's commits for
    // anything else.
    void Type(const char* box, const QString& text) const {
        QLineEdit* edit = Find(box);
        edit->selectAll();
        const bool keys =
            std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 128; });
        if (keys) {
            QTest::keyClicks(edit, text);
        } else {
            Commit(edit, text);
        }
    }
    void Click(const char* button) const {
        QTest::mouseClick(Find<QPushButton>(button), Qt::LeftButton);
    }

  protected:
    virtual QWidget* Window() const = 0;
};

}  // namespace velmora::testing
