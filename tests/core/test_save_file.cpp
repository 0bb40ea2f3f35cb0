// Reading a save from memory and from disk, patches, and the guarded atomic write-back.
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <cerrno>

#include "core/save_document.h"
#include "core/save_file.h"
#include "core/save_layout.h"
#include "core/save_session.h"
#include "tests/support/byte_diff.h"
#include "tests/support/counting_io.h"
#include "tests/support/failing_io.h"
#include "tests/support/save_builder.h"

using namespace velmora;
using namespace velmora::testing;

namespace {

// Fills a buffer with i*3+1 cut to a byte (1, 4, 7, ..., and 256 wraps to 0 at i=85), so
// neighbouring bytes differ and a flipped byte, a shift or a change of size shows in a comparison.
std::vector<std::uint8_t> Counting(std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 3 + 1);
    return bytes;
}

// Counts only regular files, not subfolders, so a temporary file left beside the save raises the
// count above one.
int FilesIn(const QString& dir) {
    return static_cast<int>(QDir(dir).entryList(QDir::Files).size());
}

}  // namespace

// Registering the enum is what lets `FailingIo::Step` serve as a QTest data column in the
// write-failure table.
Q_DECLARE_METATYPE(FailingIo::Step)

class SaveFileTest : public QObject {
    Q_OBJECT

  private slots:
    void littleEndianReads() {
        const SaveFile file(
            std::vector<std::uint8_t>{0x01, 0x80, 0xFF, 0xFF, 0x34, 0x12, 0x00, 0x80});
        QCOMPARE(*file.U8(1), std::uint8_t{0x80});
        QCOMPARE(*file.I16(0), std::int16_t{-32767});  // 0x8001
        QCOMPARE(*file.I16(2), std::int16_t{-1});
        // The four bytes 34 12 00 80, read low byte first, give 0x80001234, whose top bit makes
        // the signed value negative.
        QCOMPARE(*file.I32(4), std::int32_t{static_cast<std::int32_t>(0x80001234u)});
        QCOMPARE(*file.Bytes(4, 2), std::string("\x34\x12"));
    }

