// The children panel on a plain form: what the load shows, typing into the boxes with their
// refills, and "修改", checked against the whole save file before and after.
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
#include "panels/children/children_view.h"
#include "qt/editor_context.h"
#include "qt/file_names.h"
#include "qt/twips.h"
#include "tests/panels/children/stored_names.h"
#include "tests/support/byte_diff.h"
#include "tests/support/failing_io.h"
#include "tests/support/form_places.h"
#include "tests/support/save_builder.h"
#include "tests/support/test_text.h"
#include "tests/support/typing.h"

using namespace velmora;
using namespace velmora::testing;

namespace {

// Child 0 is 承乾, five, a son of 王明 (stored with the blank slot); child 1 is 高阳, a daughter.
SaveContents ChildrenSave(int children = 3) {
    SaveContents contents = DefaultSave(4, children);
    if (children > 1) {
        contents.children[0] = ChildData{"承乾", 5, 0, "王明"};
        contents.children[1] = ChildData{"高阳", 9, 1, "长孙氏"};
    }
    return contents;
}

// The boxes of the frame for the first child of ChildrenSave(), whose fields hold distinct values.
// clang-format off
constexpr BoxRow kRows[] = {
    {"年龄：", "Text6_0", "5"},
    {"性别：", "Text6_1", "男"},
    {"生母：", "Text6_2", "王 明"},
    {"名字：", "Text6_3", "承乾"},
};
// clang-format on

// A built king1.sav, read as a load would, shown on a plain form.
struct Panel {
    QTemporaryDir dir;
    SaveContents contents;
    std::vector<std::uint8_t> before;
    QWidget form;
    EditorContext context{&form};
    SaveDocument document;  // as the window holds it: reassigned by each load
    std::unique_ptr<ChildrenView> view;
    QStringList messages;

    explicit Panel(SaveContents built = ChildrenSave(), std::vector<std::uint8_t> bytes = {})
        : contents(std::move(built)),
          before(bytes.empty() ? BuildSave(contents) : std::move(bytes)) {
        context.session.savePath = dir.filePath("king1.sav").toStdString();
        WriteBytes(context.session.savePath, before);
        context.showMessage = [this](const QString& text) { messages << text; };
        view = std::make_unique<ChildrenView>(&form, context, document);
        Load();
    }
    void Load() {
        document = LoadDocument(context.session, 0);
        if (document.stage() != LoadStage::kComplete) qFatal("save not loaded");
        view->ShowLoaded();
    }

    template <typename T>
    T* Find(const QString& name) {
        return form.findChild<T*>(name);
    }
    QListWidget* List3() { return Find<QListWidget>("List3"); }
    QLineEdit* Box(int k) { return Find<QLineEdit>("Text6_" + QString::number(k)); }
    QStringList Boxes() {
        QStringList texts;
        for (int k = 0; k < 4; ++k) texts << Box(k)->text();
        return texts;
    }
    QString Caption() { return Find<QGroupBox>("Frame3")->title(); }
    // Selects the whole text and types over it: ASCII as keys, anything else as committed text.
    void Retype(int k, const QString& text) {
        Box(k)->selectAll();
        if (text.toLatin1() == text.toUtf8()) {
            QTest::keyClicks(Box(k), text);
        } else {
            Commit(Box(k), text);
        }
    }
    void Empty(int k) {
        Box(k)->selectAll();
        QTest::keyClick(Box(k), Qt::Key_Backspace);
    }
    void Modify() { QTest::mouseClick(Find<QPushButton>("Command4"), Qt::LeftButton); }
    std::vector<std::uint8_t> After() { return ReadBytes(context.session.savePath); }
    std::set<int> Changed() { return ChangedOffsets(before, After()); }
    int RecordStart(int c) const { return BuiltChildBase(contents) + 21 * c; }
};

}  // namespace

class ChildrenViewTest : public QObject {
    Q_OBJECT

