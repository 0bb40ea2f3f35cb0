// The officials' panel on a plain form: what the load shows, typing into the boxes, the title box,
// "最佳值" and "修改", checked against the whole save file before and after.
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <memory>
#include <optional>

#include "core/save_layout.h"
#include "panels/officials/officials_view.h"
#include "qt/control_names.h"
#include "qt/editor_context.h"
#include "qt/twips.h"
#include "tests/support/byte_diff.h"
#include "tests/support/failing_io.h"
#include "tests/support/form_places.h"
#include "tests/support/save_builder.h"
#include "tests/support/test_text.h"
#include "tests/support/typing.h"

using namespace velmora;
using namespace velmora::testing;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Overrides the first three officials of a six-official roster. Field order is name, age,
// intelligence, force, integrity, loyalty, experience, title, post. Official 1 holds 120 and -3,
// outside 0-99, and official 2 holds title 9, which the seven-entry drop-down has no entry for.
SaveContents Officials() {
    SaveContents contents = DefaultSave(6, 2);
    contents.officials[0] = {"李世民", 40, 60, 55, 70, 80, 30, 0, 0};
    contents.officials[1] = {"王明", 33, 120, -3, 41, 42, 43, 2, 16};
    contents.officials[2] = {"张良", 50, 51, 52, 53, 54, 55, 9, 34};
    return contents;
}

// A built king1.sav, read as a load would, shown on a plain form.
struct Panel {
    // Owns the save file, which lives as long as the panel.
    QTemporaryDir dir;
    SaveContents contents;
    Bytes before;
    QWidget form;
    EditorContext context{&form};
    // The view is handed this member, and Load assigns a freshly loaded document to it.
    SaveDocument document;
    // Created in the constructor body, after savePath and showMessage are set, so the view sees
    // the finished context.
    std::unique_ptr<OfficialsView> view;
    QStringList messages;

    // Passing bytes writes a hand-patched file in place of the built one. contents still gives the
    // values the tests expect from the build.
    explicit Panel(SaveContents built = Officials(), std::optional<Bytes> bytes = std::nullopt)
        : contents(std::move(built)) {
        // before is kept as the reference that Changed() compares the file against.
        before = bytes ? *bytes : BuildSave(contents);
        context.session.savePath = dir.filePath("king1.sav").toStdString();
        WriteBytes(context.session.savePath, before);
        context.showMessage = [this](const QString& text) { messages << text; };
        view = std::make_unique<OfficialsView>(&form, context, document);
        Load();
    }
    void Load() {
        // Reads from the session's savePath. Anything short of a complete load aborts the test, so
        // every Panel test starts from a whole roster.
        document = LoadDocument(context.session, 0);
        if (document.stage() != LoadStage::kComplete) qFatal("save not loaded");
        // Fills the list and selects row 0, which fills Frame5.
        view->ShowLoaded();
    }

    template <typename T>
    T* Find(const QString& name) {
        return form.findChild<T*>(name);
    }
    QListWidget* List1() { return Find<QListWidget>("List1"); }
    // Text9_0 to Text9_5 hold age through experience. Text9_6 holds the name.
    QLineEdit* Box(int k) { return Find<QLineEdit>("Text9_" + QString::number(k)); }
    QComboBox* Combo2() { return Find<QComboBox>("Combo2"); }
    QString Caption() { return Find<QGroupBox>("Frame5")->title(); }
    QString Post() { return Find<QLabel>("Label8")->text(); }
    QStringList Boxes() {
        QStringList texts;
        for (int k = 0; k < 7; ++k) texts << Box(k)->text();
        return texts;
    }
    QStringList Lines() {
        QStringList lines;
        for (int i = 0; i < List1()->count(); ++i) lines << List1()->item(i)->text();
        return lines;
    }
    // Selecting all first makes the keystrokes replace the box's text.
    void Retype(int k, const QString& text) {
        Box(k)->selectAll();
        QTest::keyClicks(Box(k), text);
    }
    // Selects all of the name box and hands the new name to Commit, so it replaces the old name
    // rather than adding to it.
    void Rename(const QString& name) {
        Box(6)->selectAll();
        Commit(Box(6), name);
    }
    // Shows the form and makes it the active window, as typing into Combo2 needs.
    bool Show() {
        form.show();
        form.activateWindow();
        return QTest::qWaitForWindowActive(&form);
    }
    void Best() { QTest::mouseClick(Find<QPushButton>("Command10"), Qt::LeftButton); }
    void Modify() { QTest::mouseClick(Find<QPushButton>("Command3"), Qt::LeftButton); }
    Bytes Now() { return ReadBytes(context.session.savePath); }
    // Offsets where the file on disk now differs from the bytes written at construction.
    std::set<int> Changed() { return ChangedOffsets(before, Now()); }
};

