// The consort panel on a plain form: what the load shows, typing into the boxes and "修改",
// checked against the whole save file before and after.
#include <QApplication>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <memory>

#include "app/main_window.h"
#include "core/save_layout.h"
#include "panels/consorts/consorts_view.h"
#include "qt/editor_context.h"
#include "qt/file_names.h"
#include "qt/twips.h"
#include "tests/panels/consorts/consort_names.h"
#include "tests/support/byte_diff.h"
#include "tests/support/failing_io.h"
#include "tests/support/form_places.h"
#include "tests/support/save_builder.h"
#include "tests/support/test_text.h"
#include "tests/support/typing.h"

using namespace velmora;
using namespace velmora::testing;

namespace {

// The boxes of the frame for the first consort of DefaultSave(5, 2), whose fields hold distinct
// values.
// clang-format off
constexpr BoxRow kRows[] = {
    {"年龄：", "Text8_0", "16"},
    {"外表：", "Text8_1", "60"},
    {"经验：", "Text8_2", "0"},
    {"能力：", "Text8_3", "20"},
    {"姓名：", "Text8_4", "长孙氏"},
};
// clang-format on

// A built king1.sav, read as a load would, shown on a plain form.
struct Panel {
    // Holds king1.sav for this panel; QTemporaryDir removes the folder and its file when the Panel
    // is destroyed.
    QTemporaryDir dir;
    // The values BuildSave turns into bytes. Tests take expected ages and names from
    // contents.consorts instead of repeating them.
    SaveContents contents = DefaultSave(5, 2);
    // The file as written at construction. Changed() always diffs against these bytes, so after
    // several "修改" clicks it reports every offset that differs from the load, not from the last
    // write.
    std::vector<std::uint8_t> before;
    QWidget form;
    // Members are built in declaration order, so form already exists when context takes its
    // address. The view is declared after context and document, so it is destroyed before either
    // of them.
    EditorContext context{&form};
    // Load and some tests assign a new value to this same object and then call ShowLoaded.
    SaveDocument document;
    std::unique_ptr<ConsortsView> view;
    // Collects every text passed to context.showMessage. An empty list means nothing was reported.
    QStringList messages;

    // With no bytes, the save of contents is built. Given bytes must keep the layout of
    // DefaultSave(5, 2), because RecordStart still computes offsets from contents; the tests here
    // only change name bytes.
    explicit Panel(const std::vector<std::uint8_t>* bytes = nullptr) {
        before = bytes ? *bytes : BuildSave(contents);
        // The path must be set before WriteBytes and before LoadDocument, which reads it from the
        // session.
        context.session.savePath = dir.filePath("king1.sav").toStdString();
        WriteBytes(context.session.savePath, before);
        // Messages go to the list instead of being shown, so tests can compare their texts.
        context.showMessage = [this](const QString& text) { messages << text; };
        // The view is made after the path and the handler are set, and before Load calls its
        // ShowLoaded.
        view = std::make_unique<ConsortsView>(&form, context, document);
        Load();
    }
    void Load() {
        // Re-reads slot 0 from disk into a fresh document, so any edit not yet written is dropped.
        document = LoadDocument(context.session, 0);
        // qFatal ends the whole run. Every test expects a complete load, so a partial one stops
        // here.
        if (document.stage() != LoadStage::kComplete) qFatal("save not loaded");
        view->ShowLoaded();
    }