  private slots:
    void controlsBeforeTheFirstLoad() {
        QWidget form;
        EditorContext context(&form);
        SaveDocument document;
        ChildrenView view(&form, context, document);
        QCOMPARE(form.findChild<QLabel*>("Label4_0")->text(), QString("儿女："));
        QCOMPARE(form.findChild<QListWidget*>("List3")->geometry().topLeft(),
                 TwipRect(6000, 615, 0, 0).topLeft());
        QCOMPARE(form.findChild<QListWidget*>("List3")->count(), 0);
        auto* frame = form.findChild<QGroupBox*>("Frame3");
        QCOMPARE(frame->title(), QString("Frame3"));
        QCOMPARE(frame->geometry(), TwipRect(7320, 360, 1575, 1695));
        auto* modify = form.findChild<QPushButton*>("Command4");
        QCOMPARE(modify->text(), QString("修改"));
        QVERIFY(modify->geometry().top() >= frame->geometry().bottom());
        const QStringList labels = {"年龄：", "性别：", "生母：", "名字："};
        const QStringList texts = {"1", "", "1", "1"};
        int lastTop = -1;
        for (int k = 0; k < 4; ++k) {
            const QString index = QString::number(k);
            auto* label = form.findChild<QLabel*>("Label4_" + QString::number(k + 1));
            auto* box = form.findChild<QLineEdit*>("Text6_" + index);
            QCOMPARE(label->text(), labels[k]);
            QCOMPARE(box->text(), texts[k]);
            QCOMPARE(box->parentWidget(), frame);
            QVERIFY(label->geometry().right() < box->geometry().left());
            QVERIFY(box->geometry().top() > lastTop);
            lastTop = box->geometry().top();
        }
    }

    void loadListsTheChildrenAndShowsTheFirst() {
        Panel panel;
        QCOMPARE(panel.List3()->count(), 3);
        QCOMPARE(panel.List3()->item(0)->text(), QString("承乾"));
        QCOMPARE(panel.List3()->currentRow(), 0);
        QCOMPARE(panel.Caption(), QString("承乾属性:"));
        QCOMPARE(panel.Boxes(), (QStringList{"5", "男", "王 明", "承乾"}));

        panel.List3()->setCurrentRow(1);
        QCOMPARE(panel.Caption(), QString("高阳属性:"));
        QCOMPARE(panel.Boxes(), (QStringList{"9", "女", "长孙氏", "高阳"}));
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
        CheckRowsCoverEveryBox(panel.form, kRows, kChildFields.size());
    }

    // Without children nothing is shown: at the start the frame keeps its initial texts; after a
    // load with children it is emptied, never showing a child of the file before.
    void noChildrenShowNoChild() {
        Panel none(ChildrenSave(0));
        QCOMPARE(none.List3()->count(), 0);
        QCOMPARE(none.List3()->currentRow(), -1);
        QCOMPARE(none.Caption(), QString("Frame3"));
        QCOMPARE(none.Boxes(), (QStringList{"1", "", "1", "1"}));

        Panel panel;  // a load with children, then one without
        const SaveContents empty = ChildrenSave(0);
        WriteBytes(panel.context.session.savePath, BuildSave(empty));
        panel.before = BuildSave(empty);
        panel.Load();
        QCOMPARE(panel.List3()->count(), 0);
        QCOMPARE(panel.Caption(), QString());
        QCOMPARE(panel.Boxes(), (QStringList{"", "", "", ""}));
        panel.Modify();
        QCOMPARE(panel.messages, QStringList());
        QCOMPARE(panel.Changed(), std::set<int>());
    }