// Records are 47 bytes each from offset 758. For example, official 3 starts at 758 + 141 = 899.
int RecordStart(int i) {
    return 758 + 47 * i;
}

// Official 0 holds a distinct value in every field.
SaveContents DistinctOfficial() {
    // Every field differs from the others, so the shown text alone identifies which field a
    // control displays.
    SaveContents contents = Officials();
    contents.officials[0] = {"房玄龄", 41, 62, 53, 74, 85, 36, 3, 16};
    return contents;
}

// Every control of Frame5, its caption and what it shows once official 0 of DistinctOfficial() is
// selected.
// clang-format off
constexpr BoxRow kControlRows[] = {
    {"年龄：", "Text9_0", "41"},
    {"智力：", "Text9_1", "62"},
    {"武力：", "Text9_2", "53"},
    {"清廉：", "Text9_3", "74"},
    {"忠诚：", "Text9_4", "85"},
    {"经验：", "Text9_5", "36"},
    {"姓名：", "Text9_6", "房玄龄"},
    {"爵位：", "Combo2",  "侯"},
    {"职位：", "Label8",  "领南刺史"},
};
// clang-format on

// What a control of Frame5 shows.
QString Shows(const QWidget* control) {
    // Each kind of control shows its field differently: text for a box, the current text for the
    // drop-down, and the label's text for the post.
    if (const auto* box = qobject_cast<const QLineEdit*>(control)) return box->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(control)) return combo->currentText();
    if (const auto* label = qobject_cast<const QLabel*>(control)) return label->text();
    // A marker that matches no expected value, so an unexpected widget type fails the comparison.
    return "<not a field's control>";
}

}  // namespace

// Most slots build a Panel, act through its controls, and then check the boxes, the list and the
// exact set of file offsets changed.
class OfficialsViewTest : public QObject {
    Q_OBJECT

  private slots:
    // Before any load the controls keep their placeholder texts, such as "Frame5", "Text9" and
    // "Label8", with the drop-down on its last entry "无". Places are given in twips via TwipRect.
    void controlsBeforeTheFirstLoad() {
        QWidget form;
        EditorContext context(&form);
        SaveDocument document;
        OfficialsView view(&form, context, document);
        QCOMPARE(form.findChild<QLabel*>("Label2")->text(), QString("官员表："));
        QCOMPARE(form.findChild<QLabel*>("Label2")->geometry(), TwipRect(3720, 120, 855, 255));
        QCOMPARE(form.findChild<QListWidget*>("List1")->geometry(), TwipRect(3720, 360, 975, 5100));
        auto* frame = form.findChild<QGroupBox*>("Frame5");
        QCOMPARE(frame->title(), QString("Frame5"));
        QCOMPARE(frame->geometry(), TwipRect(3720, 5640, 4095, 2535));
        const QStringList labels = {"年龄：", "智力：", "武力：", "清廉：", "忠诚：",
                                    "经验：", "爵位：", "职位：", "姓名："};
        // Label7_0 to Label7_8 caption age through experience, then title, post and name, all
        // inside Frame5.
        for (int k = 0; k < 9; ++k) {
            auto* label = form.findChild<QLabel*>("Label7_" + QString::number(k));
            QCOMPARE(label->text(), labels[k]);
            QCOMPARE(label->parentWidget(), frame);
        }
        for (int k = 0; k < 7; ++k) {
            QCOMPARE(form.findChild<QLineEdit*>("Text9_" + QString::number(k))->text(),
                     QString("Text9"));
        }
        QCOMPARE(form.findChild<QLabel*>("Label7_5")->geometry(), TwipRect(480, 2160, 630, 210));
        QCOMPARE(form.findChild<QLineEdit*>("Text9_5")->geometry(), TwipRect(1080, 2040, 975, 270));
        QCOMPARE(form.findChild<QLineEdit*>("Text9_6")->geometry(), TwipRect(2880, 960, 975, 270));
        auto* combo = form.findChild<QComboBox*>("Combo2");
        QVERIFY(combo->isEditable());
        QCOMPARE(combo->geometry(), TwipRect(2880, 240, 1095, 330));
        QCOMPARE(combo->currentText(), QString("无"));
        QStringList titles;
        for (int i = 0; i < combo->count(); ++i) titles << combo->itemText(i);
        // The entry index is the stored title value: 0 is 王, 2 is 伯, 3 is 侯 and 6 is 无.
        QCOMPARE(titles, QStringList({"王", "公", "伯", "侯", "子", "男", "无"}));
        QCOMPARE(form.findChild<QLabel*>("Label8")->text(), QString("Label8"));
        auto* best = form.findChild<QPushButton*>("Command10");
        QCOMPARE(best->text(), QString("最佳值"));
        QCOMPARE(best->geometry(), TwipRect(2400, 1440, 1335, 495));
        QCOMPARE(best->parentWidget(), frame);
        auto* modify = form.findChild<QPushButton*>("Command3");
        QCOMPARE(modify->text(), QString("修改"));
        QCOMPARE(modify->geometry(), TwipRect(2400, 1920, 1335, 495));
        QCOMPARE(modify->parentWidget(), frame);
    }