    template <typename T>
    T* Find(const QString& name) {
        // findChild searches all descendants, including the boxes inside Frame4, and returns null
        // when no child of type T has that object name.
        return form.findChild<T*>(name);
    }
    QListWidget* List2() { return Find<QListWidget>("List2"); }
    // Index 0 to 4 gives age, appearance, experience, ability and name, in the order of kRows.
    QLineEdit* Box(int k) { return Find<QLineEdit>("Text8_" + QString::number(k)); }
    QString Caption() { return Find<QGroupBox>("Frame4")->title(); }
    // keyClicks sends each character as its own key press, so the view sees every intermediate
    // text; "12.5" arrives as "1", "12", "12." and then "12.5".
    void Retype(int k, const QString& text) {
        Box(k)->clear();
        QTest::keyClicks(Box(k), text);
    }
    // Empties the name box and commits `text` into it as an input method does.
    void Rename(const QString& text) {
        // The name box is cleared first because Commit adds to what the box already holds, as
        // nameEditsFollowInTheListAndShortNamesAreRefused shows.
        Box(4)->clear();
        Commit(Box(4), text);
    }
    // Command5 is the "修改" button.
    void Modify() { QTest::mouseClick(Find<QPushButton>("Command5"), Qt::LeftButton); }
    std::vector<std::uint8_t> OnDisk() { return ReadBytes(context.session.savePath); }
    // Offsets whose byte on disk now differs from before; an empty set means the file is as
    // loaded.
    std::set<int> Changed() { return ChangedOffsets(before, OnDisk()); }
    // Records are 24 bytes apart: consort 27 starts 24 * 27 = 648 bytes after BuiltConsortBase.
    int RecordStart(int k) const { return BuiltConsortBase(contents) + 24 * k; }
};

}  // namespace

class ConsortsViewTest : public QObject {
    Q_OBJECT

  private slots:
    // No document is ever loaded here. The test checks the placeholder texts, the twip geometry
    // and the parents: the boxes sit inside Frame4, while the other controls sit directly on the
    // form.
    void controlsBeforeTheFirstLoad() {
        QWidget form;
        EditorContext context(&form);
        SaveDocument document;
        ConsortsView view(&form, context, document);
        auto* caption = form.findChild<QLabel*>("Label3");
        QCOMPARE(caption->text(), QString("后宫佳丽："));
        QCOMPARE(caption->geometry(), TwipRect(4800, 360, 975, 255));
        auto* list = form.findChild<QListWidget*>("List2");
        QCOMPARE(list->geometry(), TwipRect(4800, 615, 975, 4845));
        QCOMPARE(list->count(), 0);
        auto* frame = form.findChild<QGroupBox*>("Frame4");
        QCOMPARE(frame->title(), QString("Frame4"));
        QCOMPARE(frame->geometry(), TwipRect(7320, 2880, 1575, 2175));
        auto* modify = form.findChild<QPushButton*>("Command5");
        QCOMPARE(modify->text(), QString("修改"));
        QCOMPARE(modify->parentWidget(), &form);
        QCOMPARE(modify->geometry(), TwipRect(7680, 5115, 855, 405));
        // The form must hold exactly one push button.
        QCOMPARE(form.findChildren<QPushButton*>().size(), 1);
        for (QWidget* control : {static_cast<QWidget*>(caption), static_cast<QWidget*>(list)})
            QCOMPARE(control->parentWidget(), &form);
        const QStringList labels = {"年龄：", "外表：", "经验：", "能力：", "姓名："};
        for (int k = 0; k < 5; ++k) {
            const QString index = QString::number(k);
            QCOMPARE(form.findChild<QLabel*>("Label6_" + index)->text(), labels[k]);
            auto* box = form.findChild<QLineEdit*>("Text8_" + index);
            // Before a load, each box shows its control name as a placeholder, just as the frame
            // title shows "Frame4".
            QCOMPARE(box->text(), QString("Text8"));
            QCOMPARE(box->parentWidget(), frame);
            // Box k starts 360 twips below box k - 1; the name box, k = 4, has its top at 270 +
            // 1440 = 1710.
            QCOMPARE(box->geometry(), TwipRect(735, 270 + 360 * k, 735, 300));
        }
    }

