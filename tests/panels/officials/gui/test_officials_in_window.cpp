// The officials' panel inside frmMain: the window's load fills it, and "修改" writes through the
// session the load set up.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "app/main_window.h"
#include "qt/file_names.h"
#include "tests/support/byte_diff.h"
#include "tests/support/save_builder.h"
#include "tests/support/window_controls.h"

using namespace velmora;
using namespace velmora::testing;

// Each slot builds king1.sav in its own temporary directory, opens a full frmMain on that
// directory and drives the officials' panel through the controls it finds by object name.
class OfficialsInWindowTest : public QObject {
    Q_OBJECT

  private slots:
    // The window's constructor loads the save, so the list is already filled and row 0 is selected
    // before any input. Selecting row 2 and typing into Text9_2 edits only the third official's
    // force; the expected single changed byte proves that "修改" writes nothing else.
    void theLoadFillsThePanelAndModifyWritesTheSelectedOfficial() {
        QTemporaryDir dir;
        const auto path = std::filesystem::path(dir.filePath("king1.sav").toStdString());
        const std::vector<std::uint8_t> before = BuildSave(DefaultSave(5, 3));
        WriteBytes(path, before);
        frmMain window(PathOf(dir.path()));
        QStringList messages;
        // Messages go to the list instead of a dialog, so a refusal or write failure shows up as a
        // non-empty list rather than blocking the test.
        window.context().showMessage = [&messages](const QString& text) { messages << text; };

        auto* list = window.findChild<QListWidget*>("List1");
        QCOMPARE(list->count(), 5);
        QCOMPARE(list->currentRow(), 0);
        list->setCurrentRow(2);
        auto* force = window.findChild<QLineEdit*>("Text9_2");
        // Selecting all first makes the typed "77" replace the shown value instead of adding to
        // it.
        force->selectAll();
        QTest::keyClicks(force, "77");
        QTest::mouseClick(window.findChild<QPushButton*>("Command3"), Qt::LeftButton);

        QVERIFY(messages.isEmpty());
        // Record i starts at 758 + 47 * i, so the third record starts at 852 and the force byte at
        // record offset 12 is file offset 864.
        const int r = 758 + 47 * 2;
        // Comparing the whole set of changed offsets means any stray write, such as to the age or
        // the name, fails the test.
        QCOMPARE(ChangedOffsets(before, ReadBytes(path)), std::set<int>({r + 12}));
        QCOMPARE(int(ReadBytes(path)[std::size_t(r + 12)]), 77);
    }

    // A save cut inside the officials lists those read and selects none: the frame's boxes and
    // drop-down are empty and disabled, and so are "修改" and "最佳值"; nothing is written.
    void aFileCutInsideTheOfficialsListsThoseRead_data() {
        // The file is cut to this many bytes. The first record starts at offset 758, and the third
        // at 758 + 47 * 2 = 852.
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("listed");
        // 21 bytes of the first record are present, and no official is listed. 22 bytes are enough
        // for an official to be listed, as the third row shows.
        QTest::newRow("first official's post cut") << 758 + 21 << 0;
        QTest::newRow("first official read") << 800 << 1;
        // The cut falls 22 bytes into the third record, so the first two records are whole and the
        // partial third is still listed: three lines.
        QTest::newRow("third official read") << 758 + 47 * 2 + 22 << 3;
    }
    void aFileCutInsideTheOfficialsListsThoseRead() {
        QFETCH(int, length);
        QFETCH(int, listed);
        QTemporaryDir dir;
        const auto path = std::filesystem::path(dir.filePath("king1.sav").toStdString());
        std::vector<std::uint8_t> bytes = BuildSave(DefaultSave(5, 3));
        // Truncating the built bytes gives the partial file that the load stops inside.
        bytes.resize(static_cast<std::size_t>(length));
        WriteBytes(path, bytes);
        frmMain window(PathOf(dir.path()));
        QStringList messages;
        window.context().showMessage = [&messages](const QString& text) { messages << text; };

        auto* list = window.findChild<QListWidget*>("List1");
        QCOMPARE(list->count(), listed);
        // Even with lines listed, a partial load leaves no row selected, so no official's values
        // reach the boxes.
        QCOMPARE(list->currentRow(), -1);
        for (const QLineEdit* box : BoxesIn(window.findChild<QWidget*>("Frame5"))) {
            QVERIFY2(!box->isEnabled(), qPrintable(box->objectName()));
        }
        QVERIFY(!window.findChild<QComboBox*>("Combo2")->isEnabled());
        // The disabled buttons are clicked anyway: a click must neither emit a message nor write,
        // which the checks on the message list and the file bytes confirm.
        for (const char* name : {"Command3", "Command10"}) {
            auto* button = window.findChild<QPushButton*>(name);
            QVERIFY(!button->isEnabled());
            QTest::mouseClick(button, Qt::LeftButton);
        }
        QCOMPARE(messages, QStringList{});
        // The status line reports the partial read with this suffix, not through showMessage.
        QVERIFY(window.findChild<QLabel*>("statusLine")
                    ->text()
                    .endsWith(QStringLiteral("，存档未完整读取，只显示读到的部分")));
        // The file must be byte-for-byte what was written before the window opened.
        QCOMPARE(ReadBytes(path), bytes);
    }
};

QTEST_MAIN(OfficialsInWindowTest)
#include "test_officials_in_window.moc"
