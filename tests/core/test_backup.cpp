// Backups before the first write-back of a run: where they go, their names, how many are kept, and
// that a backup that cannot be made stops the write.
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>

#include "core/backup.h"
#include "core/save_session.h"
#include "tests/support/failing_io.h"
#include "tests/support/save_builder.h"

using namespace velmora;
using namespace velmora::testing;
namespace fs = std::filesystem;

namespace {

// 2024-05-01 21:30:05 UTC; the tests run with TZ=UTC.
constexpr std::time_t kNow = 1714599005;
constexpr char kNowName[] = "king3-20240501-213005.sav";

std::vector<std::uint8_t> Pattern(std::size_t size, int seed) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + seed);
    return bytes;
}

QStringList FilesIn(const fs::path& folder) {
    QStringList names;
    if (!fs::is_directory(folder)) return names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names << QString::fromStdString(entry.path().filename().string());
    }
    names.sort();
    return names;
}

// A slot file in a temporary game folder, loaded, ready for a write.
struct Slot {
    explicit Slot(const QTemporaryDir& dir, const char* name = "king3.sav")
        : path(dir.filePath(name).toStdString()), original(BuildSave(DefaultSave())) {
        WriteBytes(path, original);
        Reload();
    }
    void Reload() {
        session = SaveSession{path, LoadStage::kComplete, {}, SaveFile::Read(path)->stamp()};
    }
    fs::path path;
    std::vector<std::uint8_t> original;
    SaveSession session;
};

// File access where another editor creates each new file just before this one names it, once.
class OtherEditorIo : public FileIo {
  public:
    explicit OtherEditorIo(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

  protected:
    bool PlaceNew(const fs::path& from, const fs::path& to) override {
        if (!done_) WriteBytes(to, bytes_);
        done_ = true;
        return FileIo::PlaceNew(from, to);
    }

  private:
    std::vector<std::uint8_t> bytes_;
    bool done_ = false;
};

// File access killed at a backup copy's first write, with part of the bytes written: the editor
// ended, or the power gone, in the middle of the copy.
class KilledIo : public FileIo {
  protected:
    bool WriteAll(FileHandle file, std::span<const std::uint8_t> bytes) override {
        FileIo::WriteAll(file, bytes.first(bytes.size() / 2));
        ::raise(SIGKILL);
        return false;
    }
};

void SetAge(const fs::path& path, int seconds) {
    const timespec when{std::time(nullptr) - seconds, 0};
    const timespec times[2] = {when, when};
    QVERIFY(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW) == 0);
}

SavePatch SomePatch() {
    SavePatch patch;
    patch.PutI16(40, 1234);
    return patch;
}

}  // namespace

class BackupTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        ::setenv("TZ", "UTC", 1);
        ::tzset();
    }

    void firstWriteOfTheRunBacksUpOnce() {
        QTemporaryDir dir;
        Slot slot(dir);
        Backups backups(DefaultFileIo(), [] { return kNow; });
        QVERIFY(!backups.MadeFor(slot.path));

        QVERIFY(CommitPatch(slot.session, LoadStage::kHead, SomePatch(), DefaultFileIo(), &backups)
                    .ok());
        const fs::path folder = BackupFolder(slot.path);
        QCOMPARE(FilesIn(folder), QStringList{kNowName});
        QVERIFY(backups.MadeFor(slot.path));
        QCOMPARE(*backups.MadeFor(slot.path), folder / kNowName);
        QCOMPARE(ReadBytes(folder / kNowName), slot.original);  // the file before the write

        // A reload of the slot (the session starts afresh) and more writes: still one backup.
        slot.Reload();
        SavePatch second;
        second.PutU8(41, 9);
        QVERIFY(
            CommitPatch(slot.session, LoadStage::kHead, second, DefaultFileIo(), &backups).ok());
        QVERIFY(
            CommitPatch(slot.session, LoadStage::kHead, second, DefaultFileIo(), &backups).ok());
        QCOMPARE(FilesIn(folder), QStringList{kNowName});
        QCOMPARE(ReadBytes(folder / kNowName), slot.original);

        // Another slot in the same folder has its own first write.
        Slot other(dir, "king1.sav");
        QVERIFY(
            CommitPatch(other.session, LoadStage::kHead, second, DefaultFileIo(), &backups).ok());
        QCOMPARE(FilesIn(folder), (QStringList{"king1-20240501-213005.sav", kNowName}));
        QCOMPARE(*backups.MadeFor(other.path), folder / "king1-20240501-213005.sav");
        QCOMPARE(*backups.MadeFor(slot.path), folder / kNowName);
    }

    void refusedWriteMakesNoBackup() {
        QTemporaryDir dir;
        Slot slot(dir);
        Backups backups(DefaultFileIo(), [] { return kNow; });
        WriteBytes(slot.path, BuildSave(DefaultSave(4, 3)));  // the game saved meanwhile

        const CommitResult result =
            CommitPatch(slot.session, LoadStage::kHead, SomePatch(), DefaultFileIo(), &backups);
        QCOMPARE(int(result.status), int(CommitStatus::kChangedOnDisk));
        QVERIFY(!fs::exists(BackupFolder(slot.path)));
        QVERIFY(!backups.MadeFor(slot.path));
    }

    // Backups already in the folder, the clock, and what the folder holds after the first write:
    // the new backup never overwrites one, and only the newest ten of the slot stay.
    void namesAndPruning_data() {
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<qint64>("now");
        QTest::addColumn<QStringList>("expected");

        QStringList ten;
        for (int day = 10; day < 20; ++day) ten << QString("king3-202405%1-080000.sav").arg(day);
        const QStringList others{"king1-20240101-000000.sav", "king30-20200101-000000.sav",
                                 "king3-2024.sav", "notes.txt"};

        QTest::newRow("folder missing") << QStringList{} << qint64(kNow) << QStringList{kNowName};
        QTest::newRow("same second") << QStringList{kNowName} << qint64(kNow)
                                     << QStringList{kNowName, "king3-20240501-213005-2.sav"};
        QTest::newRow("same second twice")
            << QStringList{kNowName, "king3-20240501-213005-2.sav"} << qint64(kNow)
            << QStringList{kNowName, "king3-20240501-213005-2.sav", "king3-20240501-213005-3.sav"};
        QTest::newRow("nine kept") << ten.mid(1) << qint64(kNow + 30 * 86400)
                                   << ten.mid(1) + QStringList{"king3-20240531-213005.sav"};
        QTest::newRow("oldest of ten dropped")
            << ten << qint64(kNow + 30 * 86400)
            << ten.mid(1) + QStringList{"king3-20240531-213005.sav"};
        QTest::newRow("other saves and files untouched")
            << ten + others << qint64(kNow + 30 * 86400)
            << ten.mid(1) + others + QStringList{"king3-20240531-213005.sav"};
        QTest::newRow("clock set back: the new one stays")
            << ten << qint64(kNow) << ten.mid(1) + QStringList{kNowName};
        QStringList sequences{"king3-20240601-080000.sav", "king3-20240601-080000-10.sav"};
        for (int n = 2; n <= 9; ++n) sequences << QString("king3-20240601-080000-%1.sav").arg(n);
        QTest::newRow("same-second sequence counts as a number")
            << QStringList{"king3-20240501-080000.sav"} + sequences << qint64(kNow + 60 * 86400)
            << sequences.mid(1) + QStringList{"king3-20240630-213005.sav"};
    }
    void namesAndPruning() {
        QFETCH(QStringList, existing);
        QFETCH(qint64, now);
        QFETCH(QStringList, expected);
        QTemporaryDir dir;
        Slot slot(dir);
        const fs::path folder = BackupFolder(slot.path);
        for (int i = 0; i < existing.size(); ++i) {
            fs::create_directories(folder);
            WriteBytes(folder / existing[i].toStdString(), Pattern(10, i));
        }

        Backups backups(DefaultFileIo(), [now] { return static_cast<std::time_t>(now); });
        QVERIFY(CommitPatch(slot.session, LoadStage::kHead, SomePatch(), DefaultFileIo(), &backups)
                    .ok());

        expected.sort();
        QCOMPARE(FilesIn(folder), expected);
        for (int i = 0; i < existing.size(); ++i) {  // no older backup was rewritten
            const fs::path old = folder / existing[i].toStdString();
            if (fs::exists(old)) QCOMPARE(ReadBytes(old), Pattern(10, i));
        }
    }

    void failedBackupRefusesTheWrite_data() {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<FailingIo::Step>("step");
        QTest::addColumn<int>("error");  // the failing step's errno; 0 for its usual one
        QTest::addColumn<QString>("message");
        const QString notAFolder = QStringLiteral("无法备份存档：backups 不是文件夹，未作修改");
        // clang-format off
        QTest::newRow("a file named backups")      << "file"     << FailingIo::Step::kNone   << 0     << notAFolder;
        QTest::newRow("a link to nothing")         << "dangling" << FailingIo::Step::kNone   << 0     << notAFolder;
        QTest::newRow("folder not writable")       << ""         << FailingIo::Step::kCreate << 0     << QStringLiteral("无法备份存档：权限不够，未作修改");
        QTest::newRow("read-only file system")     << ""         << FailingIo::Step::kCreate << EROFS << QStringLiteral("无法备份存档：只读文件系统，未作修改");
        QTest::newRow("disk full")                 << ""         << FailingIo::Step::kWrite  << 0     << QStringLiteral("无法备份存档：磁盘已满，未作修改");
        QTest::newRow("flush fails")               << ""         << FailingIo::Step::kFlush  << 0     << QStringLiteral("无法备份存档：读写错误，未作修改");
        // clang-format on
    }
    void failedBackupRefusesTheWrite() {
        QFETCH(QString, situation);
        QFETCH(FailingIo::Step, step);
        QFETCH(int, error);
        QFETCH(QString, message);
        QTemporaryDir dir;
        Slot slot(dir);
        const fs::path folder = BackupFolder(slot.path);
        if (situation == "file") WriteBytes(folder, {1, 2, 3});
        if (situation == "dangling") fs::create_symlink("nowhere", folder);
        const auto gameFiles = [&dir] {  // the game folder's files beside the backups folder
            QStringList names = FilesIn(dir.path().toStdString());
            names.removeAll("backups");
            return names;
        };
        const QStringList gameFolder = gameFiles();

        FailingIo failing(step, error);
        Backups backups(failing, [] { return kNow; });
        const CommitResult result =
            CommitPatch(slot.session, LoadStage::kHead, SomePatch(), DefaultFileIo(), &backups);
        QCOMPARE(int(result.status), int(CommitStatus::kBackupFailed));
        QCOMPARE(QString::fromStdString(CommitMessage(result, slot.path)), message);
        QCOMPARE(ReadBytes(slot.path), slot.original);
        QCOMPARE(gameFiles(), gameFolder);  // no temporary file left, nothing else written
        if (situation.isEmpty()) QCOMPARE(FilesIn(folder), QStringList{});  // nothing half-made

        // Once the backup can be made, the next write with the same backups makes it first and
        // goes ahead.
        if (!situation.isEmpty()) fs::remove(folder);
        failing.set_step(FailingIo::Step::kNone);
        QVERIFY(CommitPatch(slot.session, LoadStage::kHead, SomePatch(), DefaultFileIo(), &backups)
                    .ok());
        QCOMPARE(FilesIn(folder), QStringList{kNowName});
        QCOMPARE(ReadBytes(folder / kNowName), slot.original);
    }

    // A run killed in the middle of its backup copy leaves no backup under a backup's name; the
    // next run's first write keeps ten whole backups, and removes the part-made copy once it is a
    // minute old.
    void killedDuringTheCopy_data() {
        QTest::addColumn<int>("age");  // seconds since the killed run
        QTest::addColumn<bool>("swept");
        QTest::newRow("just killed") << 5 << false;
        QTest::newRow("killed two minutes ago") << 120 << true;
    }
    void killedDuringTheCopy() {
        QFETCH(int, age);
        QFETCH(bool, swept);
        QTemporaryDir dir;
        Slot slot(dir);
        const fs::path folder = BackupFolder(slot.path);
        fs::create_directories(folder);
        QStringList ten;
        for (int day = 10; day < 20; ++day) {
            ten << QString("king3-202405%1-080000.sav").arg(day);
            WriteBytes(folder / ten.back().toStdString(), Pattern(900, day));
        }

        const pid_t child = ::fork();
        if (child == 0) {
            KilledIo killed;
            Backups backups(killed, [] { return kNow; });
            backups.BeforeWrite(slot.path, slot.original);
            ::_exit(0);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);  // killed inside the copy
        QCOMPARE(ListBackups(slot.path).size(), std::size_t{10});
        QVERIFY(!fs::exists(folder / kNowName));
        QStringList left = FilesIn(folder);
        for (const QString& name : ten) left.removeOne(name);
        QCOMPARE(left.size(), 1);  // the part-made copy, under a name of its own
        QVERIFY(left[0].startsWith(QStringLiteral("%1.velmora-").arg(kNowName)));
        QVERIFY(fs::file_size(folder / left[0].toStdString()) < slot.original.size());
        SetAge(folder / left[0].toStdString(), age);

        Backups backups(DefaultFileIo(), [] { return kNow + 60 * 86400; });
        QVERIFY(CommitPatch(slot.session, LoadStage::kHead, SomePatch(), DefaultFileIo(), &backups)
                    .ok());
        QStringList expected = ten.mid(1) + QStringList{"king3-20240630-213005.sav"};
        if (!swept) expected << left[0];
        expected.sort();
        QCOMPARE(FilesIn(folder), expected);
        const std::vector<fs::path> kept = ListBackups(slot.path);
        QCOMPARE(kept.size(), std::size_t{10});
        for (int i = 0; i < 9; ++i) QCOMPARE(ReadBytes(kept[i]), Pattern(900, 11 + i));
        QCOMPARE(ReadBytes(kept.back()), slot.original);
    }

    // Another editor makes its backup of the same save in the same second, between this one's
    // look at the folder and its creation of the file: this one takes the next free name.
    void backupNameTakenMeanwhile() {
        QTemporaryDir dir;
        Slot slot(dir);
        const fs::path folder = BackupFolder(slot.path);
        const std::vector<std::uint8_t> theirs = Pattern(900, 8);
        OtherEditorIo io(theirs);
        Backups backups(io, [] { return kNow; });

        QVERIFY(CommitPatch(slot.session, LoadStage::kHead, SomePatch(), DefaultFileIo(), &backups)
                    .ok());
        QCOMPARE(FilesIn(folder), (QStringList{"king3-20240501-213005-2.sav", kNowName}));
        QCOMPARE(ReadBytes(folder / kNowName), theirs);
        QCOMPARE(ReadBytes(folder / "king3-20240501-213005-2.sav"), slot.original);
    }
};

QTEST_APPLESS_MAIN(BackupTest)
#include "test_backup.moc"
