// The emperor panel on a plain form after loading a save whose every field holds a distinct value:
// each box sits on its caption's row, right of it, and shows its own field's value; names typed
// into the boxes and "修改" on the file, byte for byte.
#include <QImage>
#include <QInputMethodQueryEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <iterator>

#include "core/save_document.h"
#include "panels/emperor/emperor_view.h"
#include "qt/editor_context.h"
#include "tests/support/byte_diff.h"
#include "tests/support/form_places.h"
#include "tests/support/save_builder.h"
#include "tests/support/typing.h"

using namespace velmora;
using namespace velmora::testing;

namespace {

// The boxes of the panel: the load of DefaultSave(0, 0) shows a distinct value in each.
// clang-format off
constexpr BoxRow kRows[] = {
    {"姓名:",       "Text3",     "世民"},
    {"年号:",       "Text2",     "贞观"},
    {"年龄:",       "Text1_0",   "28"},
    {"",            "Text1_1",   "7"},
    {"寿命:",       "Text1_2",   "70"},
    {"体力值:",     "Text1_3",   "300"},
    {"体力当前值:", "Text1_4",   "280"},
    {"智慧:",       "Text1_5",   "180"},
    {"魅力:",       "Text1_6",   "160"},
    {"武术:",       "Text1_7",   "150"},
    {"才艺:",       "Text1_8",   "120"},
    {"健康:",       "Text1_9",   "90"},
    {"快乐:",       "Text1_10",  "80"},
    {"皇威:",       "Text1_11",  "420"},
    {"年数：",      "Text10_0",  "3"},
    {"月数：",      "Text10_1",  "5"},
    {"时间：",      "Text10_2",  "上旬"},
    {"民夫:",       "Text11",    "5000"},
    {"国库现金:",   "Text13",    "1500000"},
    {"税收:",       "Text12",    "320000"},
    {"官吏薪俸:",   "Text14",    "90000"},
    {"士兵薪俸:",   "Text15",    "150000"},
    {"中央士兵:",   "Text7",     "30000"},
    {"兵刀:",       "Text16_0",  "2000"},
    {"长枪:",       "Text16_1",  "1800"},
    {"战马:",       "Text16_2",  "900"},
    {"头盔:",       "Text16_3",  "1500"},
    {"皮甲:",       "Text16_4",  "1200"},
    {"皮盾:",       "Text16_5",  "1100"},
    {"训练值:",     "Text16_6",  "60"},
};
// clang-format on

// The controls Tab visits, in order: the frame top to bottom with the box right of the age after
// the age, the calendar and court column top to bottom, the troops row by row and each row left to
// right, then the two buttons.
// clang-format off
constexpr const char* kTabOrder[] = {
    "Text3",    "Text2",    "Text1_0",  "Text1_1",  "Text1_2",  "Text1_4",  "Text1_3",
    "Text1_5",  "Text1_6",  "Text1_7",  "Text1_8",  "Text1_9",  "Text1_10", "Text1_11",
    "Text10_0", "Text10_1", "Text10_2", "Text11",   "Text13",   "Text12",   "Text14",
    "Text15",   "Text7",    "Text16_2", "Text16_5", "Text16_0", "Text16_3", "Text16_6",
    "Text16_1", "Text16_4", "Command9", "Command1",
};
// clang-format on

}  // namespace

class EmperorViewTest : public QObject {
    Q_OBJECT

  private:
    QTemporaryDir dir_;
    QWidget form_;
    EditorContext context_{&form_};
    SaveDocument document_;
    EmperorView view_{&form_, context_, document_};
    QStringList messages_;

    // Writes `bytes` as the slot's save and loads it as the window does.
    void Load(const std::vector<std::uint8_t>& bytes) {
        WriteBytes(context_.session.savePath, bytes);
        document_ = LoadDocument(context_.session, 0);
        QCOMPARE(document_.stage(), LoadStage::kComplete);
        view_.ShowLoaded();
    }
    std::vector<std::uint8_t> OnDisk() const { return ReadBytes(context_.session.savePath); }
    QLineEdit* Box(const char* name) {
        auto* box = form_.findChild<QLineEdit*>(QLatin1String(name));
        if (!box) qFatal("no box %s", name);
        return box;
    }
    // Types `text` over the text of `box`, a character at a time.
    void Type(const char* name, const QString& text) {
        Box(name)->clear();
        Commit(Box(name), text);
        QCOMPARE(Box(name)->text(), text);
    }
    void Modify() { form_.findChild<QPushButton*>(QStringLiteral("Command1"))->click(); }

