// frmMain keeps what the player typed until it is written or the player lets it go: the caption
// shows unwritten edits, and every choice that would drop them (another slot by click, wheel or
// arrow key, another region, closing the window) asks first; "取消" leaves everything as it was.
// The status line under the form says what each load and write did, or why a write was refused.
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <memory>

#include "app/main_window.h"
#include "core/backup.h"
#include "tests/support/byte_diff.h"
#include "tests/support/save_builder.h"
#include "tests/support/temp_folder.h"
#include "tests/support/text_ink.h"
#include "tests/support/window_controls.h"

using namespace velmora;
using namespace velmora::testing;

namespace {

// How the player takes slot 2 from the slot box.
enum class Choose { kWheel, kArrowKey, kClick };

// A question the window asked: its text and its two buttons.
struct Question {
    QString text, drop, keep;
};

// The editor on a game folder holding slots 1 and 2; it answers every question with `drop`.
struct Editor : WindowControls {
    TempFolder root;
    std::unique_ptr<frmMain> window;
    QList<Question> questions;
    QStringList messages;
    bool drop = false;

    explicit Editor(const SaveContents& slotOne = DefaultSave(3, 2)) {
        WriteBytes(Path(1), BuildSave(slotOne));
        SaveContents two = DefaultSave(4, 1);
        two.head.attributes[0] = 45;
        two.regions[0].population[0] = 77777;
        WriteBytes(Path(2), BuildSave(two));
        window = std::make_unique<frmMain>(root.path());
        window->context().showMessage = [this](const QString& text) { messages << text; };
        window->context().ask = [this](const QString& text, const QString& yes, const QString& no) {
            questions << Question{text, yes, no};
            return drop;
        };
    }

    std::filesystem::path Path(int slot) const {
        return root.path() / ("king" + std::to_string(slot) + ".sav");
    }
    QWidget* Window() const override { return window.get(); }
    QComboBox* Slots() const { return Find<QComboBox>("Combo3"); }
    QLabel* StatusLine() const { return Find<QLabel>("statusLine"); }
    QString Status() const { return StatusLine()->text(); }
    QString Caption() const { return window->windowTitle(); }

    // Takes slot 2 from the slot box showing slot 1, as the player does.
    void ChooseSlotTwo(Choose how) const {
        QComboBox* box = Slots();
        switch (how) {
            case Choose::kWheel: {
                const QPointF at(box->rect().center());
                QWheelEvent notch(at, box->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                                  Qt::NoModifier, Qt::NoScrollPhase, false);
                QApplication::sendEvent(box, &notch);
                break;
            }
            case Choose::kArrowKey:
                QTest::keyClick(box, Qt::Key_Down);
                break;
            case Choose::kClick: {
                box->showPopup();
                QAbstractItemView* list = box->view();
                QVERIFY(QTest::qWaitForWindowExposed(list->window()));
                const QRect entry = list->visualRect(box->model()->index(1, 0));
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, entry.center());
                break;
            }
        }
    }
};

// "hh:mm:ss " followed by `rest`.
bool Timed(const QString& status, const QString& rest) {
    static const QRegularExpression clock(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d "));
    return clock.match(status).hasMatch() && status.mid(9) == rest;
}

bool Asked(const QList<Question>& questions, int times) {
    if (questions.size() != times) return false;
    for (const Question& question : questions) {
        if (question.text != QStringLiteral("有未写入的修改，放弃吗？") ||
            question.drop != QStringLiteral("放弃") || question.keep != QStringLiteral("取消")) {
            return false;
        }
    }
    return true;
}

}  // namespace

Q_DECLARE_METATYPE(Choose)

class UnsavedEditsTest : public QObject {
    Q_OBJECT

