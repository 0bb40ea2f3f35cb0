// A drop-down list with fixed entries on a shown window: typed text is never a choice, whatever it
// says and whether the player leaves the box with Enter or by moving the focus; an entry taken from
// the list, by the arrow keys, the mouse wheel or a click in the open list, is.
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QWheelEvent>

#include <array>
#include <string_view>

#include "qt/fixed_drop_down.h"
#include "tests/support/typing.h"

using namespace velmora;
using namespace velmora::testing;

namespace {

constexpr std::array<std::string_view, 5> kEntries{"贫穷", "尚可", "小康", "富裕", "极富"};
constexpr int kShown = 1;  // "尚可"

// The drop-down on a shown, active window, showing entry kShown; `chosen` lists the player's
// choices.
struct Window {
    QWidget window;
    QComboBox* box = new QComboBox(&window);
    QList<int> chosen;

    Window() {
        MakeFixedDropDown(box, kEntries, [this](int position) { chosen << position; });
        ShowEntry(box, kShown);
        window.show();
        window.activateWindow();
    }
    QStringList Entries() const {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i) texts << box->itemText(i);
        return texts;
    }
    void Wheel(int delta) {
        const QPointF at = box->rect().center();
        QWheelEvent event(at, box->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(box, &event);
    }
    void ClickInList(int position) {
        box->showPopup();
        QAbstractItemView* list = box->view();
        QVERIFY(QTest::qWaitForWindowExposed(list->window()));
        const QRect row = list->visualRect(list->model()->index(position, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    }
};

const QStringList kEntryTexts = {"贫穷", "尚可", "小康", "富裕", "极富"};

}  // namespace

class FixedDropDownTest : public QObject {
    Q_OBJECT

  private slots:
    void typedTextIsNoChoice_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Leave>("leave");
        // clang-format off
        QTest::newRow("an entry, Enter")              << "富裕" << Leave::kEnter;
        QTest::newRow("an entry, focus-out")          << "富裕" << Leave::kFocusOut;
        QTest::newRow("start of an entry, Enter")     << "小"   << Leave::kEnter;
        QTest::newRow("start of an entry, focus-out") << "小"   << Leave::kFocusOut;
        QTest::newRow("other text, Enter")            << "rich" << Leave::kEnter;
        QTest::newRow("other text, focus-out")        << "rich" << Leave::kFocusOut;
        QTest::newRow("the shown entry, Enter")       << "尚可" << Leave::kEnter;
        // clang-format on
    }
    void typedTextIsNoChoice() {
        QFETCH(QString, typed);
        QFETCH(Leave, leave);
        Window w;
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        QVERIFY(TypeInto(w.box, typed, leave));
        QCOMPARE(w.chosen, QList<int>());
        QCOMPARE(w.box->currentText(), typed);  // nothing completed it into an entry
        QCOMPARE(w.box->currentIndex(), kShown);
        QCOMPARE(SelectedEntry(w.box), -1);
        QCOMPARE(w.Entries(), kEntryTexts);
    }

    void takingAnEntryFromTheList_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<int>("position");
        QTest::newRow("down key") << "down" << kShown + 1;
        QTest::newRow("up key") << "up" << kShown - 1;
        QTest::newRow("wheel down") << "wheel down" << kShown + 1;
        QTest::newRow("wheel up") << "wheel up" << kShown - 1;
        QTest::newRow("click in the list") << "click" << 3;
        QTest::newRow("click on the shown entry") << "click" << kShown;
    }
    // After typed text, so that the choice also ends what typing left behind.
    void takingAnEntryFromTheList() {
        QFETCH(QString, way);
        QFETCH(int, position);
        Window w;
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        QVERIFY(TypeInto(w.box, QStringLiteral("rich"), Leave::kEnter));
        w.box->setFocus();
        if (way == "down") QTest::keyClick(w.box, Qt::Key_Down);
        if (way == "up") QTest::keyClick(w.box, Qt::Key_Up);
        if (way == "wheel down") w.Wheel(-QWheelEvent::DefaultDeltasPerStep);
        if (way == "wheel up") w.Wheel(QWheelEvent::DefaultDeltasPerStep);
        if (way == "click") w.ClickInList(position);
        QCOMPARE(w.chosen, QList<int>{position});
        QCOMPARE(SelectedEntry(w.box), position);
        QCOMPARE(w.box->currentText(), kEntryTexts[position]);
        QCOMPARE(w.Entries(), kEntryTexts);
    }

    // The program's selection replaces typed text and is no choice of the player's.
    void showingAnEntry_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("text");
        QTest::newRow("another entry") << 3 << "富裕";
        QTest::newRow("the entry shown before") << kShown << "尚可";
        QTest::newRow("none") << -1 << "";
    }
    void showingAnEntry() {
        QFETCH(int, position);
        QFETCH(QString, text);
        Window w;
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        QVERIFY(TypeInto(w.box, QStringLiteral("rich"), Leave::kFocusOut));
        ShowEntry(w.box, position);
        QCOMPARE(w.box->currentText(), text);
        QCOMPARE(SelectedEntry(w.box), position);
        QCOMPARE(w.chosen, QList<int>());
    }
};

QTEST_MAIN(FixedDropDownTest)
#include "test_fixed_drop_down.moc"