    // After a load, all 28 consorts are listed and row 0 is selected.
    void loadListsAll28AndShowsTheFirst() {
        Panel panel;
        QCOMPARE(panel.List2()->count(), 28);
        QCOMPARE(panel.List2()->currentRow(), 0);
        QCOMPARE(panel.Caption(), QString("长孙氏属性:"));
        const QStringList shown = {"16", "60", "0", "20", "长孙氏"};
        for (int k = 0; k < 5; ++k) QCOMPARE(panel.Box(k)->text(), shown[k]);

        // Choosing a row refreshes both the caption and the boxes; the caption is the name
        // followed by "属性:".
        panel.List2()->setCurrentRow(1);
        QCOMPARE(panel.List2()->item(1)->text(), QString("杨 妃"));
        QCOMPARE(panel.Caption(), QString("杨 妃属性:"));
        QCOMPARE(panel.Box(4)->text(), QString("杨 妃"));
        // Loading and selecting neither report anything nor touch the file.
        QCOMPARE(panel.messages, QStringList());
        QCOMPARE(panel.Changed(), std::set<int>());
    }

    void everyBoxSitsBesideItsCaption_data() { AddBoxRows(kRows); }
    void everyBoxSitsBesideItsCaption() {
        Panel panel;
        CheckBoxRow(panel.form);
    }

    // The rows name every box of the panel once, one per row of the field table.
    void theRowsCoverEveryBox() {
        Panel panel;
        // The count from kConsortFields must match, so a box without a row, or a row without a
        // box, fails.
        CheckRowsCoverEveryBox(panel.form, kRows, kConsortFields.size());
    }

    // Records 0, 3, …, 27 (ten of them) get six spaces when k is even and six 0xFF bytes when k is
    // odd; the list must still hold 28 entries.
    void namesOfAnyBytesStillGive28Entries() {
        SaveContents contents = DefaultSave(5, 2);
        std::vector<std::uint8_t> bytes = BuildSave(contents);
        for (int k = 0; k < 28; k += 3)
            PutConsortName(bytes, contents, k, std::string(6, k % 2 ? '\xFF' : ' '));
        Panel panel(&bytes);
        QCOMPARE(panel.List2()->count(), 28);
    }

    // The box shows 300, which the age cannot hold: "修改" says so rather than write 30.
    void invalidBoxIsRefusedNotWrittenSilently() {
        Panel panel;
        panel.Retype(0, "300");
        panel.Modify();
        // The range check runs at "修改", not at each keystroke, so the message names the age box.
        QCOMPARE(panel.messages, QStringList{"年龄： 必须是 0 到 255 之间的整数"});
        QCOMPARE(panel.Changed(), std::set<int>());
    }

    // 12.5 is rounded to 12; the roster tests show 13.5 becoming 14, so halves round to even.
    void roundedValueIsWritten() {
        Panel panel;
        panel.Retype(1, "12.5");
        panel.Modify();
        QCOMPARE(panel.messages, QStringList());
        const int p = panel.RecordStart(0);
        // The appearance byte sits at record offset 9. The other number boxes keep their loaded
        // values, so p + 9 is the only offset that differs.
        QCOMPARE(Listed(panel.Changed()), Listed({p + 9}));
        QCOMPARE(ReadBytes(panel.context.session.savePath)[std::size_t(p + 9)], std::uint8_t(12));
    }

    void everyFieldOfTheLastConsort() {
        Panel panel;
        panel.List2()->setCurrentRow(27);
        panel.Rename("王 明");
        QCOMPARE(panel.List2()->item(27)->text(), QString("王 明"));
        // The caption is set when a row is selected, so it keeps the stored name; the list line
        // instead follows each name edit.
        QCOMPARE(panel.Caption(), QString("曹采女属性:"));  // the caption follows the selection
        panel.Retype(0, "99");
        panel.Retype(2, "201");
        panel.Retype(3, "-2");
        panel.Modify();
        QCOMPARE(panel.messages, QStringList());
        const int p = panel.RecordStart(27);
        // The six name bytes change, along with age, experience and both ability bytes. Appearance
        // keeps its value, so p + 9 is absent.
        QCOMPARE(Listed(panel.Changed()),
                 Listed(Union({Span(p, 6), {p + 8, p + 10, p + 12, p + 13}})));
        const auto after = ReadBytes(panel.context.session.savePath);
        // Bytes p + 6, p + 7 and p + 11 belong to no box and must come through unchanged; 99 is
        // 0x63, 201 is 0xc9, and -2 as a little-endian 16-bit value is fe ff.
        QCOMPARE(Hex(after, p, 14), std::string("a4 fd 20 20 a9 fa") + ' ' +
                                        Hex(panel.before, p + 6, 2) + " 63 " +
                                        Hex(panel.before, p + 9, 1) + " c9 " +
                                        Hex(panel.before, p + 11, 1) + " fe ff");
    }