  private slots:
    // With an edit pending, each way of taking another slot asks; "取消" keeps the slot, its
    // boxes and the edit, which a write then stores in slot 1; "放弃" loads slot 2.
    void anotherSlotAsksFirst_data() {
        QTest::addColumn<Choose>("how");
        QTest::addColumn<bool>("drop");
        QTest::newRow("wheel, 取消") << Choose::kWheel << false;
        QTest::newRow("arrow key, 取消") << Choose::kArrowKey << false;
        QTest::newRow("click, 取消") << Choose::kClick << false;
        QTest::newRow("wheel, 放弃") << Choose::kWheel << true;
        QTest::newRow("arrow key, 放弃") << Choose::kArrowKey << true;
        QTest::newRow("click, 放弃") << Choose::kClick << true;
    }
    void anotherSlotAsksFirst() {
        QFETCH(Choose, how);
        QFETCH(bool, drop);
        Editor editor;
        editor.drop = drop;
        editor.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.window.get()));
        QCOMPARE(editor.Caption(), QStringLiteral("Velmora"));
        editor.Type("Text1_0", QStringLiteral("55"));
        QCOMPARE(editor.Caption(), QStringLiteral("Velmora *"));
        const std::vector<std::uint8_t> before = ReadBytes(editor.Path(1));

        editor.ChooseSlotTwo(how);
        QVERIFY(Asked(editor.questions, 1));
        if (drop) {
            QCOMPARE(editor.Slots()->currentIndex(), 1);
            QCOMPARE(editor.Text("Text1_0"), QStringLiteral("45"));
            QCOMPARE(editor.Caption(), QStringLiteral("Velmora"));
            QCOMPARE(editor.window->context().session.savePath, editor.Path(2));
            return;
        }
        QCOMPARE(editor.Slots()->currentIndex(), 0);
        QCOMPARE(editor.Slots()->currentText(), QStringLiteral("存档一"));
        QCOMPARE(editor.Text("Text1_0"), QStringLiteral("55"));
        QCOMPARE(editor.Caption(), QStringLiteral("Velmora *"));
        QCOMPARE(editor.window->context().session.savePath, editor.Path(1));
        editor.Click("Command1");
        QVERIFY2(editor.messages.isEmpty(), qPrintable(editor.messages.join('\n')));
        QCOMPARE(ChangedOffsets(before, ReadBytes(editor.Path(1))), std::set<int>{24});
        QCOMPARE(editor.Caption(), QStringLiteral("Velmora"));
    }

    // Without an unwritten edit nothing is asked: a slot loads at once, the window closes.
    void noEditNoQuestion() {
        Editor editor;
        editor.window->show();
        editor.Type("Text1_0", QStringLiteral("55"));
        editor.Type("Text1_0", QStringLiteral("28"));  // the stored age again
        QCOMPARE(editor.Caption(), QStringLiteral("Velmora"));
        QTest::keyClick(editor.Slots(), Qt::Key_Down);
        QCOMPARE(editor.Text("Text1_0"), QStringLiteral("45"));
        QVERIFY(editor.window->close());
        QVERIFY(editor.questions.isEmpty());
    }

    // A save cut short is never written: its boxes show what was read but take no typing, and
    // look it (the window's background); nothing typed there is an edit, so the caption stays and
    // another slot loads without a question. A whole slot takes typing again.
    void aSaveCutShortTakesNoTyping_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::newRow("emperor's age") << "Text1_0"
                                       << "55";
        QTest::newRow("treasury") << "Text13"
                                  << "12";
        QTest::newRow("emperor's name") << "Text3"
                                        << "李渊";
        QTest::newRow("official's intelligence") << "Text9_1"
                                                 << "12";
        QTest::newRow("official's name") << "Text9_6"
                                         << "王 明";
        QTest::newRow("consort's box") << "Text8_0"
                                       << "12";
    }
    void aSaveCutShortTakesNoTyping() {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        Editor editor;
        const SaveContents two = DefaultSave(4, 1);
        std::vector<std::uint8_t> cut = BuildSave(two);
        cut.resize(static_cast<std::size_t>(BuiltChildBase(two) + 10));  // inside the child
        WriteBytes(editor.Path(2), cut);
        editor.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.window.get()));
        const QByteArray name = box.toLatin1();
        const QPalette& palette = editor.window->palette();
        QVERIFY(palette.color(QPalette::Window) != palette.color(QPalette::Base));
        // The inside of the box right of its text, away from the sunken edge.
        const auto inside = [&editor, &name] {
            const QImage drawn = editor.Find(name.constData())->grab().toImage();
            return drawn.pixelColor(drawn.width() - 5, drawn.height() / 2);
        };

        QTest::keyClick(editor.Slots(), Qt::Key_Down);
        QVERIFY(editor.questions.isEmpty());
        QVERIFY2(Timed(editor.Status(), QStringLiteral("已读取存档二 king2.sav，"
                                                       "存档未完整读取，只显示读到的部分")),
                 qPrintable(editor.Status()));
        const QString shown = editor.Text(name.constData());
        QVERIFY(!shown.isEmpty());
        QVERIFY(editor.Find(name.constData())->isEnabled());
        QCOMPARE(inside(), palette.color(QPalette::Window));
        editor.Type(name.constData(), typed);
        QCOMPARE(editor.Text(name.constData()), shown);
        QCOMPARE(editor.Caption(), QStringLiteral("Velmora"));
        QVERIFY(!editor.Find<QPushButton>("Command10")->isEnabled());  // the officials' 最佳值
        QVERIFY(!editor.Find<QComboBox>("Combo2")->isEnabled());       // the official's title
        QTest::keyClick(editor.Slots(), Qt::Key_Up);
        QVERIFY(editor.questions.isEmpty());
        QCOMPARE(editor.Slots()->currentIndex(), 0);
        QCOMPARE(editor.Text("Text1_0"), QStringLiteral("28"));
        QCOMPARE(ReadBytes(editor.Path(2)), cut);

        // Slot 1 is whole: the same box takes typing again.
        QCOMPARE(inside(), palette.color(QPalette::Base));
        editor.Type(name.constData(), typed);
        QCOMPARE(editor.Text(name.constData()), typed);
        QCOMPARE(editor.Caption(), QStringLiteral("Velmora *"));
        QVERIFY(editor.Find<QPushButton>("Command10")->isEnabled());
        QVERIFY(editor.Find<QComboBox>("Combo2")->isEnabled());
        QTest::keyClick(editor.Slots(), Qt::Key_Down);
        QVERIFY(Asked(editor.questions, 1));
    }

    // An official whose stored numbers are over 99 shows 99 by the 0-99 rule: viewing him is no
    // edit of the player's.
    void viewingOfficialsOver99IsNoEdit() {
        SaveContents contents = DefaultSave(3, 2);
        for (auto& official : contents.officials) {
            official.intelligence = 120;
            official.loyalty = 300;
        }
        Editor editor(contents);
        auto* list = editor.Find<QListWidget>("List1");
        for (int row : {1, 2, 0}) list->setCurrentRow(row);
        QCOMPARE(editor.Text("Text9_1"), QStringLiteral("99"));
        QCOMPARE(editor.Caption(), QStringLiteral("Velmora"));
        QTest::keyClick(editor.Slots(), Qt::Key_Down);
        QVERIFY(editor.questions.isEmpty());
        QCOMPARE(editor.Text("Text1_0"), QStringLiteral("45"));
    }

    void closingWithEditsAsks_data() {
        QTest::addColumn<bool>("drop");
        QTest::newRow("取消: the window stays") << false;
        QTest::newRow("放弃: it closes") << true;
    }
    void closingWithEditsAsks() {
        QFETCH(bool, drop);
        Editor editor;
        editor.drop = drop;
        editor.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.window.get()));
        editor.Click("Command8");  // the region's best values
        QCOMPARE(editor.Caption(), QStringLiteral("Velmora *"));
        QCOMPARE(editor.window->close(), drop);
        QVERIFY(Asked(editor.questions, 1));
        QCOMPARE(editor.window->isVisible(), !drop);
    }

    // Another region button asks while the region panel holds edits: "取消" keeps the region and
    // its boxes, "放弃" shows the other region and drops the edits. Edits of another panel or the
    // region's own button ask nothing.
    void anotherRegionAsksWhileTheRegionHoldsEdits() {
        Editor editor;
        const QString stored = editor.Text("Text4_0");
        const QString title = editor.Find<QGroupBox>("Frame2")->title();
        editor.Type("Text1_0", QStringLiteral("55"));
        editor.Click("Command2_1");
        editor.Click("Command2_0");
        QVERIFY(editor.questions.isEmpty());

        editor.Type("Text4_0", QStringLiteral("12"));
        editor.Click("Command2_0");
        QCOMPARE(editor.Text("Text4_0"), QStringLiteral("12"));
        editor.Click("Command2_3");
        QVERIFY(Asked(editor.questions, 1));
        QCOMPARE(editor.Find<QGroupBox>("Frame2")->title(), title);
        QCOMPARE(editor.Text("Text4_0"), QStringLiteral("12"));

        editor.drop = true;
        editor.Click("Command2_3");
        QVERIFY(Asked(editor.questions, 2));
        QCOMPARE(editor.Find<QGroupBox>("Frame2")->title(), QStringLiteral("江南属性:"));
        editor.Click("Command2_0");
        QVERIFY(Asked(editor.questions, 2));
        QCOMPARE(editor.Text("Text4_0"), stored);
        QCOMPARE(editor.Caption(), QStringLiteral("Velmora *"));  // the emperor's edit stays
        QCOMPARE(editor.Text("Text1_0"), QStringLiteral("55"));
    }

    // Each kind of edit marks the caption, and the write that stores it clears the mark.
    void theCaptionMarksUnwrittenEdits_data() {
        QTest::addColumn<QString>("box");  // typed into, or a button clicked
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("write");
        QTest::newRow("emperor box") << "Text13"
                                     << "12"
                                     << "Command1";
        QTest::newRow("emperor name") << "Text3"
                                      << "李渊"
                                      << "Command1";
        QTest::newRow("emperor best values") << "Command9"
                                             << ""
                                             << "Command1";
        QTest::newRow("official box") << "Text9_1"
                                      << "12"
                                      << "Command3";
        QTest::newRow("official name") << "Text9_6"
                                       << "王 明"
                                       << "Command3";
        QTest::newRow("consort box") << "Text8_0"
                                     << "12"
                                     << "Command5";
        QTest::newRow("child box") << "Text6_0"
                                   << "12"
                                   << "Command4";
        QTest::newRow("region box") << "Text5_3"
                                    << "12"
                                    << "Command6";
        QTest::newRow("region best values") << "Command8"
                                            << ""
                                            << "Command6";
    }
    void theCaptionMarksUnwrittenEdits() {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, write);
        Editor editor;
        if (box.startsWith("Command")) {
            editor.Click(box.toLatin1().constData());
        } else {
            editor.Type(box.toLatin1().constData(), typed);
        }
        QCOMPARE(editor.Caption(), QStringLiteral("Velmora *"));
        editor.Click(write.toLatin1().constData());
        QVERIFY2(editor.messages.isEmpty(), qPrintable(editor.messages.join('\n')));
        QCOMPARE(editor.Caption(), QStringLiteral("Velmora"));
    }

    // After a write: the time, the file and the backup this run made of it, by its real name.
    void theStatusLineNamesEachWriteAndItsBackup() {
        Editor editor;
        QVERIFY2(Timed(editor.Status(), QStringLiteral("已读取存档一 king1.sav")),
                 qPrintable(editor.Status()));
        for (const char* age : {"30", "31"}) {
            editor.Type("Text1_0", QString::fromLatin1(age));
            editor.Click("Command1");
            const std::vector<std::filesystem::path> backups = ListBackups(editor.Path(1));
            QCOMPARE(backups.size(), std::size_t{1});
            const QString backup = QString::fromStdString(backups[0].filename().string());
            QVERIFY2(Timed(editor.Status(), "已写入 king1.sav（备份 backups/" + backup + "）"),
                     qPrintable(editor.Status()));
        }
    }

    // After a refusal the status line says what the message said; a slot without a save file or
    // whose file is no save says so.
    void theStatusLineSaysWhyNothingWasWritten() {
        Editor editor;
        editor.Type("Text13", QStringLiteral("12abc"));
        editor.Click("Command1");
        const QString refusal =
            QStringLiteral("国库现金: 必须是 -2147483648 到 2147483647 之间的整数");
        QCOMPARE(editor.messages, QStringList{refusal});
        QCOMPARE(editor.Status(), refusal);

        editor.drop = true;
        editor.Slots()->setCurrentIndex(2);
        QTest::keyClick(editor.Slots(), Qt::Key_Down);
        QCOMPARE(editor.Status(), QStringLiteral("存档四没有存档文件；皇帝未写入的修改已放弃"));
        std::filesystem::create_directory(editor.Path(5));
        QTest::keyClick(editor.Slots(), Qt::Key_Down);
        QCOMPARE(editor.Status(), QStringLiteral("king5.sav 不是存档文件，未作修改"));
        QTest::keyClick(editor.Slots(), Qt::Key_Up);
        QCOMPARE(editor.Status(), QStringLiteral("存档四没有存档文件"));
    }

    // Back from the game, which saved the slot: the file as the game left it is shown, and the
    // status line names the panels whose edits went.
    void theReturnFromTheGameNamesTheEditsItDropped() {
        Editor editor;
        QWidget game;
        editor.window->show();
        game.show();
        QVERIFY(Activate(editor.window.get()));
        editor.Type("Text1_0", QStringLiteral("55"));
        editor.Type("Text4_0", QStringLiteral("12"));
        QVERIFY(Activate(&game));
        SaveContents saved = DefaultSave(3, 2);
        saved.head.attributes[0] = 61;
        WriteBytes(editor.Path(1), BuildSave(saved));
        QVERIFY(Activate(editor.window.get()));
        QCOMPARE(editor.Text("Text1_0"), QStringLiteral("61"));
        QVERIFY(editor.questions.isEmpty());
        QCOMPARE(editor.Caption(), QStringLiteral("Velmora"));
        QVERIFY2(Timed(editor.Status(),
                       QStringLiteral("已读取存档一 king1.sav；皇帝、地区未写入的修改已放弃")),
                 qPrintable(editor.Status()));
    }

    // The status line is a row of the window under the form: the window is that much taller, the
    // line stays in view when the form scrolls, and its text is drawn whole.
    void theStatusLineIsDrawnUnderTheForm() {
        Editor editor;
        editor.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.window.get()));
        QLabel* status = editor.StatusLine();
        const QWidget* form = editor.Find<QWidget>("form");
        QVERIFY(!form->isAncestorOf(status));
        const QWidget* area = editor.Find<QWidget>("formArea");
        QCOMPARE(status->geometry().top(), area->geometry().bottom() + 1);
        QCOMPARE(editor.window->height(), area->height() + status->height());
        QVERIFY(status->height() > 0);
        const QRect ink = TextInk(*status);
        QVERIFY(!ink.isEmpty());
        QVERIFY(InkIsWhole(ink, status->text(), status->font(), status->devicePixelRatio()));

        editor.window->FitTo(QSize(600, 400));
        QApplication::processEvents();
        QVERIFY(editor.window->height() <= 400);
        QVERIFY(editor.window->rect().contains(status->geometry()));
        QVERIFY(status->isVisible());
    }
};

QTEST_MAIN(UnsavedEditsTest)
#include "test_unsaved_edits.moc"
