// frmMain on a temporary game folder: the start-up load, switching slots, the emperor panel's
// best values and write-back checked against the whole file, the reload when the player comes back
// to the window, the start of the game, and a screenshot of the window.
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>
#include <sstream>

#include "app/command_line.h"
#include "app/main_window.h"
#include "qt/editor_font.h"
#include "qt/file_names.h"
#include "qt/twips.h"
#include "tests/support/byte_diff.h"
#include "tests/support/counting_io.h"
#include "tests/support/save_builder.h"
#include "tests/support/temp_folder.h"
#include "tests/support/typing.h"
#include "tests/support/window_controls.h"

using namespace velmora;
using namespace velmora::testing;

namespace {

// Slot 1: 3 officials, 2 children; slot 3: another reign with 5 officials and no children.
SaveContents SlotOne() {
    SaveContents contents = DefaultSave(3, 2);
    // Attributes above their best values (stamina 1200, charm 600, health 300) and below them, each
    // below with both bytes differing from its best value, so every written byte shows. The
    // soldiers (30000) and the training (300) lie above theirs, the six pieces of equipment below.
    contents.head.attributes = {28, 7, 70, 1200, 280, 180, 600, 150, 120, 300, -5};
    contents.troops.equipment[6] = 300;
    return contents;
}

SaveContents SlotThree() {
    SaveContents contents = DefaultSave(5, 0);
    contents.head.eraName = "开元";
    contents.head.emperorName = "隆基";
    contents.head.attributes[0] = 45;
    contents.troops.centralSoldiers = 21000;
    return contents;
}

// A game folder, named `folder` in a temporary folder, with its save files, and the editor started
// in it.
struct Game : WindowControls {
    TempFolder root;
    std::filesystem::path dir;
    std::unique_ptr<frmMain> window;
    QStringList messages;

    explicit Game(bool withSlotThree = true, const std::string& folder = "game")
        : dir(root.path() / folder) {
        std::filesystem::create_directory(dir);
        Write(1, SlotOne());
        if (withSlotThree) Write(3, SlotThree());
        window = std::make_unique<frmMain>(dir);
        window->context().showMessage = [this](const QString& text) { messages << text; };
    }

    std::filesystem::path Path(int slot) const {
        return dir / ("king" + std::to_string(slot) + ".sav");
    }
    void Write(int slot, const SaveContents& contents) const {
        WriteBytes(Path(slot), BuildSave(contents));
    }
    std::vector<std::uint8_t> Bytes(int slot) const { return ReadBytes(Path(slot)); }

    QWidget* Window() const override { return window.get(); }
    int Rows(const char* list) const { return Find<QListWidget>(list)->count(); }

    // Picks entry `position` of Combo3 the way the keyboard does.
    void Pick(int position) const {
        auto* combo = Find<QComboBox>("Combo3");
        combo->setCurrentIndex(position - 1);
        QTest::keyClick(combo, Qt::Key_Down);
    }
};

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void startUpLoadsSlotOne() {
        Game game;
        QCOMPARE(game.window->windowTitle(), QStringLiteral("Velmora"));
        // The form, and the status line under it.
        const int status = game.Find<QLabel>("statusLine")->sizeHint().height();
        QCOMPARE(game.window->size(), QSize(Twips(14145), Twips(9630) + status));
        QCOMPARE(game.Find<QComboBox>("Combo3")->currentText(), QStringLiteral("存档一"));
        QCOMPARE(game.Find<QComboBox>("Combo3")->count(), 5);
        QCOMPARE(game.Text("Text2"), QStringLiteral("贞观"));
        QCOMPARE(game.Text("Text3"), QStringLiteral("世民"));
        QCOMPARE(game.Text("Text10_0"), QStringLiteral("3"));
        QCOMPARE(game.Text("Text10_1"), QStringLiteral("5"));
        QCOMPARE(game.Text("Text10_2"), QStringLiteral("上旬"));
        QCOMPARE(game.Text("Text1_0"), QStringLiteral("28"));
        QCOMPARE(game.Text("Text1_1"), QStringLiteral("7"));
        QCOMPARE(game.Text("Text1_11"), QStringLiteral("420"));
        QCOMPARE(game.Text("Text13"), QStringLiteral("1500000"));
        QCOMPARE(game.Text("Text15"), QStringLiteral("150000"));
        QCOMPARE(game.Text("Text11"), QStringLiteral("5000"));
        QCOMPARE(game.Text("Text7"), QStringLiteral("30000"));
        QCOMPARE(game.Text("Text16_6"), QStringLiteral("300"));
        QCOMPARE(game.Rows("List1"), 3);
        QCOMPARE(game.Rows("List2"), 28);
        QCOMPARE(game.Rows("List3"), 2);
        QVERIFY(game.messages.isEmpty());
    }

    // 宋体 is drawn in AR PL UMing, as built into the program, from its bitmaps for 14 and 13
    // pixels (10.5 and 9.75 points at 96 dpi), which Qt uses only without antialiasing; the
    // controls inherit it from the window.
    void drawsTextInTheSongFaceBitmaps() {
        Game game;
        for (const char* control : {"Label10", "Text3", "Command7", "List1", "Command2_0"}) {
            const QWidget* widget = game.Find<QWidget>(control);
            const QFontInfo face(widget->font());
            QCOMPARE(face.family(), QStringLiteral("Velmora UMing"));
            QVERIFY(widget->font().styleStrategy() & QFont::NoAntialias);
            const bool regionButton = QByteArray(control).startsWith("Command2_");
            QCOMPARE(face.pointSizeF(), regionButton ? 9.75 : 10.5);
            QCOMPARE(face.pixelSize(), regionButton ? 13 : 14);
        }
    }