    // Consort 1 is 杨 妃, a name with a blank middle. Changing only her age must leave all six name
    // bytes as they were.
    void untouchedBlankMiddleNameKeepsItsSixBytes() {
        Panel panel;
        panel.List2()->setCurrentRow(1);
        panel.Retype(0, "40");
        panel.Modify();
        QCOMPARE(panel.messages, QStringList());
        QCOMPARE(Listed(panel.Changed()), Listed({panel.RecordStart(1) + 8}));
    }

    // Names whose stored bytes the window's text cannot reproduce: left alone, they keep their
    // bytes through the box, the table and the write.
    void untouchedOddNameKeepsItsBytes_data() {
        // Each row is one six-byte name field, placed into consort 2.
        QTest::addColumn<QByteArray>("field");
        QTest::newRow("no GB2312 form") << QByteArray("\xA4\xFD\xC9\x4E\xA9\xFA");  // 王 冇 明
        QTest::newRow("not GBK") << QByteArray("\x81\x7F\x81\x7F\x81\x7F");  // no GBK trail byte
    }
    void untouchedOddNameKeepsItsBytes() {
        QFETCH(QByteArray, field);
        SaveContents contents = DefaultSave(5, 2);
        std::vector<std::uint8_t> bytes = BuildSave(contents);
        // This equals RecordStart(2), because the Panel is built on the same default contents.
        const int p = BuiltConsortBase(contents) + 24 * 2;
        PutConsortName(bytes, contents, 2, field.toStdString());
        Panel panel(&bytes);
        panel.List2()->setCurrentRow(2);
        panel.Retype(0, "41");
        panel.Modify();
        QCOMPARE(panel.messages, QStringList());
        QCOMPARE(Listed(panel.Changed()), Listed({p + 8}));
    }

    // Each Commit appends one character, and row 0's list line follows after every commit; a
    // two-character name with no blank is refused at "修改".
    void nameEditsFollowInTheListAndShortNamesAreRefused() {
        Panel panel;
        panel.Box(4)->clear();
        QCOMPARE(panel.List2()->item(0)->text(), QString());
        Commit(panel.Box(4), "王");
        QCOMPARE(panel.List2()->item(0)->text(), QString("王"));
        Commit(panel.Box(4), "明");
        QCOMPARE(panel.List2()->item(0)->text(), QString("王明"));
        panel.Modify();
        QCOMPARE(panel.messages, QStringList{"姓名不能少于三个字,两个字的请在中间补空格"});
        QCOMPARE(panel.Changed(), std::set<int>());
    }

    void nameOutsideTheCodePageIsRefused() {
        Panel panel;
        // setText changes the box without keystrokes. The refusal comes at "修改", and its message
        // carries the offending character.
        panel.Box(4)->setText(QString("王") + QChar(0x0E01) + QString("明"));  // a Thai letter
        panel.Modify();
        QCOMPARE(panel.messages.size(), 1);
        QVERIFY(panel.messages[0].contains(QChar(0x0E01)));
        QCOMPARE(panel.Changed(), std::set<int>());
    }

    void modifyWithNothingSelectedDoesNothing() {
        Panel panel;
        // Row -1 clears the selection. The first "修改" then has no consort to write; the second has
        // a document with no file.
        panel.List2()->setCurrentRow(-1);
        panel.Retype(0, "99");
        panel.Modify();
        panel.document = SaveDocument();  // a slot without a file
        panel.view->ShowLoaded();
        panel.Modify();
        QCOMPARE(panel.messages, QStringList());
        QCOMPARE(panel.Changed(), std::set<int>());
    }