    // A read of `width` bytes at `offset` succeeds only when the offset is not negative and
    // offset+width stays within both the file size and 32767. For example, 32765+2 = 32767 passes,
    // but 32766+2 = 32768 fails even in a 40000-byte file, so the last readable byte is 32766.
    void readsNeverPassTheEndOrTheLimit_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("ok");
        // clang-format off
        QTest::newRow("last byte")             << 10    << 9     << 1 << true;
        QTest::newRow("i16 across the end")    << 10    << 9     << 2 << false;
        QTest::newRow("i32 across the end")    << 10    << 7     << 4 << false;
        QTest::newRow("at the end")            << 10    << 10    << 1 << false;
        QTest::newRow("negative")              << 10    << -1    << 1 << false;
        QTest::newRow("below the limit")       << 40000 << 32765 << 2 << true;
        QTest::newRow("touches 32767")         << 40000 << 32766 << 2 << false;
        QTest::newRow("at 32767")              << 40000 << 32767 << 1 << false;
        // clang-format on
    }
    // `Bytes` is checked on every row; only the typed read whose width matches the row is checked
    // as well.
    void readsNeverPassTheEndOrTheLimit() {
        QFETCH(int, size);
        QFETCH(int, offset);
        QFETCH(int, width);
        QFETCH(bool, ok);
        const SaveFile file(Counting(static_cast<std::size_t>(size)));
        QCOMPARE(file.Bytes(offset, width).has_value(), ok);
        if (width == 1) QCOMPARE(file.U8(offset).has_value(), ok);
        if (width == 2) QCOMPARE(file.I16(offset).has_value(), ok);
        if (width == 4) QCOMPARE(file.I32(offset).has_value(), ok);
    }

    // A failed read must not leave an empty file behind, which would make a missing slot look
    // present on the next scan.
    void readingAMissingFileCreatesNothing() {
        QTemporaryDir dir;
        const std::filesystem::path path = dir.filePath("king4.sav").toStdString();
        QVERIFY(!SaveFile::Read(path));
        QVERIFY(!std::filesystem::exists(path));
        QVERIFY(!SaveFile::Read(dir.path().toStdString()));  // a folder is not a save
    }

    // Nothing read: an empty document, and a session without a stamp.
    void aFileThatCannotBeReadLoadsNothing() {
        // The session starts out marked complete, so the test shows that a failed load resets its
        // stage to `kNothing` and clears its stamp rather than keeping the old ones.
        SaveSession session;
        session.savePath = "/nonexistent/king1.sav";
        session.stage = LoadStage::kComplete;
        const SaveDocument save = LoadDocument(session, 0);
        QCOMPARE(save.stage(), LoadStage::kNothing);
        QCOMPARE(session.stage, LoadStage::kNothing);
        QVERIFY(!session.stamp);
        QVERIFY(!save.Head().U8(7));
    }

    // The puts are made out of offset order. -2 as i16 becomes FE FF, and the spans 0–1, 2–3 and
    // 4–7 merge into Span(0, 8). The byte at 9 needs a file of 10 bytes, so a size of 9 is
    // refused.
    void patchWritesLittleEndianInOrder() {
        SavePatch patch;
        patch.PutI16(2, -2);
        patch.PutI32(4, 0x01020304);
        patch.PutU8(9, 0xAB);
        patch.PutBytes(0, "xy");
        std::vector<std::uint8_t> bytes(10, 0);
        QVERIFY(patch.FitsFileOf(bytes.size()));
        patch.ApplyTo(bytes);
        QCOMPARE(bytes, (std::vector<std::uint8_t>{'x', 'y', 0xFE, 0xFF, 4, 3, 2, 1, 0, 0xAB}));
        QCOMPARE(patch.Offsets(), Union({Span(0, 8), Span(9, 1)}));
        QVERIFY(!patch.FitsFileOf(9));
        SavePatch atLimit;
        // This i16 covers 32766 and 32767, so it touches the limit and is refused however long the
        // file is.
        atLimit.PutI16(kOffsetLimit - 1, 1);
        QVERIFY(!atLimit.FitsFileOf(40000));
    }

    void commitWritesExactlyThePatch() {
        QTemporaryDir dir;
        const std::filesystem::path path = dir.filePath("king1.sav").toStdString();
        const auto original = BuildSave(DefaultSave());
        WriteBytes(path, original);
        ::chmod(path.c_str(), 0640);
        SaveSession session{path, LoadStage::kComplete, {}, SaveFile::Read(path)->stamp()};

        SavePatch patch;
        patch.PutI16(100, 999);
        patch.PutBytes(1990, "ab");
        CountingIo io;
        const CommitResult result = CommitPatch(session, LoadStage::kHead, patch, io);
        QVERIFY(result.ok());
        // The guard re-reads the file once to compare it with the stamp; the patch is then applied
        // without a second read.
        QCOMPARE(io.reads, 1);  // the guard's read, the only one
        QCOMPARE(ChangedOffsets(original, ReadBytes(path)), Union({Span(100, 2), Span(1990, 2)}));
        struct stat st {};
        QCOMPARE(::stat(path.c_str(), &st), 0);
        QCOMPARE(st.st_mode & 0777, 0640u);
        QCOMPARE(FilesIn(dir.path()), 1);  // no temporary file left
        // The commit stores the new file's stamp in the session; without that, the next commit's
        // guard would see the file as changed by someone else.
        QCOMPARE(*session.stamp, SaveFile::Read(path)->stamp());
        QVERIFY(session.Describes(SaveFile::Read(path)));
        QVERIFY(CommitPatch(session, LoadStage::kHead, patch).ok());  // a second write follows on
    }

    // Each situation is set up after the session is stamped, and each message names the file by
    // its file name alone.
    void commitRefuses_data() {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        // clang-format off
        QTest::newRow("missing file")    << "missing"    << int(CommitStatus::kMissingFile)    << "找不到存档文件 king3.sav，未作修改";
        QTest::newRow("folder")          << "folder"     << int(CommitStatus::kNotASave)       << "king3.sav 不是存档文件，未作修改";
        QTest::newRow("load stopped")    << "incomplete" << int(CommitStatus::kIncompleteLoad) << "存档未完整读取，不能修改";
        QTest::newRow("never loaded")    << "unloaded"   << int(CommitStatus::kIncompleteLoad) << "存档未完整读取，不能修改";
        QTest::newRow("changed on disk") << "changed"    << int(CommitStatus::kChangedOnDisk)  << "存档已被改动，请重新选择存档";
        QTest::newRow("same size")       << "samesize"   << int(CommitStatus::kChangedOnDisk)  << "存档已被改动，请重新选择存档";
        QTest::newRow("past the end")    << "outside"    << int(CommitStatus::kOutsideFile)    << "存档文件太短，放不下所改内容，未作修改";
        // clang-format on
    }
    void commitRefuses() {
        QFETCH(QString, situation);
        QFETCH(int, status);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const std::filesystem::path path = dir.filePath("king3.sav").toStdString();
        const auto built = BuildSave(DefaultSave());
        WriteBytes(path, built);
        SaveSession session{path, LoadStage::kComplete, {}, SaveFile::Read(path)->stamp()};
        SavePatch patch;
        // In the "outside" row the i16 starts at the last byte and so needs one byte past the end;
        // every other row patches offset 10, well inside the file.
        patch.PutI16(situation == "outside" ? int(built.size()) - 1 : 10, 7);

        if (situation == "missing") std::filesystem::remove(path);
        if (situation == "folder") {
            std::filesystem::remove(path);
            std::filesystem::create_directory(path);
        }
        if (situation == "incomplete") session.stage = LoadStage::kConsorts;
        if (situation == "unloaded") session.stamp.reset();
        if (situation == "changed") WriteBytes(path, BuildSave(DefaultSave(4, 3)));
        // One flipped bit keeps the size, so only a comparison of the content can catch this
        // change.
        if (situation == "samesize") {
            auto bytes = built;
            bytes[300] ^= 1;
            WriteBytes(path, bytes);
        }
        // The bytes are captured after the situation is set up, so the check afterwards shows the
        // refusal wrote nothing.
        const auto before =
            std::filesystem::is_regular_file(path) ? ReadBytes(path) : std::vector<std::uint8_t>{};

        CountingIo io;
        const CommitResult result = CommitPatch(session, LoadStage::kChildren, patch, io);
        QCOMPARE(int(result.status), status);
        // Every refused situation still costs exactly one read, including the ones refused for an
        // incomplete or missing load.
        QCOMPARE(io.reads, 1);
        QCOMPARE(QString::fromStdString(CommitMessage(result, path)), message);
        if (std::filesystem::is_regular_file(path)) QCOMPARE(ReadBytes(path), before);
        if (situation == "missing") QVERIFY(!std::filesystem::exists(path));
    }

    // Whether the window loads the slot again: any change since the load, also one that only the
    // hash of the whole file sees, and a file that appeared or vanished.
    void changedOnDisk_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("changed");
        // clang-format off
        QTest::newRow("untouched")                  << "none"      << false;
        QTest::newRow("rewritten as it was")        << "same"      << false;
        QTest::newRow("last byte, same time")       << "last"      << true;
        QTest::newRow("first byte, same time")      << "first"     << true;
        QTest::newRow("grown by a byte")            << "grown"     << true;
        QTest::newRow("vanished")                   << "vanished"  << true;
        QTest::newRow("a folder in its place")      << "folder"    << true;
        QTest::newRow("appeared after the load")    << "appeared"  << true;
        QTest::newRow("still missing")              << "missing"   << false;
        // clang-format on
    }
    void changedOnDisk() {
        QFETCH(QString, change);
        QFETCH(bool, changed);
        QTemporaryDir dir;
        const std::filesystem::path path = dir.filePath("king5.sav").toStdString();
        // Starting from this content, each change below alters one thing at a time: a byte at
        // either end, the size, or the file's presence.
        auto bytes = Counting(501);  // a size not a multiple of 8
        WriteBytes(path, bytes);
        // The original modification time is put back after each rewrite, so the size and the hash
        // are left as the only signs of a change.
        const auto modified = std::filesystem::last_write_time(path);
        if (change == "appeared" || change == "missing") std::filesystem::remove(path);
        // For "appeared" and "missing" the stamp is taken while the file is absent, so it records
        // its absence.
        SaveSession session{path, LoadStage::kComplete, {}, StampOnDisk(path)};

        if (change == "last") bytes.back() ^= 1;
        if (change == "first") bytes.front() ^= 1;
        if (change == "grown") bytes.push_back(0);
        if (change == "same" || change == "last" || change == "first" || change == "grown" ||
            change == "appeared") {
            WriteBytes(path, bytes);
            std::filesystem::last_write_time(path, modified);
        }
        if (change == "vanished" || change == "folder") std::filesystem::remove(path);
        if (change == "folder") std::filesystem::create_directory(path);
        // A missing path or a folder reads as nothing, which matches a stamp of absence ("still
        // missing") but not a stamp of a real file ("vanished", "folder").
        QCOMPARE(!session.Describes(SaveFile::Read(path)), changed);
    }

    void failedWriteLeavesTheFileAsItWas_data() {
        QTest::addColumn<FailingIo::Step>("step");
        QTest::addColumn<int>("error");  // the failing step's errno; 0 for its usual one
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        // Only a failure to create the temporary file has its own status; the other failing steps
        // share this one and differ by the errno in their message.
        const int failed = int(CommitStatus::kWriteFailed);
        // clang-format off
        QTest::newRow("no temporary file")     << FailingIo::Step::kCreate << 0      << int(CommitStatus::kFolderNotWritable) << "存档所在的文件夹不可写，未作修改";
        QTest::newRow("disk full")             << FailingIo::Step::kWrite  << 0      << failed << "无法写入 king2.sav：磁盘已满";
        QTest::newRow("write not permitted")   << FailingIo::Step::kWrite  << EPERM  << failed << "无法写入 king2.sav：权限不够";
        QTest::newRow("read-only file system") << FailingIo::Step::kWrite  << EROFS  << failed << "无法写入 king2.sav：只读文件系统";
        QTest::newRow("flush fails")           << FailingIo::Step::kFlush  << 0      << failed << "无法写入 king2.sav：读写错误";
        QTest::newRow("rename fails")          << FailingIo::Step::kRename << 0      << failed << "无法写入 king2.sav：错误码 18";
        // clang-format on
    }
    // Whichever step fails, the save keeps its original bytes, no temporary file stays, and the
    // session's stamp is unchanged, so a later commit is still guarded against the same file.
    void failedWriteLeavesTheFileAsItWas() {
        QFETCH(FailingIo::Step, step);
        QFETCH(int, error);
        QFETCH(int, status);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const std::filesystem::path path = dir.filePath("king2.sav").toStdString();
        const auto original = BuildSave(DefaultSave());
        WriteBytes(path, original);
        SaveSession session{path, LoadStage::kComplete, {}, SaveFile::Read(path)->stamp()};
        const auto stampBefore = session.stamp;
        SavePatch patch;
        patch.PutI32(20, 123456);

        FailingIo io(step, error);
        const CommitResult result = CommitPatch(session, LoadStage::kHead, patch, io);
        QCOMPARE(int(result.status), status);
        QCOMPARE(QString::fromStdString(CommitMessage(result, path)), message);
        QCOMPARE(ReadBytes(path), original);
        QCOMPARE(FilesIn(dir.path()), 1);
        QCOMPARE(session.stamp, stampBefore);
    }
};

// The tests need no QApplication; the moc include that follows is required because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_APPLESS_MAIN(SaveFileTest)
#include "test_save_file.moc"