    void emptiedBoxesAreRefilled() {
        Panel panel;
        panel.Empty(0);
        QCOMPARE(panel.Box(0)->text(), QString("1"));
        panel.Empty(1);
        QCOMPARE(panel.Box(1)->text(), QString("男"));
        panel.Empty(2);
        QCOMPARE(panel.Box(2)->text(), QString());
        QTest::keyClick(panel.Box(3), Qt::Key_End);
        QTest::keyClick(panel.Box(3), Qt::Key_Backspace);
        QCOMPARE(panel.List3()->item(0)->text(), QString("承"));
        QTest::keyClick(panel.Box(3), Qt::Key_Backspace);
        QCOMPARE(panel.Box(3)->text(), QString("承"));  // the last character comes back
        QCOMPARE(panel.List3()->item(0)->text(), QString("承"));
        QCOMPARE(panel.Caption(), QString("承乾属性:"));

        panel.List3()->setCurrentRow(1);
        panel.Empty(1);
        QCOMPARE(panel.Box(1)->text(), QString("女"));
        panel.List3()->setCurrentRow(0);  // the stored values come back on selection
        QCOMPARE(panel.Boxes(), (QStringList{"1", "男", "", "承"}));
    }

    // The list line follows the name box as typed, a character code page 936 lacks included; an
    // emptied box gets the held name back and leaves the list line; the caption keeps the name
    // the child was selected with.
    void listLineShowsTheNameAsTyped() {
        Panel panel;
        panel.Retype(3, "李ก");
        QCOMPARE(panel.List3()->item(0)->text(), QString("李ก"));
        QCOMPARE(panel.Caption(), QString("承乾属性:"));
        panel.Empty(3);
        QCOMPARE(panel.Box(3)->text(), QString("李?"));
        QCOMPARE(panel.List3()->item(0)->text(), QString("李ก"));
        QCOMPARE(panel.List3()->item(1)->text(), QString("高阳"));
    }

    void writesTheSelectedChild() {
        Panel panel;
        panel.List3()->setCurrentRow(2);
        panel.List3()->setCurrentRow(0);
        panel.Retype(0, "12.5");
        panel.Retype(1, "女");
        panel.Retype(2, "长孙氏");
        panel.Retype(3, "李治");
        QCOMPARE(panel.List3()->item(0)->text(), QString("李治"));
        // The edits live in the document: another child shown in between, the first shows them
        // again, and "修改" writes exactly them.
        panel.List3()->setCurrentRow(1);
        QCOMPARE(panel.Boxes(), (QStringList{"9", "女", "长孙氏", "高阳"}));
        panel.List3()->setCurrentRow(0);
        QCOMPARE(panel.Caption(), QString("李治属性:"));
        QCOMPARE(panel.Boxes(), (QStringList{"12", "女", "长孙氏", "李治"}));
        QCOMPARE(panel.List3()->item(0)->text(), QString("李治"));
        QCOMPARE(panel.List3()->item(1)->text(), QString("高阳"));
        panel.Modify();
        QCOMPARE(panel.messages, QStringList());
        const int p = panel.RecordStart(0);
        QCOMPARE(Listed(panel.Changed()),
                 Listed(Union({Span(p, 4), {p + 7, p + 8}, Span(p + 9, 6)})));
        // 李 治, the untouched bytes 4-6, age 12, sex 1, 長 孫 氏
        QCOMPARE(
            Hex(panel.After(), p, 15),
            std::string("a7 f5 aa 76 ") + Hex(panel.before, p + 4, 3) + " 0c 01 aa f8 ae 5d a4 f3");
    }

    // A name typed over and typed back to what it showed keeps its bytes.
    void nameTypedBackToTheStoredTextKeepsItsBytes_data() {
        QTest::addColumn<int>("row");
        for (int row = 0; row < int(std::size(kStoredNames)); ++row)
            QTest::newRow(kStoredNames[row].name) << row;
    }
    void nameTypedBackToTheStoredTextKeepsItsBytes() {
        QFETCH(int, row);
        const StoredChildName& name = kStoredNames[row];
        const int box = int(name.box);
        const QString shown = QString::fromUtf8(name.shown), other = QString::fromUtf8(name.other);
        const SaveContents contents = ChildrenSave();
        Panel panel(contents, BuildWithStoredName(contents, name.box, name.stored));
        const int p = panel.RecordStart(0);
        QCOMPARE(panel.Box(box)->text(), shown);
        QVERIFY(Big5(name.shown) != name.stored);  // re-encoding would show
        panel.Retype(box, other);
        panel.Retype(box, shown);
        panel.Retype(0, "6");
        panel.Modify();
        QCOMPARE(panel.messages, QStringList());
        QCOMPARE(Listed(panel.Changed()), Listed({p + 7}));
    }