    void writeFailureIsShown() {
        Panel panel;
        // The write fails at its rename step. Both the message and the unchanged file are checked.
        FailingIo failing(FailingIo::Step::kRename);
        panel.context.io = &failing;
        panel.Retype(0, "40");
        panel.Modify();
        QCOMPARE(panel.messages.size(), 1);
        QVERIFY(panel.messages[0].startsWith("无法写入 king1.sav"));
        QCOMPARE(panel.Changed(), std::set<int>());
    }

    // Runs the whole main window on a folder. With DefaultSave(7, 1) the consorts start at a
    // different offset than in Panel, so p comes from BuiltConsortBase(contents); any message
    // fails the test.
    void mainWindowShowsTheConsortsOfTheSlot() {
        QTemporaryDir dir;
        const SaveContents contents = DefaultSave(7, 1);
        const std::vector<std::uint8_t> before = BuildSave(contents);
        WriteBytes(dir.filePath("king1.sav").toStdString(), before);
        frmMain window(PathOf(dir.path()));
        window.context().showMessage = [](const QString& text) { QFAIL(qPrintable(text)); };
        auto* list = window.findChild<QListWidget*>("List2");
        QCOMPARE(list->count(), 28);
        QCOMPARE(list->currentRow(), 0);
        list->setCurrentRow(4);
        auto* ability = window.findChild<QLineEdit*>("Text8_3");
        ability->clear();
        QTest::keyClicks(ability, "-7");
        QTest::mouseClick(window.findChild<QPushButton*>("Command5"), Qt::LeftButton);
        const int p = BuiltConsortBase(contents) + 24 * 4;
        // The "-7" typed into consort 4's ability box must change exactly her two ability bytes.
        QCOMPARE(Listed(ChangedOffsets(before, ReadBytes(dir.filePath("king1.sav").toStdString()))),
                 Listed({p + 12, p + 13}));
    }

    // The typed 77 is never written, so after a reload row 3 shows the stored age again, and row 0
    // is selected.
    void reloadDiscardsUnwrittenEdits() {
        Panel panel;
        panel.List2()->setCurrentRow(3);
        panel.Retype(0, "77");
        panel.Load();
        QCOMPARE(panel.List2()->currentRow(), 0);
        panel.List2()->setCurrentRow(3);
        QCOMPARE(panel.Box(0)->text(), QString::number(panel.contents.consorts[3].age));
    }

    // A document placed only up to the middle of the consorts lists those placed and selects none:
    // the frame is emptied and its boxes disabled, and so is "修改": nothing is written.
    void aLoadCutInsideTheConsortsSelectsNone() {
        Panel panel;
        std::vector<std::uint8_t> cut = panel.before;
        // Keeps records 0 to 9 whole; record 10 ends one byte short, at its offset 12.
        cut.resize(std::size_t(panel.RecordStart(10) + 13));  // consort 10 lacks her last byte
        WriteBytes(panel.context.session.savePath, cut);
        // The document is built directly from the file, because Load would stop the run on an
        // incomplete load.
        panel.document = SaveDocument(*SaveFile::Read(panel.context.session.savePath), 0);
        QCOMPARE(panel.document.stage(), LoadStage::kOfficials);
        panel.view->ShowLoaded();
        // Only the ten complete records are listed.
        QCOMPARE(panel.List2()->count(), 10);
        QCOMPARE(panel.List2()->item(9)->text(),
                 QString::fromStdString(panel.contents.consorts[9].name));
        QCOMPARE(panel.List2()->currentRow(), -1);
        QCOMPARE(panel.Caption(), QString());
        QCOMPARE(panel.Box(0)->text(), QString());
        QVERIFY(!panel.Box(0)->isEnabled());
        panel.Retype(0, "40");
        // Keystrokes into the disabled box leave it empty.
        QCOMPARE(panel.Box(0)->text(), QString());
        QVERIFY(!panel.form.findChild<QPushButton*>("Command5")->isEnabled());
        panel.Modify();
        QCOMPARE(panel.messages, QStringList());
        // The file on disk still equals the cut bytes.
        QVERIFY(panel.OnDisk() == cut);
    }

