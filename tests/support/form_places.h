// Where controls sit on a form, for the view tests that check every box beside its caption: the
// one caption with a given text, the box on its row right of it, and the rows of such a test.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QTest>
#include <QWidget>

#include <cstdlib>
#include <span>

namespace velmora::testing {

// The caption on `form` whose text is `caption`; null when there is none or more than one.
inline QLabel* CaptionOf(const QWidget& form, const QString& caption) {
    QLabel* found = nullptr;
    for (QLabel* label : form.findChildren<QLabel*>()) {
        if (label->text() != caption) continue;
        if (found) return nullptr;
        found = label;
    }
    return found;
}

// The nearest box right of `label` on its row, under the same parent.
inline QLineEdit* BoxBeside(const QWidget& form, const QLabel* label) {
    const QRect caption = label->geometry();
    QLineEdit* nearest = nullptr;
    for (QLineEdit* box : form.findChildren<QLineEdit*>()) {
        const QRect place = box->geometry();
        if (box->parentWidget() != label->parentWidget()) continue;
        if (std::abs(place.center().y() - caption.center().y()) > place.height() / 4) continue;
        if (place.left() < caption.right()) continue;
        if (!nearest || place.left() < nearest->geometry().left()) nearest = box;
    }
    return nearest;
}

// The nearest of `controls` right of `label` on its row, under the same parent, for a form whose
// captions do not sit level with their boxes or whose controls are not all text boxes: a control is
// on the caption's row when each one's vertical centre lies within the other's height.
inline QWidget* ControlBeside(const QLabel* label, const QList<QWidget*>& controls) {
    const QRect caption = label->geometry();
    const auto within = [](int y, const QRect& rect) {
        return rect.top() <= y && y <= rect.bottom();
    };
    QWidget* nearest = nullptr;
    for (QWidget* control : controls) {
        const QRect place = control->geometry();
        if (control->parentWidget() != label->parentWidget()) continue;
        if (!within(caption.center().y(), place) || !within(place.center().y(), caption)) continue;
        if (place.left() <= caption.center().x()) continue;
        if (!nearest || place.left() < nearest->geometry().left()) nearest = control;
    }
    return nearest;
}

// A box of a view, the caption left of it (empty for a box without one), and what it shows after a
// load of a save whose every field the view shows holds a distinct value.
struct BoxRow {
    const char* caption;
    const char* control;
    const char* shown;
};

// The _data rows of a test over `rows`: columns caption, control and shown, one row per box.
inline void AddBoxRows(std::span<const BoxRow> rows) {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("shown");
    for (const BoxRow& row : rows) {
        QTest::newRow(row.control)
            << QString::fromUtf8(row.caption) << QString::fromLatin1(row.control)
            << QString::fromUtf8(row.shown);
    }
}

// The check of one row of AddBoxRows on `form`: the box shows its text and, when it has a caption,
// is the box beside it.
inline void CheckBoxRow(const QWidget& form) {
    QFETCH(QString, caption);
    QFETCH(QString, control);
    QFETCH(QString, shown);
    auto* box = form.findChild<QLineEdit*>(control);
    QVERIFY(box);
    QCOMPARE(box->text(), shown);
    if (caption.isEmpty()) return;
    const QLabel* label = CaptionOf(form, caption);
    QVERIFY(label);
    QCOMPARE(BoxBeside(form, label), box);
}

// The check that `rows` name every box on `form` once, and as many as the field table has rows.
inline void CheckRowsCoverEveryBox(const QWidget& form, std::span<const BoxRow> rows,
                                   std::size_t tableRows) {
    QCOMPARE(form.findChildren<QLineEdit*>().size(), qsizetype(rows.size()));
    QCOMPARE(rows.size(), tableRows);
    QSet<QString> controls;
    for (const BoxRow& row : rows) controls.insert(QString::fromLatin1(row.control));
    QCOMPARE(controls.size(), qsizetype(rows.size()));
}

}  // namespace velmora::testing