  private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        context_.session.savePath = dir_.filePath("king1.sav").toStdString();
        context_.showMessage = [this](const QString& text) { messages_ << text; };
        Load(BuildSave(DefaultSave(0, 0)));
    }
    void init() { messages_.clear(); }

    void everyBoxSitsBesideItsCaption_data() { AddBoxRows(kRows); }
    void everyBoxSitsBesideItsCaption() { CheckBoxRow(form_); }

    // Tab runs over the screen, whatever order the boxes were made in: the form's focus chain, from
    // the form round to it again, visits the Tab stops in kTabOrder.
    void tabFollowsTheScreen() {
        QStringList visited;
        for (QWidget* w = form_.nextInFocusChain(); w != &form_; w = w->nextInFocusChain()) {
            if (w->focusPolicy() & Qt::TabFocus) visited << w->objectName();
        }
        QStringList expected;
        for (const char* control : kTabOrder) expected << QString::fromLatin1(control);
        QCOMPARE(visited, expected);
    }

    // The boxes "修改" never writes take no typing and look it: drawn on the window's colour, where
    // an editable box is drawn on the base colour.
    void shownOnlyBoxesTakeNoTyping_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("shownOnly");
        // clang-format off
        for (const char* box : {"Text10_0", "Text10_1", "Text10_2", "Text1_11", "Text12", "Text14", "Text15"})
            QTest::newRow(box) << box << true;
        for (const char* box : {"Text1_0", "Text1_1", "Text13", "Text11", "Text7", "Text16_6", "Text3"})
            QTest::newRow(box) << box << false;
        // clang-format on
    }
    void shownOnlyBoxesTakeNoTyping() {
        QFETCH(QString, box);
        QFETCH(bool, shownOnly);
        Load(BuildSave(DefaultSave(0, 0)));
        QLineEdit* edit = Box(box.toLatin1().constData());
        const QString before = edit->text();
        // The inside of the box right of its text, away from the sunken edge.
        const QImage drawn = edit->grab().toImage();
        const QColor inside = drawn.pixelColor(drawn.width() - 5, drawn.height() / 2);
        const QPalette& palette = form_.palette();
        QVERIFY(palette.color(QPalette::Window) != palette.color(QPalette::Base));
        QCOMPARE(inside, palette.color(shownOnly ? QPalette::Window : QPalette::Base));

        edit->setFocus();
        edit->end(false);
        QTest::keyClicks(edit, QStringLiteral("9"));
        // An input method asks the box whether it takes text, as QInputMethod does; Qt's read-only
        // line edit would say yes and take what it commits.
        QInputMethodQueryEvent query(Qt::ImEnabled);
        QApplication::sendEvent(edit, &query);
        QCOMPARE(query.value(Qt::ImEnabled).toBool(), !shownOnly);
        Commit(edit, QStringLiteral("年"));
        QTest::keyClick(edit, Qt::Key_Home);
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);  // cut
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);  // pasted back, or what was there
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit->text() == before, shownOnly);
        QCOMPARE(edit->isReadOnly(), shownOnly);
    }

    // The rows name every box of the panel once.
    void theRowsCoverEveryBox() { CheckRowsCoverEveryBox(form_, kRows, kEmperorFields.size()); }

    // Stored names the window cannot give back as they are: 冇 (Big5 0xC94E) has no GB2312 form and
    // shows as two blanks, which would be written back as a blank slot; a lead byte before a
    // blank is no GBK and comes back from the box as "?". A name typed over and typed back, by the
    // player or as the box's own text, is the stored name and keeps its bytes; the file stays as it
    // is.
    void aNameTypedBackKeepsItsBytes_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QList<int>>("offsets");  // where the file stores the name
        QTest::addColumn<QByteArray>("stored");
        const QByteArray noGb("\xA4\xFD\xC9\x4E");   // 王 冇
        const QByteArray noGbk("\xA4\xFD\xA1\x20");  // 王, a lead byte before a blank
        QTest::newRow("emperor name, no GB2312") << "Text3" << QList<int>{17} << noGb;
        QTest::newRow("era name, no GB2312") << "Text2" << QList<int>{10, 0} << noGb;
        QTest::newRow("emperor name, no GBK") << "Text3" << QList<int>{17} << noGbk;
        QTest::newRow("era name, no GBK") << "Text2" << QList<int>{10, 0} << noGbk;
    }
    void aNameTypedBackKeepsItsBytes() {
        QFETCH(QString, box);
        QFETCH(QList<int>, offsets);
        QFETCH(QByteArray, stored);
        const QByteArray name = box.toLatin1();
        std::vector<std::uint8_t> bytes = BuildSave(DefaultSave(0, 0));
        std::set<int> secondCharacter;
        for (int offset : offsets) {
            std::copy(stored.begin(), stored.end(), bytes.begin() + offset);
            secondCharacter.merge(Span(offset + 2, 2));
        }
        Load(bytes);
        const QString shown = Box(name.data())->text();
        QVERIFY(shown.startsWith(QStringLiteral("王")));

        Modify();
        QCOMPARE(messages_, QStringList{});
        QCOMPARE(ChangedOffsets(bytes, OnDisk()), std::set<int>{});

        Type(name.data(), QStringLiteral("王治"));
        Type(name.data(), shown);
        Modify();
        QCOMPARE(messages_, QStringList{});
        QCOMPARE(ChangedOffsets(bytes, OnDisk()), std::set<int>{});

        Box(name.data())->setText(QStringLiteral("王治"));
        Box(name.data())->setText(shown);
        Modify();
        QCOMPARE(messages_, QStringList{});
        QCOMPARE(ChangedOffsets(bytes, OnDisk()), std::set<int>{});

        Type(name.data(), QStringLiteral("王治"));  // the same file takes a new name
        Modify();
        QCOMPARE(ChangedOffsets(bytes, OnDisk()), secondCharacter);
    }

    // "修改" writes exactly the boxes changed; a second "修改" with nothing changed writes the
    // same file again, the names included.
    void aSecondWriteChangesNothing() {
        const std::vector<std::uint8_t> before = BuildSave(DefaultSave(0, 0));
        Load(before);
        Type("Text3", QStringLiteral("李世民"));  // written cut to two characters
        Type("Text2", QStringLiteral("开元"));
        Type("Text1_0", QStringLiteral("29"));
        Modify();
        QCOMPARE(messages_, QStringList{});
        const std::vector<std::uint8_t> written = OnDisk();
        // 世民 A5 40 A5 C1 becomes 李世 A7 F5 A5 40; the age 28 becomes 29 in its low byte.
        QCOMPARE(ChangedOffsets(before, written),
                 Union({Span(0, 4), Span(10, 4), {17, 18, 20}, {24}}));
        QCOMPARE(QByteArray::fromStdString(*SaveFile(written).Bytes(17, 4)),
                 QByteArray("\xA7\xF5\xA5\x40"));  // 李 世

        Modify();
        QCOMPARE(messages_, QStringList{});
        QCOMPARE(ChangedOffsets(written, OnDisk()), std::set<int>{});
    }

    // After a write the name written is the stored one: typing the name the file held before
    // writes it again.
    void aNameWrittenIsTheStoredOne() {
        const std::vector<std::uint8_t> before = BuildSave(DefaultSave(0, 0));
        Load(before);
        Type("Text3", QStringLiteral("隆基"));
        Modify();
        QCOMPARE(ChangedOffsets(before, OnDisk()), Span(17, 4));

        Type("Text3", QStringLiteral("世民"));
        Modify();
        QCOMPARE(messages_, QStringList{});
        QCOMPARE(OnDisk(), before);
    }

    // A name with a character the code page lacks is refused before anything is written; typed
    // back to the name shown, the write goes on.
    void aNameTheWindowCannotConvertIsRefused() {
        const std::vector<std::uint8_t> before = BuildSave(DefaultSave(0, 0));
        Load(before);
        Type("Text1_0", QStringLiteral("29"));
        Type("Text3", QStringLiteral("世😀"));
        Modify();
        QCOMPARE(messages_, QStringList{QStringLiteral("名字中的“😀”无法存入存档")});
        QCOMPARE(OnDisk(), before);

        Type("Text3", QStringLiteral("世民"));
        Modify();
        QCOMPARE(ChangedOffsets(before, OnDisk()), Span(24, 1));
    }
};

QTEST_MAIN(EmperorViewTest)
#include "test_emperor_view.moc"