    // The edits live in the document: another consort selected and the first again, her boxes,
    // list line and caption show them, and "修改" writes exactly their bytes.
    void editsOutliveAnotherSelection() {
        Panel panel;
        panel.List2()->setCurrentRow(9);
        panel.Retype(3, "-7");
        panel.Rename("王 明");
        // The edits to row 9 stay in the document while row 10 is shown.
        panel.List2()->setCurrentRow(10);
        QCOMPARE(panel.Box(3)->text(), QString::number(panel.contents.consorts[10].ability));
        panel.List2()->setCurrentRow(9);
        QCOMPARE(panel.Box(3)->text(), QString("-7"));
        QCOMPARE(panel.Box(4)->text(), QString("王 明"));
        QCOMPARE(panel.List2()->item(9)->text(), QString("王 明"));
        QCOMPARE(panel.Caption(), QString("王 明属性:"));
        panel.Modify();
        QCOMPARE(panel.messages, QStringList());
        const int p = panel.RecordStart(9);  // 萧美人: every byte of the name changes
        QCOMPARE(Listed(panel.Changed()), Listed(Union({Span(p, 6), {p + 12, p + 13}})));
        QCOMPARE(Hex(panel.OnDisk(), p, 6), std::string("a4 fd 20 20 a9 fa"));
    }

    // A name typed over and typed back is as stored again, and "修改" leaves its bytes alone: 于
    // would be encoded back as 於; a lead byte before a blank is no GBK and comes back from the
    // box as "?".
    void nameTypedBackKeepsItsBytes_data() {
        // shown is the text the box must display. It is empty for the second row, whose box text
        // comes back as "?" and is not compared.
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("re-encoded")
            << QByteArray(kReencodedName.data(), kReencodedName.size()) << "于 妃";
        QTest::newRow("no GBK") << QByteArray("\xA4\xFD\xA1\x20\xA9\xFA") << "";
    }
    void nameTypedBackKeepsItsBytes() {
        QFETCH(QByteArray, stored);
        QFETCH(QString, shown);
        SaveContents contents = DefaultSave(5, 2);
        std::vector<std::uint8_t> bytes = BuildSave(contents);
        const int p = BuiltConsortBase(contents) + 24 * 2;
        PutConsortName(bytes, contents, 2, stored.toStdString());
        Panel panel(&bytes);
        panel.List2()->setCurrentRow(2);
        // The box text is typed over and then typed back unchanged, so the name matches its stored
        // form, and only the age byte at p + 8 may change.
        const QString text = panel.Box(4)->text();
        if (!shown.isEmpty()) QCOMPARE(text, shown);
        panel.Rename("王 明");
        panel.Rename(text);
        panel.Retype(0, "41");
        panel.Modify();
        QCOMPARE(panel.messages, QStringList());
        QCOMPARE(Listed(panel.Changed()), Listed({p + 8}));
    }

    // After a "修改" the document holds what was written: "修改" again writes the same file, and
    // the old name typed back is an edit that "修改" writes.
    void aSecondModifyWritesTheSameFile() {
        // Once written, "王 明" becomes the document's stored name. A second "修改" therefore rewrites
        // the same file, and typing 萧美人 back counts as an edit.
        Panel panel;
        panel.List2()->setCurrentRow(9);
        panel.Rename("王 明");
        panel.Retype(3, "-2");
        panel.Modify();
        const int p = panel.RecordStart(9);  // 萧美人
        QCOMPARE(Listed(panel.Changed()), Listed(Union({Span(p, 6), {p + 12, p + 13}})));
        const std::vector<std::uint8_t> once = panel.OnDisk();
        panel.Modify();
        QVERIFY(panel.OnDisk() == once);

        panel.Rename("萧美人");
        panel.Modify();
        QCOMPARE(panel.messages, QStringList());
        // Against the load, the name bytes are back to their original values, so only the ability
        // bytes differ.
        QCOMPARE(Listed(panel.Changed()), Listed({p + 12, p + 13}));
    }
};

// QTEST_MAIN creates the QApplication and runs the private slots, feeding each test from its _data
// slot's rows.
QTEST_MAIN(ConsortsViewTest)
#include "test_consorts_view.moc"