    // After a write the document holds what it wrote: "修改" again writes the same file, and the
    // name typed back to its text before the write is written as an edit.
    void aSecondModifyWritesTheSameFile() {
        Panel panel;
        panel.Retype(3, "李治");
        panel.Retype(2, "长孙氏");
        panel.Modify();
        const std::vector<std::uint8_t> written = panel.After();
        const int p = panel.RecordStart(0);
        QCOMPARE(Listed(panel.Changed()), Listed(Union({Span(p, 4), Span(p + 9, 6)})));
        panel.Modify();
        QCOMPARE(panel.messages, QStringList());
        QVERIFY(panel.After() == written);

        panel.Retype(3, "承乾");
        panel.Modify();
        QCOMPARE(panel.messages, QStringList());
        QCOMPARE(Listed(ChangedOffsets(written, panel.After())), Listed(Span(p, 4)));
        QCOMPARE(Hex(panel.After(), p, 4), std::string("a9 d3 b0 ae"));  // 承 乾
    }

    void untouchedChildWritesTheSameBytes() {
        Panel panel;
        panel.Modify();
        QCOMPARE(panel.messages, QStringList());
        QCOMPARE(panel.Changed(), std::set<int>());
        QCOMPARE(Hex(panel.After(), panel.RecordStart(0) + 9, 6), std::string("a4 fd 20 20 a9 fa"));
    }

    void nameTheWindowCannotShowKeepsItsBytes() {
        SaveContents contents = ChildrenSave();
        std::vector<std::uint8_t> bytes = BuildSave(contents);
        const int p = BuiltChildBase(contents);
        bytes[std::size_t(p + 1)] = 0x20;  // A4 20: no Big5 character, and no GBK one either
        Panel panel(contents, bytes);
        QCOMPARE(panel.List3()->count(), 3);
        panel.Retype(0, "6");
        panel.Modify();
        QCOMPARE(panel.messages, QStringList());
        QCOMPARE(Listed(panel.Changed()), Listed({p + 7}));
    }

    void ideographicSpaceIsTheBlankSlot() {
        Panel panel;
        panel.List3()->setCurrentRow(1);
        panel.Retype(2, "王　明");
        panel.Modify();
        QCOMPARE(panel.messages, QStringList());
        const int q = panel.RecordStart(1) + 9;
        QCOMPARE(Listed(panel.Changed()), Listed(Span(q, 6)));
        QCOMPARE(Hex(panel.After(), q, 6), std::string("a4 fd 20 20 a9 fa"));
        panel.Load();
        panel.List3()->setCurrentRow(1);
        QCOMPARE(panel.Box(2)->text(), QString("王 明"));
    }

    void refusalsShowTheirMessageAndWriteNothing_data() {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // clang-format off
        QTest::newRow("one-character name")   << 3 << "李"     << "名字要两个字";
        QTest::newRow("three-character name") << 3 << "李世民" << "名字要两个字";
        QTest::newRow("mother of two")        << 2 << "王明"   << "生母名字不能少于三个字,两个请在中间补空格";
        QTest::newRow("mother of four")       << 2 << "欧阳修文" << "姓名最多三个字";
        QTest::newRow("age 300")              << 0 << "300"    << "年龄： 必须是 0 到 255 之间的整数";
        QTest::newRow("name outside GBK")     << 3 << "李ก"    << "名字中的“ก”无法存入存档";
        QTest::newRow("name without big5")    << 3 << "硅王"   << "名字中的“硅”无法存入存档";
        // clang-format on
    }
    void refusalsShowTheirMessageAndWriteNothing() {
        QFETCH(int, box);
        QFETCH(QString, text);
        QFETCH(QString, message);
        Panel panel;
        panel.Retype(box, text);
        QCOMPARE(panel.Box(box)->text(), text);
        panel.Modify();
        QCOMPARE(panel.messages, QStringList{message});
        QCOMPARE(panel.Changed(), std::set<int>());
    }

