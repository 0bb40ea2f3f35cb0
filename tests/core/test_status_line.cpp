// The status line's texts: a write with its backup, a load whole or cut short, a slot without a
// save file, a file that cannot be read, a file that does not look like a save, and the edits a
// load dropped.
#include <QTest>

#include <cerrno>

#include "core/status_line.h"

using namespace velmora;

// Registering these enums lets the data table carry them as columns and lets QFETCH read them
// back.
Q_DECLARE_METATYPE(ReadFailure)
Q_DECLARE_METATYPE(LoadStage)

namespace {

// The status functions return UTF-8 in std::string, so the text is converted to QString before
// QCOMPARE.
QString Q(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// 2026-12-13 12:03:05 in local time.
std::time_t Noonish() {
    std::tm local{};
    // tm_year counts from 1900 and tm_mon from zero.
    local.tm_year = 126;
    local.tm_mon = 11;
    local.tm_mday = 13;
    local.tm_hour = 12;
    local.tm_min = 3;
    local.tm_sec = 5;
    // A value of -1 lets mktime choose daylight saving itself, so the stamp keeps the clock fields
    // set above in any zone.
    local.tm_isdst = -1;
    return std::mktime(&local);
}

}  // namespace

class StatusLineTest : public QObject {
    Q_OBJECT

  private slots:
    void writtenNamesTheFileAndItsBackup() {
        const std::filesystem::path save = "/games/唐/king2.sav";
        const std::filesystem::path backup = "/games/唐/backups/king2-20261213-120305.sav";
        QCOMPARE(Q(ClockText(Noonish())), QStringLiteral("12:03:05"));
        // The save is named by its file name alone and the backup by its path below the save's
        // folder.
        QCOMPARE(
            Q(WrittenStatus(Noonish(), save, &backup)),
            QStringLiteral("12:03:05 已写入 king2.sav（备份 backups/king2-20261213-120305.sav）"));
        // With no backup, the parenthesised part is left out.
        QCOMPARE(Q(WrittenStatus(Noonish(), save, nullptr)),
                 QStringLiteral("12:03:05 已写入 king2.sav"));
    }

    void aLoadSaysWhatItRead_data() {
        QTest::addColumn<int>("slot");
        QTest::addColumn<ReadFailure>("failure");
        QTest::addColumn<int>("error");
        QTest::addColumn<bool>("likeASave");
        QTest::addColumn<LoadStage>("stage");
        QTest::addColumn<bool>("dropped");
        QTest::addColumn<QString>("status");
        const auto none = ReadFailure::kNone;
        const auto whole = LoadStage::kComplete;
        // clang-format off
        QTest::newRow("whole")        << 2 << none << 0 << true << whole << false << "12:03:05 已读取存档二 king2.sav";
        // A stage short of kComplete adds the cut-short clause after the usual read text.
        QTest::newRow("cut short")    << 3 << none << 0 << true << LoadStage::kChildren << false
                                      << "12:03:05 已读取存档三 king3.sav，存档未完整读取，只显示读到的部分";
        // A missing file gives no time and names only the slot.
        QTest::newRow("no save file") << 4 << ReadFailure::kMissing << 0 << true << LoadStage::kNothing << false
                                      << "存档四没有存档文件";
        QTest::newRow("not a save")   << 5 << ReadFailure::kNotASave << 0 << true << LoadStage::kNothing << false
                                      << "king5.sav 不是存档文件，未作修改";
        // Without a read failure, a file that does not look like a save still gets its own text.
        QTest::newRow("not like a save") << 1 << none << 0 << false << LoadStage::kNothing << false
                                      << "king1.sav 不像是存档文件";
        // The errno in the error column picks the reason given after the colon.
        QTest::newRow("unreadable")   << 1 << ReadFailure::kUnreadable << EACCES << true << LoadStage::kNothing << false
                                      << "无法读取 king1.sav：权限不够，未作修改";
        QTest::newRow("edits dropped") << 2 << none << 0 << true << whole << true
                                      << "12:03:05 已读取存档二 king2.sav；皇帝、地区未写入的修改已放弃";
        // clang-format on
    }
    void aLoadSaysWhatItRead() {
        QFETCH(int, slot);
        QFETCH(ReadFailure, failure);
        QFETCH(int, error);
        QFETCH(bool, likeASave);
        QFETCH(LoadStage, stage);
        QFETCH(bool, dropped);
        QFETCH(QString, status);
        // The file name follows the slot, so slot 2 reads king2.sav as the rows expect.
        const std::filesystem::path save = "/games/king" + std::to_string(slot) + ".sav";
        std::vector<Panel> panels;
        // The expected text lists the dropped panels in this order.
        if (dropped) panels = {Panel::kEmperor, Panel::kRegions};
        QCOMPARE(Q(LoadStatus({Noonish(), slot, save, {failure, error}, likeASave, stage, panels})),
                 status);
    }
};

// No QApplication is created.
QTEST_APPLESS_MAIN(StatusLineTest)
#include "test_status_line.moc"