    // Every caption and control of Frame5 at its place, in twips within the frame.
    void everyControlOfFrame5HasItsPlace_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        // The six number rows step down by 360 twips. For k = 5 this gives 2160 for Label7_5 and
        // 2040 for Text9_5, matching the places checked before the first load.
        for (int k = 0; k < 6; ++k) {
            const QString n = QString::number(k);
            QTest::newRow(qPrintable("Label7_" + n))
                << "Label7_" + n << TwipRect(480, 360 + 360 * k, 630, 210);
            QTest::newRow(qPrintable("Text9_" + n))
                << "Text9_" + n << TwipRect(1080, 240 + 360 * k, 975, 270);
        }
        // clang-format off
        QTest::newRow("Label7_6") << "Label7_6" << TwipRect(2280, 360, 630, 210);
        QTest::newRow("Combo2")   << "Combo2"   << TwipRect(2880, 240, 1095, 330);
        QTest::newRow("Label7_7") << "Label7_7" << TwipRect(2280, 720, 630, 210);
        QTest::newRow("Label8")   << "Label8"   << TwipRect(2880, 720, 1095, 210);
        QTest::newRow("Label7_8") << "Label7_8" << TwipRect(2280, 1080, 630, 210);
        QTest::newRow("Text9_6")  << "Text9_6"  << TwipRect(2880, 960, 975, 270);
        // clang-format on
    }
    void everyControlOfFrame5HasItsPlace() {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        QWidget form;
        EditorContext context(&form);
        SaveDocument document;
        OfficialsView view(&form, context, document);
        auto* control = form.findChild<QWidget*>(name);
        QVERIFY(control);
        // Places are relative to Frame5, so each control must be its child.
        QCOMPARE(control->parentWidget(), form.findChild<QGroupBox*>("Frame5"));
        QCOMPARE(control->geometry(), place);
    }

    void loadListsTheRosterAndShowsTheFirst() {
        Panel panel;
        // Two-character names are listed with a space between them, for example "王 明", while
        // three-character names are listed as stored.
        QCOMPARE(panel.Lines(),
                 QStringList({"李世民", "王 明", "张 良", "李 靖", "秦 琼", "程咬金"}));
        QCOMPARE(panel.List1()->currentRow(), 0);
        // The frame's caption is the selected official's name followed by "属性:".
        QCOMPARE(panel.Caption(), QString("李世民属性:"));
        QCOMPARE(panel.Boxes(), QStringList({"40", "60", "55", "70", "80", "30", "李世民"}));
        QCOMPARE(panel.Combo2()->currentText(), QString("王"));
        QCOMPARE(panel.Post(), QString("宰相"));
        QVERIFY(panel.messages.isEmpty());
    }

    void selectingShowsTheOfficial_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("titleEntry");
        QTest::addColumn<QString>("post");
        // clang-format off
        QTest::newRow("out of range shown as 99") << 1 << "王 明属性:"
            << QStringList({"33", "99", "99", "41", "42", "43", "王 明"}) << "伯" << 2 << "领南刺史";
        // Title 9 has no entry: the drop-down shows the bare number, and findText gives -1. Post
        // 34 shows as "龟茲刺史".
        QTest::newRow("title above 6")            << 2 << "张 良属性:"
            << QStringList({"50", "51", "52", "53", "54", "55", "张 良"}) << "9" << -1 << "龟茲刺史";
        // clang-format on
    }
    void selectingShowsTheOfficial() {
        QFETCH(int, row);
        QFETCH(QString, caption);
        QFETCH(QStringList, boxes);
        QFETCH(QString, title);
        QFETCH(int, titleEntry);
        QFETCH(QString, post);
        Panel panel;
        panel.List1()->setCurrentRow(row);
        QCOMPARE(panel.Caption(), caption);
        QCOMPARE(panel.Boxes(), boxes);
        QCOMPARE(panel.Combo2()->currentText(), title);
        // findText of the current text gives the entry index, or -1 when the text is not one of
        // the seven items.
        QCOMPARE(panel.Combo2()->findText(panel.Combo2()->currentText()), titleEntry);
        QCOMPARE(panel.Post(), post);
        QCOMPARE(panel.Changed(), std::set<int>());  // showing writes nothing
    }

    void shownValuesAreWrittenAsShown() {
        Panel panel;
        panel.List1()->setCurrentRow(1);  // intelligence 120 and force -3 are shown as 99
        panel.Modify();
        const int r = RecordStart(1);
        // Both values are now 99, written as 63 00. Offset r+11 is unchanged because 120 already
        // had a zero high byte, and r+13 changes because -3's high byte was not zero.
        QCOMPARE(panel.Changed(), std::set<int>({r + 10, r + 12, r + 13}));
        QCOMPARE(Hex(panel.Now(), r + 10, 4), std::string("63 00 63 00"));
        QVERIFY(panel.messages.isEmpty());
    }

    void typingANumber_data() {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("offset");  // in the record
        QTest::addColumn<int>("written");
        // clang-format off
        QTest::newRow("150")   << 1 << "150"  << "99"   << 10 << 99;
        // Fractions stay in the box but are rounded half to even when written: 12.5 becomes 12 and
        // 13.5 becomes 14.
        QTest::newRow("12.5")  << 5 << "12.5" << "12.5" << 18 << 12;
        QTest::newRow("13.5")  << 5 << "13.5" << "13.5" << 18 << 14;
        // A negative value, even one near zero, is out of range and becomes 99.
        QTest::newRow("-0.4")  << 4 << "-0.4" << "99"   << 16 << 99;
        QTest::newRow("age 7") << 0 << "7"    << "7"    << 9  << 7;
        // clang-format on
    }
    void typingANumber() {
        QFETCH(int, box);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, offset);
        QFETCH(int, written);
        Panel panel;
        panel.Retype(box, typed);
        QCOMPARE(panel.Box(box)->text(), shown);
        // Typing alone writes nothing. Only "修改" touches the file.
        QCOMPARE(panel.Changed(), std::set<int>());
        panel.Modify();
        const int r = RecordStart(0);
        QCOMPARE(panel.Changed(), std::set<int>({r + offset}));
        QCOMPARE(int(panel.Now()[std::size_t(r + offset)]), written);
    }

    // An emptied number box shows 99, while an emptied name box gets the name back. Only
    // integrity, from 70 to 99, is then written at r+14.
    void clearingABox() {
        Panel panel;
        panel.Box(3)->clear();
        QCOMPARE(panel.Box(3)->text(), QString("99"));
        panel.Box(6)->clear();
        QCOMPARE(panel.Box(6)->text(), QString("李世民"));
        panel.Modify();
        QCOMPARE(panel.Changed(), std::set<int>({RecordStart(0) + 14}));
    }

    void bestValuesThenModify() {
        Panel panel;
        panel.List1()->setCurrentRow(3);
        const QString age = panel.Box(0)->text();
        const QString title = panel.Combo2()->currentText();
        panel.Best();
        // "最佳值" sets the five ability boxes to 99 and leaves the age and the title as they were.
        QCOMPARE(panel.Boxes().mid(0, 6), QStringList({age, "99", "99", "99", "99", "99"}));
        QCOMPARE(panel.Combo2()->currentText(), title);
        QCOMPARE(panel.Changed(), std::set<int>());
        panel.Modify();
        const int r = RecordStart(3);
        // Each ability's low byte changes to 0x63. The high bytes stay, since they were already
        // zero.
        QCOMPARE(panel.Changed(), std::set<int>({r + 10, r + 12, r + 14, r + 16, r + 18}));
        QCOMPARE(Hex(panel.Now(), r + 10, 10), std::string("63 00 63 00 63 00 63 00 63 00"));
    }

    // Only a title taken from the list is stored; typed text stores nothing, whatever it says.
    // "修改" then writes the stored title, and the title byte is all that can change.
    void choosingATitle_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("chosen");  // the entry taken with the arrow keys, -1 for none
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Leave>("leave");
        QTest::addColumn<int>("written");    // the title byte after "修改"
        QTest::addColumn<QString>("shown");  // Combo2 when the official is selected again
        // clang-format off
        QTest::newRow("伯 from the list")           << 0 << 2  << ""     << Leave::kEnter    << 2 << "伯";
        QTest::newRow("无 from the list")           << 0 << 6  << ""     << Leave::kEnter    << 6 << "无";
        QTest::newRow("王 from the list again")     << 0 << 0  << ""     << Leave::kEnter    << 0 << "王";
        // Official 2 keeps its out-of-list title 9 when no entry is taken.
        QTest::newRow("above 6 kept")               << 2 << -1 << ""     << Leave::kEnter    << 9 << "9";
        QTest::newRow("above 6, 侯 from the list")  << 2 << 3  << ""     << Leave::kEnter    << 3 << "侯";
        // A typed title, even one that names an entry, stores nothing, so official 0 keeps 王.
        QTest::newRow("typed 伯, Enter")            << 0 << -1 << "伯"   << Leave::kEnter    << 0 << "王";
        QTest::newRow("typed 伯, focus-out")        << 0 << -1 << "伯"   << Leave::kFocusOut << 0 << "王";
        QTest::newRow("typed text, Enter")          << 0 << -1 << "爵位" << Leave::kEnter    << 0 << "王";
        QTest::newRow("typed text, focus-out")      << 0 << -1 << "爵位" << Leave::kFocusOut << 0 << "王";
        // Typing 侯 over the unlisted title 9 also stores nothing, and 9 is written back unchanged.
        QTest::newRow("above 6, typed 侯, Enter")   << 2 << -1 << "侯"   << Leave::kEnter    << 9 << "9";
        // Text typed after choosing 伯 does not replace the chosen 伯.
        QTest::newRow("伯 chosen, then typed 公")   << 0 << 2  << "公"   << Leave::kFocusOut << 2 << "伯";
        // clang-format on
    }
    void choosingATitle() {
        QFETCH(int, row);
        QFETCH(int, chosen);
        QFETCH(QString, typed);
        QFETCH(Leave, leave);
        QFETCH(int, written);
        QFETCH(QString, shown);
        Panel panel;
        // The combo's focus-out and Enter handling needs an active window, which Show waits for.
        QVERIFY(panel.Show());
        panel.List1()->setCurrentRow(row);
        // The title byte in the file as built, so an unchanged title must leave the file alone.
        const int stored = panel.contents.officials[std::size_t(row)].title;
        if (chosen >= 0) ChooseByKeys(panel.Combo2(), chosen);
        if (!typed.isEmpty()) {
            QVERIFY(TypeInto(panel.Combo2(), typed, leave));
            QCOMPARE(panel.Combo2()->currentText(), typed);
        }
        QCOMPARE(panel.Combo2()->count(), 7);
        panel.Modify();
        const int at = RecordStart(row) + 20;
        // When the written title equals the stored one, no byte may differ at all.
        QCOMPARE(panel.Changed(), written == stored ? std::set<int>() : std::set<int>{at});
        QCOMPARE(int(panel.Now()[std::size_t(at)]), written);
        // Selecting another row and then this one again makes the drop-down redisplay from the
        // document, not from what was typed.
        panel.List1()->setCurrentRow(row == 0 ? 1 : 0);
        panel.List1()->setCurrentRow(row);
        QCOMPARE(panel.Combo2()->currentText(), shown);
        QVERIFY(panel.messages.isEmpty());
    }

    void renaming() {
        Panel panel;
        panel.List1()->setCurrentRow(1);
        // The list line follows the name box at once, before any "修改".
        panel.Rename("赵");
        QCOMPARE(panel.List1()->item(1)->text(), QString("赵"));
        // Commit without selecting all adds " 云" to the "赵" already in the box.
        Commit(panel.Box(6), " 云");
        QCOMPARE(panel.List1()->item(1)->text(), QString("赵 云"));
        QCOMPARE(panel.Caption(), QString("王 明属性:"));  // until selected again
        panel.Modify();
        const int r = RecordStart(1);
        QCOMPARE(Hex(panel.Now(), r, 6), std::string("bb af 20 20 b6 b3"));  // 趙, blank, 雲
        // With the name go the numbers shown as 99 (120 and -3 were stored).
        QCOMPARE(panel.Changed(), Union({Span(r, 2), Span(r + 4, 2), {r + 10, r + 12, r + 13}}));
        panel.List1()->setCurrentRow(0);
        panel.List1()->setCurrentRow(1);
        // Reselecting the official refreshes the caption with the new name.
        QCOMPARE(panel.Caption(), QString("赵 云属性:"));
    }

    // The list line follows the name box as typed, a character code page 936 lacks included; an
    // emptied box gets the held name back and leaves the list line; the caption keeps the name
    // the official was selected with.
    void listLineShowsTheNameAsTyped() {
        Panel panel;
        panel.Rename("王ก明");
        QCOMPARE(panel.Lines()[0], QString("王ก明"));
        QCOMPARE(panel.Caption(), QString("李世民属性:"));
        panel.Box(6)->clear();
        // The held name has "?" where the character that code page 936 lacks stood. The list line
        // keeps what was typed, and the neighbouring line is untouched.
        QCOMPARE(panel.Box(6)->text(), QString("王?明"));
        QCOMPARE(panel.Lines()[0], QString("王ก明"));
        QCOMPARE(panel.Lines()[1], QString("王 明"));
    }

    void refusedNamesWriteNothing_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        // clang-format off
        QTest::newRow("two without space") << "王明"      << "名字不能少于三个,两个字请补空格";
        QTest::newRow("four")              << "欧阳修文"  << "姓名最多三个字";
        QTest::newRow("long second part")  << "王 明明"   << "姓名最多三个字";
        QTest::newRow("no big5 form")      << "硅王明"    << "名字中的“硅”无法存入存档";
        QTest::newRow("outside GBK")       << "王😀明"    << "名字中的“😀”无法存入存档";
        // clang-format on
    }
    void refusedNamesWriteNothing() {
        QFETCH(QString, name);
        QFETCH(QString, message);
        Panel panel;
        // "最佳值" first gives "修改" ability changes to write, so the empty Changed() shows that a
        // refused name blocks the whole record, numbers included.
        panel.Best();
        panel.Box(6)->setText(name);
        panel.Modify();
        QCOMPARE(panel.messages, QStringList({message}));
        QCOMPARE(panel.Changed(), std::set<int>());
    }

    void aNameTheWindowCannotShowIsKept() {
        // FE 7F is no Big5 character and no GBK one either: the box shows a replacement
        // character, and the name must still go back as it was read.
        SaveContents contents = Officials();
        Bytes bytes = BuildSave(contents);
        const std::string field = "\xA4\xFD\xFE\x7F\xA9\xFA";  // 王, FE 7F, 明
        // Puts six raw bytes over the name field at the start of record 0.
        std::copy(field.begin(), field.end(), bytes.begin() + RecordStart(0));
        Panel panel(contents, bytes);
        panel.Best();
        panel.Modify();
        QVERIFY(panel.messages.isEmpty());
        const int r = RecordStart(0);
        // Only the ability bytes change, so the six name bytes go back exactly as read.
        QCOMPARE(panel.Changed(), std::set<int>({r + 10, r + 12, r + 14, r + 16, r + 18}));
    }

    // The edits live in the document: another official shown and written meanwhile leaves them,
    // the first shown again shows them, and its "修改" writes exactly their bytes.
    void anEditLastsWhileAnotherOfficialIsShown() {
        Panel panel;
        panel.List1()->setCurrentRow(3);
        panel.Retype(2, "7");
        panel.Rename("赵 云");
        panel.List1()->setCurrentRow(5);
        // Official 5 has no edits, so writing it changes nothing, even though official 3 holds
        // pending edits.
        panel.Modify();
        QCOMPARE(panel.Changed(), std::set<int>());
        QCOMPARE(panel.Lines()[3], QString("赵 云"));
        panel.List1()->setCurrentRow(3);
        QCOMPARE(panel.Box(2)->text(), QString("7"));
        QCOMPARE(panel.Box(6)->text(), QString("赵 云"));
        QCOMPARE(panel.Caption(), QString("赵 云属性:"));
        panel.Modify();
        const int r = RecordStart(3);
        // The name's six bytes, apart from the unchanged blanks at r+2 and r+3, and the force low
        // byte at r+12. Force 7 keeps a zero high byte.
        QCOMPARE(panel.Changed(), Union({Span(r, 2), Span(r + 4, 2), {r + 12}}));
        QCOMPARE(Hex(panel.Now(), r, 6), std::string("bb af 20 20 b6 b3"));  // 趙, blank, 雲
        QVERIFY(panel.messages.isEmpty());
    }

    // 冇 has no GB2312 form: the name reads as text that encodes to other bytes. Typed over and
    // then typed back to what it showed, it is no edit, and "修改" leaves its bytes.
    void aNameTypedBackKeepsItsBytes() {
        SaveContents contents = Officials();
        Bytes bytes = BuildSave(contents);
        const std::string field = "\xA4\xFD\xC9\x4E\xA9\xFA";  // 王 冇 明
        std::copy(field.begin(), field.end(), bytes.begin() + RecordStart(0));
        Panel panel(contents, bytes);
        // The text the box shows for the patched name, which encodes to other bytes than those in
        // the file.
        const QString shown = panel.Box(6)->text();
        panel.Rename("李世民");
        QCOMPARE(panel.Lines()[0], QString("李世民"));
        panel.Rename(shown);
        QCOMPARE(panel.Lines()[0], shown);
        panel.Modify();
        QVERIFY(panel.messages.isEmpty());
        QCOMPARE(panel.Changed(), std::set<int>());
    }

    // After a "修改" the document holds what was written: a second one writes the same file again,
    // and typing back the name read at the load writes it back.
    void aSecondModifyWritesTheSameFile() {
        Panel panel;
        panel.Rename("王 明");
        panel.Retype(4, "9");
        panel.Modify();
        const int r = RecordStart(0);
        // All six name bytes change, the blanks included, since 王 明 replaces a three-character
        // name. 9 is written at loyalty's r+16.
        QCOMPARE(panel.Changed(), Union({Span(r, 6), {r + 16}}));
        const Bytes once = panel.Now();
        panel.Modify();
        QCOMPARE(panel.Now(), once);
        panel.Rename("李世民");
        panel.Modify();
        // Against the built file, only loyalty differs once the original name is written back.
        QCOMPARE(panel.Changed(), std::set<int>({r + 16}));
        QVERIFY(panel.messages.isEmpty());
    }

    void failedWritesShowWhyAndWriteNothing() {
        Panel panel;
        // The write is made to fail at its rename step. One message explains it, and the file
        // stays as built.
        FailingIo failing(FailingIo::Step::kRename);
        panel.context.io = &failing;
        panel.Best();
        panel.Modify();
        QCOMPARE(panel.messages.size(), 1);
        QCOMPARE(panel.Changed(), std::set<int>());

        Panel changed;
        Bytes onDisk = changed.before;
        // Flipping the first byte makes the file on disk differ from the one that was loaded.
        onDisk[0] ^= 0xFF;  // the game saved meanwhile
        WriteBytes(changed.context.session.savePath, onDisk);
        changed.Best();
        changed.Modify();
        QCOMPARE(changed.messages.size(), 1);
        // "修改" must refuse with one message and leave the newer file as it is, so the comparison
        // is against onDisk rather than before.
        QCOMPARE(ChangedOffsets(onDisk, changed.Now()), std::set<int>());
    }

    // With no official selected, "最佳值" still puts 99 into the five ability boxes and a number
    // box still turns text outside 0-99 into 99; no official's values change, and "修改" writes
    // nothing.
    void bestValuesWithoutASelection_data() {
        QTest::addColumn<int>("officials");
        QTest::addColumn<QString>("age");  // what Text9(0) keeps
        // With no officials, no load ever filled the age box, so it keeps its placeholder. With
        // six officials, it keeps official 0's age after the selection is cleared.
        QTest::newRow("empty roster") << 0 << "Text9";
        QTest::newRow("none selected") << 6 << "40";
    }
    void bestValuesWithoutASelection() {
        QFETCH(int, officials);
        QFETCH(QString, age);
        SaveContents contents = Officials();
        // Resizing to 6 leaves the roster whole, and resizing to 0 empties it.
        contents.officials.resize(std::size_t(officials));
        Panel panel(contents);
        QCOMPARE(panel.List1()->count(), officials);
        // Clears the selection that the load made.
        panel.List1()->setCurrentRow(-1);
        const QString name = panel.Box(6)->text();
        panel.Best();
        QCOMPARE(panel.Boxes(), QStringList({age, "99", "99", "99", "99", "99", name}));
        panel.Retype(0, "abc");  // the boxes keep to 0-99 all the same
        QCOMPARE(panel.Box(0)->text(), QString("99"));
        panel.Modify();
        QCOMPARE(panel.Changed(), std::set<int>());
        QVERIFY(panel.messages.isEmpty());

        // A second panel built from the same contents shows each official as loaded. Equal boxes
        // row by row prove that the actions without a selection changed no official in the
        // document.
        Panel untouched(contents);
        for (int row = 0; row < officials; ++row) {
            panel.List1()->setCurrentRow(row);
            untouched.List1()->setCurrentRow(row);
            QCOMPARE(panel.Boxes(), untouched.Boxes());
        }
        if (officials > 0) {
            panel.List1()->setCurrentRow(0);
            // Official 0 was never edited, so writing it leaves the file exactly as built.
            panel.Modify();
            QCOMPARE(panel.Now(), panel.before);
        }
    }

    // Every control of Frame5 sits on its caption's row, right of it, and shows its own field.
    void everyControlSitsBesideItsCaption_data() { AddBoxRows(kControlRows); }
    void everyControlSitsBesideItsCaption() {
        QFETCH(QString, caption);
        QFETCH(QString, control);
        QFETCH(QString, shown);
        // DistinctOfficial makes the value shown by the control beside each caption identify its
        // field.
        Panel panel(DistinctOfficial());
        QCOMPARE(panel.List1()->currentRow(), 0);
        QList<QWidget*> controls;
        for (const BoxRow& row : kControlRows) {
            controls << panel.Find<QWidget>(QString::fromLatin1(row.control));
            QVERIFY(controls.back());
        }
        // The caption is found by its text, and the control is picked by position among the nine
        // named controls.
        const QLabel* label = CaptionOf(panel.form, caption);
        QVERIFY(label);
        QWidget* beside = ControlBeside(label, controls);
        QVERIFY(beside);
        QCOMPARE(beside->objectName(), control);
        QCOMPARE(Shows(beside), shown);
    }

    // The rows name every control and caption of the field table once.
    void theControlRowsCoverEveryField() {
        // Equal counts, together with the final set size, mean no control is named twice and none
        // is missing.
        QCOMPARE(std::size(kControlRows), kOfficialFields.size());
        QSet<QString> controls, captions;
        for (const BoxRow& row : kControlRows) {
            controls.insert(QString::fromLatin1(row.control));
            captions.insert(QString::fromUtf8(row.caption));
        }
        for (const OfficialField& field : kOfficialFields) {
            // ControlName builds the object name from the field's control and index, which must
            // match one of the rows' control names.
            QVERIFY(controls.contains(ControlName(field.place.control, field.place.index)));
            QVERIFY(captions.contains(QString::fromUtf8(field.label)));
        }
        QCOMPARE(controls.size(), qsizetype(kOfficialFields.size()));
    }

    void aReloadReplacesTheRoster() {
        Panel panel;
        panel.List1()->setCurrentRow(2);
        panel.Retype(1, "5");
        // Reloading replaces the document, so the typed intelligence 5 for official 2 is dropped,
        // and row 0 is selected again.
        panel.Load();
        QCOMPARE(panel.List1()->count(), 6);
        QCOMPARE(panel.List1()->currentRow(), 0);
        panel.List1()->setCurrentRow(2);
        QCOMPARE(panel.Box(1)->text(), QString("51"));  // the edit was discarded
    }
};

QTEST_MAIN(OfficialsViewTest)
#include "test_officials_view.moc"