    void emptiedMotherIsRefused() {
        Panel panel;
        panel.Empty(2);
        panel.Modify();
        QCOMPARE(panel.messages, QStringList{"生母名字不能少于三个字,两个请在中间补空格"});
        QCOMPARE(panel.Changed(), std::set<int>());
    }

    void modifyWithNothingSelectedDoesNothing() {
        Panel panel;
        panel.List3()->setCurrentRow(-1);
        panel.Retype(0, "99");
        panel.Empty(0);
        QCOMPARE(panel.Box(0)->text(), QString("1"));  // the age box is refilled all the same
        panel.Retype(3, "李");
        panel.Modify();
        panel.document = SaveDocument();  // a slot without a file
        panel.view->ShowLoaded();
        panel.Modify();
        QCOMPARE(panel.messages, QStringList());
        QCOMPARE(panel.Changed(), std::set<int>());
    }

    void writeFailureIsShown() {
        Panel panel;
        FailingIo failing(FailingIo::Step::kRename);
        panel.context.io = &failing;
        panel.Retype(0, "40");
        panel.Modify();
        QCOMPARE(panel.messages.size(), 1);
        QVERIFY(panel.messages[0].startsWith("无法写入 king1.sav"));
        QCOMPARE(panel.Changed(), std::set<int>());
    }

    void fileChangedOnDiskIsNotOverwritten() {
        Panel panel;
        std::vector<std::uint8_t> game = panel.before;
        game[std::size_t(panel.RecordStart(0) + 7)] = 6;  // the game saved meanwhile
        WriteBytes(panel.context.session.savePath, game);
        panel.Retype(0, "40");
        panel.Modify();
        QCOMPARE(panel.messages.size(), 1);
        QCOMPARE(panel.After(), game);
    }

    // The window's load fills the panel from the file's own layout, and its write lands there.
    void windowLoadsAndWritesTheChildren() {
        QTemporaryDir dir;
        SaveContents contents = ChildrenSave();
        contents.officials.resize(7);  // moves the children's section
        const std::vector<std::uint8_t> before = BuildSave(contents);
        const std::filesystem::path save = dir.filePath("king1.sav").toStdString();
        WriteBytes(save, before);
        frmMain window(PathOf(dir.path()));
        QStringList messages;
        window.context().showMessage = [&messages](const QString& text) { messages << text; };
        auto* list = window.findChild<QListWidget*>("List3");
        QVERIFY(list);
        QCOMPARE(list->count(), 3);
        QCOMPARE(window.findChild<QGroupBox*>("Frame3")->title(), QString("承乾属性:"));

        list->setCurrentRow(1);
        auto* age = window.findChild<QLineEdit*>("Text6_0");
        age->selectAll();
        QTest::keyClicks(age, "17");
        QTest::mouseClick(window.findChild<QPushButton*>("Command4"), Qt::LeftButton);
        QCOMPARE(messages, QStringList());
        const int p = BuiltChildBase(contents) + 21;
        QCOMPARE(Listed(ChangedOffsets(before, ReadBytes(save))), Listed({p + 7}));
        QCOMPARE(ReadBytes(save)[std::size_t(p + 7)], std::uint8_t(17));
    }
};

QTEST_MAIN(ChildrenViewTest)
#include "test_children_view.moc"