    // The built-in face draws the window pixel for pixel as the installed AR PL UMing CN does: it
    // keeps every bitmap the window draws and every metric.
    void theBuiltInFaceDrawsAsTheInstalledFace() {
        Game game;
        game.Find<QListWidget>("List1")->setCurrentRow(1);
        QCOMPARE(QString::fromUtf8(kSongFaces[0].family), QStringLiteral("Velmora UMing"));
        QCOMPARE(QString::fromUtf8(kSongFaces[1].family), QStringLiteral("AR PL UMing CN"));
        // Each picture of the shown window, once its lists have been laid out again in the face.
        game.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(game.window.get()));
        const auto drawnIn = [&game](const QFont& font) {
            game.window->setFont(font);
            QApplication::processEvents();
            return game.window->grab().toImage();
        };
        const QImage installed = drawnIn(EditorFontIn(kSongFaces[1]));
        const QImage builtIn = drawnIn(EditorFontIn(kSongFaces[0]));
        QCOMPARE(builtIn.size(), installed.size());
        QVERIFY(builtIn == installed);
        // The comparison sees the glyphs: the installed face drawn from its outlines differs.
        QVERIFY(drawnIn(EditorFontIn({kSongFaces[1].family, QFont::PreferAntialias})) != builtIn);
    }

    void pickingSlotThreeShowsItsValues() {
        Game game;
        game.Pick(2);
        QCOMPARE(game.window->context().session.savePath.filename().string(),
                 std::string("king3.sav"));
        QCOMPARE(game.Text("Text2"), QStringLiteral("开元"));
        QCOMPARE(game.Text("Text3"), QStringLiteral("隆基"));
        QCOMPARE(game.Text("Text1_0"), QStringLiteral("45"));
        QCOMPARE(game.Text("Text7"), QStringLiteral("21000"));
        QCOMPARE(game.Rows("List1"), 5);
        QCOMPARE(game.Rows("List3"), 0);
    }

    // A slot without a save file, or whose file is no save, shows nothing of the slot before:
    // every box of every panel empty and disabled, the lists and drop-downs empty, no "修改" or
    // "最佳值" to press, and nothing written, created or backed up; the status line says why. A
    // whole save picked next fills and enables everything again.
    void aSlotWithoutASaveShowsNothing_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("status");
        const QString notASave = QStringLiteral("king2.sav 不像是存档文件");
        QTest::newRow("no save file") << "none" << QStringLiteral("存档二没有存档文件");
        QTest::newRow("official count -1") << "negative" << notASave;
        QTest::newRow("cut inside the head") << "head" << notASave;
        QTest::newRow("700 officials") << "limit" << notASave;
        QTest::newRow("a program") << "program" << notASave;
        QTest::newRow("a script") << "script" << notASave;
    }
    void aSlotWithoutASaveShowsNothing() {
        QFETCH(QString, file);
        QFETCH(QString, status);
        Game game;
        SaveContents contents = file == "limit" ? DefaultSave(700, 0) : SlotThree();
        contents.head = SlotThree().head;
        std::vector<std::uint8_t> bytes = BuildSave(contents);
        if (file == "negative") bytes[756] = bytes[757] = 0xFF;  // officialCount -1
        if (file == "head") bytes.resize(100);
        if (file == "program") bytes = ReadBytes("/usr/bin/true");
        if (file == "script") {
            const std::string script = "#!/bin/sh\nexec wine sking.exe\n";
            bytes.assign(script.begin(), script.end());
        }
        if (file != "none") WriteBytes(game.Path(2), bytes);
        game.Pick(1);

        QCOMPARE(game.Find<QLabel>("statusLine")->text(), status);
        const QList<QLineEdit*> boxes = BoxesIn(game.window.get());
        QVERIFY(boxes.size() > 40);
        for (const QLineEdit* box : boxes) {
            QVERIFY2(box->text().isEmpty() && !box->isEnabled(), qPrintable(box->objectName()));
        }
        for (const char* list : {"List1", "List2", "List3"}) QCOMPARE(game.Rows(list), 0);
        for (const char* frame : {"Frame5", "Frame4", "Frame3"}) {
            QCOMPARE(game.Find<QGroupBox>(frame)->title(), QString());
        }
        for (const char* dropDown : {"Combo1", "Combo2"}) {
            QCOMPARE(game.Find<QComboBox>(dropDown)->currentText(), QString());
            QVERIFY(!game.Find<QComboBox>(dropDown)->isEnabled());
        }
        QCOMPARE(game.Find<QLabel>("Label8")->text(), QString());
        const QList<QPushButton*> buttons = WriteButtons(game.window.get());
        QCOMPARE(buttons.size(), 8);
        for (QPushButton* button : buttons) {
            QVERIFY2(!button->isEnabled(), qPrintable(button->objectName()));
            QTest::mouseClick(button, Qt::LeftButton);
        }
        QVERIFY2(game.messages.isEmpty(), qPrintable(game.messages.join('\n')));
        if (file == "none") {
            QVERIFY(!std::filesystem::exists(game.Path(2)));
        } else {
            QCOMPARE(game.Bytes(2), bytes);
        }
        QVERIFY(!std::filesystem::exists(game.dir / "backups"));

        game.Pick(0);
        for (const QLineEdit* box : boxes)
            QVERIFY2(box->isEnabled(), qPrintable(box->objectName()));
        for (const QPushButton* button : buttons) {
            QVERIFY2(button->isEnabled(), qPrintable(button->objectName()));
        }
        QCOMPARE(game.Text("Text3"), QStringLiteral("世民"));
        QCOMPARE(game.Text("Text7"), QStringLiteral("30000"));
        QCOMPARE(game.Rows("List1"), 3);
        QVERIFY(!game.Find<QGroupBox>("Frame5")->title().isEmpty());
        QVERIFY(!game.Text("Text9_0").isEmpty());
        QVERIFY(game.Find<QComboBox>("Combo1")->isEnabled());
        QVERIFY(game.Find<QComboBox>("Combo2")->isEnabled());
        QVERIFY(!game.Find<QComboBox>("Combo2")->currentText().isEmpty());
    }

    // A save cut short shows what its load read and empties and disables every section it did not
    // place, and the "修改" and "最佳值" of those; what it shows is never written, since the file
    // is no whole save: the boxes showing it take no typing, no "最佳值" can be pressed, and a
    // roster's "修改" says why. A whole save picked next enables everything again.
    void aSaveCutShortShowsWhatItRead_data() {
        QTest::addColumn<QString>("cut");
        QTest::addColumn<int>("officials");  // listed
        QTest::addColumn<int>("consorts");
        QTest::addColumn<int>("children");
        QTest::addColumn<QStringList>("troops");  // the troops boxes showing a value
        QTest::addColumn<QStringList>("enabled");  // the "修改" and "最佳值" that can be pressed
        const QStringList none;
        const QStringList rosters{"Command3", "Command5"};
        // clang-format off
        QTest::newRow("inside official 3")  << "official" << 2 << 0 << 0 << none << none;
        QTest::newRow("inside the children") << "children" << 5 << 28 << 1 << none << rosters;
        QTest::newRow("inside the regions") << "regions" << 5 << 28 << 3 << none << (rosters + QStringList{"Command4"});
        QTest::newRow("inside the training") << "training" << 5 << 28 << 3
            << QStringList{"Text7", "Text16_0", "Text16_1", "Text16_2", "Text16_3", "Text16_4", "Text16_5"}
            << (rosters + QStringList{"Command4"});
        // clang-format on
    }
    void aSaveCutShortShowsWhatItRead() {
        QFETCH(QString, cut);
        QFETCH(int, officials);
        QFETCH(int, consorts);
        QFETCH(int, children);
        QFETCH(QStringList, troops);
        QFETCH(QStringList, enabled);
        Game game;
        SaveContents contents = DefaultSave(5, 3);
        contents.head = SlotThree().head;
        contents.troops = SlotThree().troops;
        std::vector<std::uint8_t> bytes = BuildSave(contents);
        const auto regionBase = static_cast<std::size_t>(BuiltRegionBase(contents));
        const auto childBase = static_cast<std::size_t>(BuiltChildBase(contents));
        if (cut == "official") bytes.resize(758 + 47 * 2 + 10);
        if (cut == "children") bytes.resize(childBase + 21 + 10);  // inside the second child
        if (cut == "regions") bytes.resize(regionBase + 370 * 3 + 50);
        if (cut == "training") bytes.resize(regionBase + 11224 + 13);
        WriteBytes(game.Path(2), bytes);
        game.Pick(1);

        QCOMPARE(game.Find<QLabel>("statusLine")->text().mid(9),
                 QStringLiteral("已读取存档二 king2.sav，存档未完整读取，只显示读到的部分"));
        // The head, read whole, is shown; the troops as far as they were read.
        QCOMPARE(game.Text("Text3"), QStringLiteral("隆基"));
        QCOMPARE(game.Text("Text1_0"), QStringLiteral("45"));
        QVERIFY(game.Find("Text1_0")->isEnabled());
        QVERIFY(game.Find("Text1_0")->isReadOnly());
        for (const char* box : {"Text7", "Text16_0", "Text16_5", "Text16_6"}) {
            const bool shown = troops.contains(QLatin1String(box));
            QCOMPARE(game.Text(box).isEmpty(), !shown);
            QCOMPARE(game.Find(box)->isEnabled(), shown);
        }
        if (!troops.isEmpty()) QCOMPARE(game.Text("Text7"), QStringLiteral("21000"));
        // The rosters list what was read; one read whole shows its first entry.
        QCOMPARE(game.Rows("List1"), officials);
        QCOMPARE(game.Rows("List2"), consorts);
        QCOMPARE(game.Rows("List3"), children);
        const std::vector<std::pair<const char*, bool>> frames{
            {"Frame5", officials == 5},
            {"Frame4", consorts == 28},
            {"Frame3", cut != "children" && children == 3}};
        for (const auto& [frame, whole] : frames) {
            const QList<QLineEdit*> boxes = BoxesIn(game.Find<QGroupBox>(frame));
            for (const QLineEdit* box : boxes) {
                QCOMPARE(box->text().isEmpty(), !whole);
                QCOMPARE(box->isEnabled(), whole);
                QVERIFY2(box->isReadOnly(), qPrintable(box->objectName()));
            }
        }
        QCOMPARE(game.Find<QComboBox>("Combo2")->isEnabled(), false);
        // The regions lie before the troops: placed only with them.
        for (const QLineEdit* box : BoxesIn(game.Find<QGroupBox>("Frame2"))) {
            QVERIFY2(box->text().isEmpty() && !box->isEnabled(), qPrintable(box->objectName()));
        }
        QVERIFY(!game.Find<QComboBox>("Combo1")->isEnabled());
        const QList<QPushButton*> buttons = WriteButtons(game.window.get());
        for (const QPushButton* button : buttons) {
            QCOMPARE(button->isEnabled(), enabled.contains(button->objectName()));
        }

        // Each "修改" that can be pressed refuses: the file is no whole save.
        const QStringList modify =
            enabled.filter(QRegularExpression(QStringLiteral("^Command[345]$")));
        for (const QString& button : modify) game.Click(button.toLatin1().constData());
        const QString refused = QStringLiteral("king2.sav 不像是存档文件，未作修改");
        QCOMPARE(game.messages, QStringList(modify.size(), refused));
        QCOMPARE(game.Bytes(2), bytes);
        QVERIFY(!std::filesystem::exists(game.dir / "backups"));

        game.Pick(0);
        QCOMPARE(game.Text("Text7"), QStringLiteral("30000"));
        for (const QLineEdit* box : BoxesIn(game.window.get())) {
            QVERIFY2(box->isEnabled(), qPrintable(box->objectName()));
        }
        for (const char* box : {"Text1_0", "Text3", "Text7", "Text9_1", "Text8_0", "Text6_0"}) {
            QVERIFY2(!game.Find(box)->isReadOnly(), box);
        }
        QVERIFY(game.Find<QComboBox>("Combo2")->isEnabled());
        for (const QPushButton* button : buttons) QVERIFY(button->isEnabled());
    }

    // At the start without king1.sav nothing was loaded yet: the boxes keep their initial texts and
    // no "修改" or "最佳值" can be pressed.
    void theStartWithoutASave() {
        TempFolder root;
        WriteBytes(root.path() / "king2.sav", BuildSave(SlotThree()));
        frmMain window(root.path());
        for (const auto& [box, initial] :
             std::vector<std::pair<const char*, const char*>>{{"Text3", "Text3"},
                                                              {"Text1_0", "Text1"},
                                                              {"Text7", "Text7"},
                                                              {"Text9_0", "Text9"},
                                                              {"Text4_0", "Text4"}}) {
            QCOMPARE(window.findChild<QLineEdit*>(box)->text(), QString::fromLatin1(initial));
        }
        QCOMPARE(window.findChild<QLabel*>("statusLine")->text(),
                 QStringLiteral("存档一没有存档文件"));
        const QList<QPushButton*> buttons = WriteButtons(&window);
        QCOMPARE(buttons.size(), 8);
        for (const QPushButton* button : buttons) {
            QVERIFY2(!button->isEnabled(), qPrintable(button->objectName()));
        }
    }

    // At the start, the load runs before the window is shown: the status line says why, no box
    // comes up over a window not yet there.
    void aFileThatIsNotASaveAtTheStart() {
        TempFolder root;
        const std::string line = "The emperor rose early and read the memorials.\n";
        WriteBytes(root.path() / "king1.sav", std::vector<std::uint8_t>(line.begin(), line.end()));
        frmMain window(root.path());
        QCOMPARE(window.context().session.stage, LoadStage::kNothing);
        QCOMPARE(window.findChild<QLabel*>("statusLine")->text(),
                 QStringLiteral("king1.sav 不像是存档文件"));
    }

    void untouchedNamesTheWindowCannotShowKeepTheirBytes() {
        Game game;
        std::vector<std::uint8_t> odd = game.Bytes(1);
        // 0x81 0x30 starts no Big5 or GBK character: the window shows it as a replacement mark.
        for (int at : {0, 10, 17}) {
            odd[std::size_t(at)] = 0x81;
            odd[std::size_t(at) + 1] = 0x30;
        }
        WriteBytes(game.Path(1), odd);
        game.Pick(0);
        game.Type("Text1_0", "30");
        game.Click("Command1");
        QVERIFY2(game.messages.isEmpty(), qPrintable(game.messages.join('\n')));
        QCOMPARE(ChangedOffsets(odd, game.Bytes(1)), std::set<int>{24});  // age 28 -> 30
    }

    // "最佳值" never lowers a value: the values above their best values stay, the ones below and a
    // text that is not a number get them.
    void bestValuesThenModifyWriteExactlyTheirFields() {
        Game game;
        const std::vector<std::uint8_t> before = game.Bytes(1);
        game.Type("Text1_8", QStringLiteral("abc"));  // talent, 120 in the file
        game.Click("Command9");
        QCOMPARE(game.Text("Text1_3"), QStringLiteral("1200"));
        QCOMPARE(game.Text("Text1_4"), QStringLiteral("999"));
        QCOMPARE(game.Text("Text1_6"), QStringLiteral("600"));
        QCOMPARE(game.Text("Text1_8"), QStringLiteral("500"));
        QCOMPARE(game.Text("Text1_9"), QStringLiteral("300"));
        QCOMPARE(game.Text("Text1_10"), QStringLiteral("100"));
        QCOMPARE(game.Text("Text1_0"), QStringLiteral("28"));
        QCOMPARE(game.Text("Text7"), QStringLiteral("30000"));
        QCOMPARE(game.Text("Text16_0"), QStringLiteral("8000"));
        QCOMPARE(game.Text("Text16_6"), QStringLiteral("300"));
        game.Click("Command1");
        QVERIFY2(game.messages.isEmpty(), qPrintable(game.messages.join('\n')));

        // Current stamina at 32, wisdom at 34, martial arts at 38, talent at 40, happiness at 44
        // and the six pieces of equipment; not the stamina, charm, health, soldiers or training.
        const int regionBase = BuiltRegionBase(SlotOne());
        const std::vector<std::uint8_t> after = game.Bytes(1);
        QCOMPARE(ChangedOffsets(before, after),
                 Union({Span(32, 4), Span(38, 4), Span(44, 2), Span(regionBase + 11224, 12)}));
        const SaveFile file(after);
        QCOMPARE(*file.I16(32), std::int16_t{999});
        QCOMPARE(*file.I16(40), std::int16_t{500});
        QCOMPARE(*file.I16(44), std::int16_t{100});
        QCOMPARE(*file.I16(regionBase + 11224), std::int16_t{8000});
        QCOMPARE(*file.I16(regionBase + 11234), std::int16_t{8000});
    }

    void aBoxThatCannotBeStoredWritesNothing_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // clang-format off
        QTest::newRow("age too big")  << "Text1_0"  << "40000" << "年龄: 必须是 -32768 到 32767 之间的整数";
        QTest::newRow("cash no number") << "Text13" << "12abc" << "国库现金: 必须是 -2147483648 到 2147483647 之间的整数";
        QTest::newRow("training empty") << "Text16_6" << ""    << "训练值: 必须是 -32768 到 32767 之间的整数";
        QTest::newRow("name outside GBK") << "Text3" << "王\U0001F600" << "名字中的“\U0001F600”无法存入存档";
        // clang-format on
    }
    void aBoxThatCannotBeStoredWritesNothing() {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, message);
        Game game;
        const std::vector<std::uint8_t> before = game.Bytes(1);
        game.Click("Command9");
        game.Find(box.toLatin1().constData())->setText(text);
        game.Click("Command1");
        QCOMPARE(game.messages, QStringList{message});
        QCOMPARE(game.Bytes(1), before);
    }

    // A refusal gives the box it names the focus, its text selected to be typed over, in the shown
    // window, in every panel; the message is the one refusal.
    void aRefusalFocusesTheBoxItNames_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("button");
        // clang-format off
        QTest::newRow("emperor's age")      << "Text1_0"  << "40000"            << "Command1";
        QTest::newRow("emperor's training") << "Text16_6" << "abc"              << "Command1";
        QTest::newRow("emperor's name")     << "Text3"    << "王\U0001F600"     << "Command1";
        QTest::newRow("official's name")    << "Text9_6"  << "王\U0001F600"     << "Command3";
        QTest::newRow("consort's name")     << "Text8_4"  << "李\U0001F600"     << "Command5";
        QTest::newRow("child's sex")        << "Text6_1"  << "男孩"             << "Command4";
        QTest::newRow("child's name")       << "Text6_3"  << "李世民"           << "Command4";
        QTest::newRow("region's yamen")     << "Text5_1"  << "abc"              << "Command6";
        // clang-format on
    }
    void aRefusalFocusesTheBoxItNames() {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, button);
        Game game;
        const std::vector<std::uint8_t> before = game.Bytes(1);
        game.window->show();
        QVERIFY(Activate(game.window.get()));
        QLineEdit* named = game.Find(box.toLatin1().constData());
        named->setText(text);
        game.Click(button.toLatin1().constData());
        QCOMPARE(game.messages.size(), 1);
        QCOMPARE(QApplication::focusWidget(), named);
        QCOMPARE(named->selectedText(), named->text());
        QVERIFY(!named->text().isEmpty());
        QCOMPARE(game.Bytes(1), before);
    }

    // Tab runs over the whole window as the screen shows it: from the slot box through each panel
    // (its captions' rows top to bottom, each row left to right, then its buttons) to "启动游戏",
    // and round to the slot box again; Shift+Tab runs the same way back.
    void tabVisitsTheWholeWindowInScreenOrder() {
        // clang-format off
        const QStringList expected = {
            "Combo3",
            // the emperor: the frame, the box right of the age beside it, the calendar and court
            // column, the troops row by row
            "Text3", "Text2", "Text1_0", "Text1_1", "Text1_2", "Text1_4", "Text1_3", "Text1_5",
            "Text1_6", "Text1_7", "Text1_8", "Text1_9", "Text1_10", "Text1_11",
            "Text10_0", "Text10_1", "Text10_2", "Text11", "Text13", "Text12", "Text14", "Text15",
            "Text7", "Text16_2", "Text16_5", "Text16_0", "Text16_3", "Text16_6", "Text16_1",
            "Text16_4", "Command9", "Command1",
            // the officials: 年龄 爵位, 智力, 武力 姓名, 清廉, 忠诚, 经验
            "List1", "Text9_0", "Combo2", "Text9_1", "Text9_2", "Text9_6", "Text9_3", "Text9_4",
            "Text9_5", "Command10", "Command3",
            // the consorts: 年龄 外表 经验 能力 姓名
            "List2", "Text8_0", "Text8_1", "Text8_2", "Text8_3", "Text8_4", "Command5",
            // the children: 年龄 性别 生母 名字
            "List3", "Text6_0", "Text6_1", "Text6_2", "Text6_3", "Command4",
            // the regions: the buttons, then the frame's rows
            "Command2_0", "Command2_1", "Command2_2", "Command2_3", "Command2_4", "Command2_5",
            "Command2_6", "Command2_7", "Command2_8", "Command2_9", "Command2_10", "Command2_11",
            "Command2_12", "Command2_13", "Command2_14", "Command2_15", "Command2_16",
            "Command2_17", "Command2_18", "Command2_19", "Command2_20", "Command2_21",
            "Command2_22", "Command2_23", "Command2_24", "Command2_25", "Command2_26",
            "Command2_27", "Command2_28", "Command2_29",
            "Text4_0", "Text5_14", "Text4_1", "Text5_15", "Text4_2", "Text5_16", "Text4_3",
            "Text5_17", "Text4_4", "Text5_18", "Combo1", "Text5_19", "Text5_0", "Text5_7",
            "Text5_20", "Text5_1", "Text5_8", "Text5_2", "Text5_9", "Text5_3", "Text5_10",
            "Text5_4", "Text5_11", "Text5_5", "Text5_12", "Text5_6", "Text5_13",
            "Command8", "Command6",
            "Command7",
        };
        // clang-format on
        Game game;
        game.window->show();
        QVERIFY(Activate(game.window.get()));
        game.Find<QComboBox>("Combo3")->setFocus();
        // The control holding the focus; a drop-down's text box stands for its drop-down.
        const auto focused = [] {
            QWidget* widget = QApplication::focusWidget();
            if (widget && qobject_cast<QComboBox*>(widget->parentWidget()))
                widget = widget->parentWidget();
            return widget ? widget->objectName() : QString();
        };
        for (const auto key : {Qt::Key_Tab, Qt::Key_Backtab}) {
            QStringList visited{focused()};
            for (qsizetype k = 0; k < expected.size(); ++k) {
                QTest::keyClick(QApplication::focusWidget(), key);
                visited << focused();
            }
            QStringList round = expected;
            if (key == Qt::Key_Backtab) std::reverse(round.begin() + 1, round.end());
            round << "Combo3";
            QCOMPARE(visited, round);
        }
    }

    // The arrow keys move between the region buttons, along the order Tab visits them: up from
    // the first goes to the children's "修改".
    void arrowKeysMoveBetweenTheRegionButtons() {
        Game game;
        game.window->show();
        QVERIFY(Activate(game.window.get()));
        game.Find<QPushButton>("Command2_0")->setFocus();
        QStringList visited;
        for (const auto key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Left, Qt::Key_Up, Qt::Key_Up}) {
            QTest::keyClick(QApplication::focusWidget(), key);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited,
                 QStringList({"Command2_1", "Command2_2", "Command2_1", "Command2_0", "Command4"}));
    }

    // Coming back to the window reloads the slot only when its file changed on disk meanwhile;
    // a repaint never reloads.
    void reloadsOnReturnOnlyWhenTheFileChanged_data() {
        QTest::addColumn<bool>("leave");
        QTest::addColumn<bool>("change");
        QTest::addColumn<QString>("shown");
        QTest::newRow("game saved meanwhile") << true << true << "61";
        QTest::newRow("file unchanged") << true << false << "55";
        QTest::newRow("repaint only") << false << true << "55";
    }
    void reloadsOnReturnOnlyWhenTheFileChanged() {
        QFETCH(bool, leave);
        QFETCH(bool, change);
        QFETCH(QString, shown);
        Game game;
        QWidget other;
        game.window->show();
        other.show();
        QVERIFY(Activate(game.window.get()));
        game.Type("Text1_0", QStringLiteral("55"));

        if (leave) QVERIFY(Activate(&other));
        SaveContents saved = SlotOne();
        saved.head.attributes[0] = 61;
        if (change) game.Write(1, saved);
        QVERIFY(Activate(game.window.get()));
        game.window->repaint();
        QCoreApplication::processEvents();
        QCOMPARE(game.Text("Text1_0"), shown);
    }

    // The game saved while the editor kept its window: its offsets may be stale, so it refuses.
    void aWriteAfterTheFileChangedIsRefused() {
        Game game;
        SaveContents saved = SlotOne();
        saved.officials.pop_back();  // every section after the officials moves
        game.Write(1, saved);
        const std::vector<std::uint8_t> before = game.Bytes(1);
        game.Click("Command9");
        game.Click("Command1");
        QCOMPARE(game.messages, QStringList{QStringLiteral("存档已被改动，请重新选择存档")});
        QCOMPARE(game.Bytes(1), before);
    }

    // One click reads the save once: a "修改" for the guard of its write, also when it refuses,
    // a region button for the region, reloading from those very bytes when the game saved, and
    // the return to the window to see whether the game saved.
    void oneReadOfTheFilePerClick_data() {
        QTest::addColumn<QString>("before");  // what happens to king2.sav after the load
        QTest::addColumn<QString>("box");     // typed into first, or empty
        QTest::addColumn<QString>("click");   // a button, or "<return>" to the window
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("written");
        const QString cut = QStringLiteral("king2.sav 不像是存档文件，未作修改");
        const QString gone = QStringLiteral("找不到存档文件 king2.sav，未作修改");
        const QString changed = QStringLiteral("存档已被改动，请重新选择存档");
        // clang-format off
        QTest::newRow("emperor")                          << ""      << "Text1_0" << "Command1"   << ""      << true;
        QTest::newRow("official")                         << ""      << "Text9_1" << "Command3"   << ""      << true;
        QTest::newRow("consort")                          << ""      << "Text8_0" << "Command5"   << ""      << true;
        QTest::newRow("child")                            << ""      << "Text6_0" << "Command4"   << ""      << true;
        QTest::newRow("region")                           << ""      << "Text4_0" << "Command6"   << ""      << true;
        QTest::newRow("official, load cut short")         << "cut"   << "Text9_1" << "Command3"   << cut     << false;
        QTest::newRow("consort, load cut short")          << "cut"   << "Text8_0" << "Command5"   << cut     << false;
        QTest::newRow("emperor, file gone")               << "gone"  << "Text1_0" << "Command1"   << gone    << false;
        QTest::newRow("region, file gone")                << "gone"  << "Text4_0" << "Command6"   << gone    << false;
        QTest::newRow("emperor, game saved")              << "saved" << "Text1_0" << "Command1"   << changed << false;
        QTest::newRow("region button")                    << ""      << ""        << "Command2_1" << ""      << false;
        QTest::newRow("region button, game saved")        << "saved" << ""        << "Command2_1" << ""      << false;
        QTest::newRow("region button, load cut short")    << "cut"   << ""        << "Command2_1" << ""      << false;
        QTest::newRow("return, game saved")               << "saved" << ""        << "<return>"   << ""      << false;
        // clang-format on
    }
    void oneReadOfTheFilePerClick() {
        QFETCH(QString, before);
        QFETCH(QString, box);
        QFETCH(QString, click);
        QFETCH(QString, message);
        QFETCH(bool, written);
        Game game;
        SaveContents contents = SlotOne();
        contents.regions[1].population[1] = 333;
        std::vector<std::uint8_t> bytes = BuildSave(contents);
        // Inside the second child: the officials and consorts placed, nothing after them.
        if (before == "cut")
            bytes.resize(static_cast<std::size_t>(BuiltChildBase(contents) + 21 + 5));
        WriteBytes(game.Path(2), bytes);
        game.Pick(1);
        QWidget other;
        if (click == "<return>") {
            game.window->show();
            other.show();
            QVERIFY(Activate(game.window.get()));
            QVERIFY(Activate(&other));
        }
        CountingIo io;
        game.window->context().io = &io;

        if (!box.isEmpty()) game.Type(box.toLatin1().constData(), QStringLiteral("12"));
        SaveContents saved = contents;
        saved.officials.pop_back();  // every section after the officials moves
        saved.head.attributes[0] = 61;
        saved.regions[1].population[1] = 444;
        if (before == "saved") game.Write(2, saved);
        if (before == "gone") std::filesystem::remove(game.Path(2));
        const auto onDisk = before == "gone" ? std::vector<std::uint8_t>{} : game.Bytes(2);
        const QString regionShown = game.Text("Text4_1");
        if (click == "<return>") {
            QVERIFY(Activate(game.window.get()));
        } else {
            game.Click(click.toLatin1().constData());
        }

        QCOMPARE(io.reads, 1);
        QCOMPARE(game.messages, message.isEmpty() ? QStringList{} : QStringList{message});
        if (before != "gone") QCOMPARE(game.Bytes(2) != onDisk, written);
        // What the read found is shown: the region clicked, the file the game saved; nothing
        // after a load that never placed the regions.
        const QString region = before == "cut" ? regionShown : before == "saved" ? "444" : "333";
        if (click == "Command2_1") QCOMPARE(game.Text("Text4_1"), region);
        if (click == "<return>") QCOMPARE(game.Text("Text1_0"), QStringLiteral("61"));
    }

    // Typed text is no slot, whatever it says: nothing loads, the list keeps its five entries,
    // and a later reload reads the slot last loaded. The arrow keys still choose a slot.
    void textTypedIntoTheSlotSelectorLoadsNothing_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Leave>("leave");
        QTest::newRow("存档三, Enter") << "存档三" << Leave::kEnter;
        QTest::newRow("存档三, focus-out") << "存档三" << Leave::kFocusOut;
        QTest::newRow("存档二, Enter") << "存档二" << Leave::kEnter;
        QTest::newRow("other text, Enter") << "abc" << Leave::kEnter;
        QTest::newRow("other text, focus-out") << "abc" << Leave::kFocusOut;
    }
    void textTypedIntoTheSlotSelectorLoadsNothing() {
        QFETCH(QString, typed);
        QFETCH(Leave, leave);
        Game game;
        QWidget other;
        game.window->show();
        other.show();
        QVERIFY(Activate(game.window.get()));
        game.Type("Text1_0", QStringLiteral("55"));
        auto* combo = game.Find<QComboBox>("Combo3");
        QVERIFY(TypeInto(combo, typed, leave));
        QCOMPARE(combo->currentText(), typed);
        QCOMPARE(combo->count(), 5);
        QCOMPARE(game.Text("Text1_0"), QStringLiteral("55"));
        QCOMPARE(game.Text("Text3"), QStringLiteral("世民"));
        QCOMPARE(game.Rows("List1"), 3);
        QCOMPARE(game.window->context().session.savePath, game.Path(1));

        QVERIFY(Activate(&other));
        SaveContents saved = SlotOne();
        saved.head.attributes[0] = 61;
        game.Write(1, saved);
        QVERIFY(Activate(game.window.get()));
        QCOMPARE(game.Text("Text1_0"), QStringLiteral("61"));
        QCOMPARE(game.window->context().session.savePath, game.Path(1));
        QVERIFY(!std::filesystem::exists(game.Path(0)));

        ChooseByKeys(combo, 2);
        QCOMPARE(game.Text("Text3"), QStringLiteral("隆基"));
        QCOMPARE(game.Rows("List1"), 5);
        QCOMPARE(combo->count(), 5);
    }

    // Any name the file system allows: the window loads, writes and backs up in that very folder,
    // never in the working folder.
    void worksInAFolderOfAnyName_data() {
        QTest::addColumn<QByteArray>("folder");
        QTest::newRow("GBK bytes, not UTF-8") << QByteArray(kGbkName);
        QTest::newRow("UTF-8 Chinese") << QByteArray("平安");
        QTest::newRow("blanks and quotes") << QByteArray(" a 'b' \"c\" ");
    }
    void worksInAFolderOfAnyName() {
        QFETCH(QByteArray, folder);
        Game game(false, folder.toStdString());
        std::filesystem::current_path(game.root.path());
        QCOMPARE(QByteArray::fromStdString(game.window->context().session.savePath.native()),
                 QByteArray::fromStdString(game.dir.native()) + "/king1.sav");
        QCOMPARE(game.Text("Text3"), QStringLiteral("世民"));
        const std::vector<std::uint8_t> before = game.Bytes(1);
        game.Type("Text1_0", "30");
        game.Click("Command1");
        QVERIFY2(game.messages.isEmpty(), qPrintable(game.messages.join('\n')));
        QCOMPARE(ChangedOffsets(before, game.Bytes(1)), std::set<int>{24});  // age 28 -> 30
        QVERIFY(std::filesystem::is_directory(game.dir / "backups"));
        const auto backups = std::filesystem::directory_iterator(game.dir / "backups");
        QCOMPARE(ReadBytes(std::filesystem::begin(backups)->path()), before);
        const auto inRoot = std::filesystem::directory_iterator(game.root.path());
        QCOMPARE(std::distance(std::filesystem::begin(inRoot), std::filesystem::end(inRoot)), 1);
        std::filesystem::current_path(std::filesystem::temp_directory_path());
    }

    // "启动游戏" starts sking.exe in the game's folder, through wine when wine is on the PATH,
    // else directly, also when the folder was named relative to the working folder on the command
    // line; a missing game and a program that cannot be started each say why.
    void startsTheGameInItsFolder_data() {
        QTest::addColumn<QByteArray>("folder");
        QTest::addColumn<QByteArray>("given");  // GAME_DIR on the command line; "" for the path
        QTest::addColumn<bool>("withWine");
        QTest::addColumn<QString>("game");  // "script", "missing", "not executable", "no #!"
        QTest::addColumn<QString>("message");
        const QByteArray none;
        const QString started;
        // clang-format off
        QTest::newRow("through wine")        << QByteArray("game") << none << true  << "script" << started;
        QTest::newRow("without wine")        << QByteArray("game") << none << false << "script" << started;
        QTest::newRow("GBK folder, wine")    << QByteArray(kGbkName) << none << true << "script" << started;
        QTest::newRow("GBK folder, no wine") << QByteArray(kGbkName) << none << false << "script" << started;
        QTest::newRow("relative, wine")      << QByteArray("tang") << QByteArray("tang") << true << "script" << started;
        QTest::newRow("./tang/, wine")       << QByteArray("tang") << QByteArray("./tang/") << true << "script" << started;
        QTest::newRow("relative, no wine")   << QByteArray("tang") << QByteArray("tang") << false << "script" << started;
        QTest::newRow("sking.exe missing")   << QByteArray("game") << none << true << "missing" << "找不到 sking.exe";
        QTest::newRow("missing, relative")   << QByteArray("tang") << QByteArray("tang") << false << "missing" << "找不到 sking.exe";
        QTest::newRow("not executable")      << QByteArray("game") << none << false << "not executable" << "无法启动游戏：权限不够";
        QTest::newRow("no #! line")          << QByteArray("game") << none << false << "no #!" << "无法启动游戏：不是可以运行的程序";
        // clang-format on
    }
    void startsTheGameInItsFolder() {
        QFETCH(QByteArray, folder);
        QFETCH(QByteArray, given);
        QFETCH(bool, withWine);
        QFETCH(QString, game);
        QFETCH(QString, message);
        Game editor(true, folder.toStdString());
        if (!given.isEmpty()) {
            // Started as `velmora tang` in the folder holding tang, which the window keeps.
            std::filesystem::current_path(editor.root.path());
            if (game == "missing") editor.Write(2, SlotOne());  // still a game folder
            const char* args[] = {"velmora", given.constData()};
            std::ostringstream out, err;
            const StartFolder start = ReadCommandLine(args, std::nullopt, out, err);
            QVERIFY2(start.gameDir, err.str().c_str());
            QVERIFY(start.gameDir->is_absolute());
            editor.window = std::make_unique<frmMain>(*start.gameDir);
            editor.window->context().showMessage = [&](const QString& t) { editor.messages << t; };
        }
        QTemporaryDir bin;
        const QString launched = bin.filePath(QStringLiteral("launched"));
        // Each program says how it was started: its working folder and what it was given.
        const auto writeScript = [&](const std::filesystem::path& file, const std::string& text) {
            WriteBytes(file, std::vector<std::uint8_t>(text.begin(), text.end()));
            std::filesystem::permissions(file, std::filesystem::perms::owner_all);
        };
        const auto recorder = [&](const char* line) {
            return "#!/bin/sh\necho \"" + std::string(line) + "\" > '" + launched.toStdString() +
                   ".tmp' && /bin/mv '" + launched.toStdString() + ".tmp' '" +
                   launched.toStdString() + "'\n";
        };
        if (withWine) writeScript(PathOf(bin.path()) / "wine", recorder("wine|$PWD|$*"));
        const std::filesystem::path exe = editor.dir / "sking.exe";
        if (game == "script") writeScript(exe, recorder("direct|$PWD|$0"));
        if (game == "no #!") writeScript(exe, "MZ\x90\n");
        if (game == "not executable") {
            writeScript(exe, recorder("direct|$PWD|$0"));
            std::filesystem::permissions(exe, std::filesystem::perms::owner_read);
        }
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(bin.path()));

        editor.Click("Command7");
        qputenv("PATH", path);
        std::filesystem::current_path(std::filesystem::temp_directory_path());
        QCOMPARE(editor.messages, message.isEmpty() ? QStringList{} : QStringList{message});
        if (message.isEmpty()) {
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(launched), 30000);
            QFile out(launched);
            QVERIFY(out.open(QIODevice::ReadOnly));
            // Working in the game's folder; given the game as the window names it, "./tang/" as
            // <working folder>/./tang/.
            const QByteArray dir = QByteArray::fromStdString(editor.dir.native());
            const QByteArray named =
                given.isEmpty() ? dir + '/'
                                : QByteArray::fromStdString(editor.root.path()) + '/' + given;
            QCOMPARE(out.readAll(), (withWine ? "wine|" : "direct|") + dir + '|' + named +
                                        (named.endsWith('/') ? "" : "/") + "sking.exe\n");
        } else {
            QVERIFY(!QFile::exists(launched));
        }
    }

    // For a person to look at: the window as loaded from slot 1, next to this test.
    void grabsTheWindow() {
        Game game;
        game.window->show();
        const QString file = QCoreApplication::applicationDirPath() + "/frmMain.png";
        QVERIFY(game.window->grab().save(file));
        QCOMPARE(QImage(file).size(), game.window->size() * game.window->devicePixelRatio());
    }
};

QTEST_MAIN(MainWindowTest)
#include "test_main_window.moc"
