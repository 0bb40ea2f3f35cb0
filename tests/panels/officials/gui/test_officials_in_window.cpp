// The officials' panel inside frmMain: the window's load fills it, and "修改" writes through the
// session the load set up.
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

using namespace velmora;
using namespace velmora::testing;

class OfficialsInWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void theLoadFillsThePanelAndModifyWritesTheSelectedOfficial() {
        QTemporaryDir dir;
        const auto path = std::filesystem::path(dir.filePath("king1.sav").toStdString());
        const std::vector<std::uint8_t> before = BuildSave(DefaultSave(5, 3));
        WriteBytes(path, before);
        frmMain window(PathOf(dir.path()));
        QStringList messages;
        window.context().showMessage = [&messages](const QString& text) { messages << text; };

        auto* list = window.findChild<QListWidget*>("List1");
        QCOMPARE(list->count(), 5);
        QCOMPARE(list->currentRow(), 0);
        list->setCurrentRow(2);
        auto* force = window.findChild<QLineEdit*>("Text9_2");
        force->selectAll();
        QTest::keyClicks(force, "77");
        QTest::mouseClick(window.findChild<QPushButton*>("Command3"), Qt::LeftButton);

        QVERIFY(messages.isEmpty());
        const int r = 758 + 47 * 2;
        QCOMPARE(ChangedOffsets(before, ReadBytes(path)), std::set<int>({r + 12}));
        QCOMPARE(int(ReadBytes(path)[std::size_t(r + 12)]), 77);
    }

    // A file cut inside the officials is no save: it lists nobody, "修改" writes nothing, and the
    // status line says why.
    void aFileCutInsideTheOfficialsListsNobody_data() {
        QTest::addColumn<int>("length");
        QTest::newRow("first official's post cut") << 758 + 21;
        QTest::newRow("first official read") << 800;
        QTest::newRow("third official read") << 758 + 47 * 2 + 22;
    }
    void aFileCutInsideTheOfficialsListsNobody() {
        QFETCH(int, length);
        QTemporaryDir dir;
        const auto path = std::filesystem::path(dir.filePath("king1.sav").toStdString());
        std::vector<std::uint8_t> bytes = BuildSave(DefaultSave(5, 3));
        bytes.resize(static_cast<std::size_t>(length));
        WriteBytes(path, bytes);
        frmMain window(PathOf(dir.path()));
        QStringList messages;
        window.context().showMessage = [&messages](const QString& text) { messages << text; };

        auto* list = window.findChild<QListWidget*>("List1");
        QCOMPARE(list->count(), 0);
        QCOMPARE(list->currentRow(), -1);
        auto* modify = window.findChild<QPushButton*>("Command3");
        QTest::mouseClick(modify, Qt::LeftButton);
        QCOMPARE(messages, QStringList{});  // nobody selected: nothing to write, nothing said
        QCOMPARE(window.findChild<QLabel*>("statusLine")->text(),
                 QStringLiteral("king1.sav 不像是存档文件"));
        QCOMPARE(ReadBytes(path), bytes);
    }
};

QTEST_MAIN(OfficialsInWindowTest)
#include "test_officials_in_window.moc"
