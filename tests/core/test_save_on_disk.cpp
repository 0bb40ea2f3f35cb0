// Save files as players keep them, with real files in a temporary folder: links, other owners,
// read-only files and folders, hard links, folder names that are not UTF-8, files that cannot be
// saves (huge, sparse, a folder, a pipe, unreadable), the game saving at the worst moment, and the
// temporary files a killed run left. After each: the file's bytes, mode, owner and link, what was
// backed up and left behind, and the message. Rows for a user without root's rights run as nobody.
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <stdexcept>

#include "core/backup.h"
#include "core/save_layout.h"
#include "core/save_session.h"
#include "tests/support/as_nobody.h"
#include "tests/support/byte_diff.h"
#include "tests/support/game_io.h"
#include "tests/support/save_builder.h"

using namespace velmora;
using namespace velmora::testing;
namespace fs = std::filesystem;

namespace {

constexpr uid_t kPlayer = 1000;                    // the user who runs the game in the owner rows
constexpr std::time_t kNow = 1714599005;           // 2024-05-01 21:30:05 UTC, the backups' clock
constexpr char kGbkFolder[] = "\xB4\xE6\xB5\xB5";  // 存档 in GBK: not UTF-8

// A built save told apart by `n` (its treasury cash), all of one size: 13 301 bytes, not a
// multiple of 8.
std::vector<std::uint8_t> BuiltSave(int n) {
    SaveContents contents = DefaultSave();
    contents.head.treasuryCash = 1000 * n + 7;
    return BuildSave(contents);
}

SavePatch SomePatch() {
    SavePatch patch;
    patch.PutI16(100, 999);
    patch.PutBytes(2000, "ab");
    return patch;
}

void Check(bool ok) {
    if (!ok) throw std::runtime_error("setting up the folder failed");
}

// A temporary folder removed by its bytes, whatever names it holds (QTemporaryDir cannot remove
// a name that is not UTF-8).
struct TemporaryRoot {
    QTemporaryDir dir;
    fs::path path = dir.path().toStdString();
    ~TemporaryRoot() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// The slot's file as a situation leaves it: `save` is the slot's path, `target` the file it names.
struct Slot {
    fs::path save;
    fs::path target;
    bool asNobody = false;
};

// Makes the game folder under `root` with king1.sav in the state `situation` names.
Slot Arrange(const QString& situation, const fs::path& root) {
    const fs::path game = root / (situation == "GBK folder name" ? kGbkFolder : "game");
    const fs::path synced = root / "synced";
    fs::create_directories(game);
    fs::create_directories(synced);
    Check(::chmod(root.c_str(), 0755) == 0);
    Slot slot{game / "king1.sav", game / "king1.sav"};
    slot.asNobody = situation.contains("nobody");
    std::vector<std::uint8_t> bytes = BuildSave(DefaultSave());
    if (situation == "exactly the largest save") bytes.resize(kMaxSaveSize, 0x5A);
    if (situation == "one byte over") bytes.resize(kMaxSaveSize + 1, 0x5A);
    const bool symlinked =
        situation == "linked" || situation == "relative link chain" || situation == "dangling link";
    if (symlinked) slot.target = synced / "reign.sav";
    WriteBytes(slot.target, bytes);

    if (situation == "linked") fs::create_symlink(slot.target, slot.save);
    if (situation == "relative link chain") {
        fs::create_symlink("../synced/reign.sav", game / "middle.sav");
        fs::create_symlink("middle.sav", slot.save);
    }
    if (situation == "dangling link") {
        fs::remove(slot.target);
        fs::create_symlink(slot.target, slot.save);
    }
    if (situation == "hard link") fs::create_hard_link(slot.save, game / "copy.sav");
    if (situation == "other owner") Check(::chown(slot.save.c_str(), kPlayer, kPlayer) == 0);
    if (situation == "other owner") Check(::chmod(slot.save.c_str(), 0640) == 0);
    if (situation == "private") Check(::chmod(slot.save.c_str(), 0600) == 0);
    if (situation == "read-only") Check(::chmod(slot.save.c_str(), 0444) == 0);
    if (situation.startsWith("nobody")) Check(::chmod(game.c_str(), 0777) == 0);
    if (situation == "nobody: owner not kept") {
        Check(::chown(slot.save.c_str(), kPlayer, kPlayer) == 0);
        Check(::chmod(slot.save.c_str(), 0666) == 0);
    }
    if (situation == "nobody: group not kept") {
        Check(::chown(slot.save.c_str(), kNobody, kPlayer) == 0);
        Check(::chmod(slot.save.c_str(), 0666) == 0);
    }
    if (situation == "nobody: not theirs to write") Check(::chmod(slot.save.c_str(), 0644) == 0);
    if (situation == "nobody: unreadable") Check(::chmod(slot.save.c_str(), 0600) == 0);
    if (situation == "nobody: folder not writable") {
        Check(::chmod(game.c_str(), 0755) == 0);
        Check(::chown(slot.save.c_str(), kNobody, kNobody) == 0);
    }
    if (situation == "nobody: own file") Check(::chown(slot.save.c_str(), kNobody, kNobody) == 0);
    if (situation.endsWith("sparse")) {
        const off_t size3 = off_t{3} << 30, size64 = off_t{64} << 30;
        Check(::truncate(slot.save.c_str(), situation.startsWith("3") ? size3 : size64) == 0);
    }
    if (situation == "folder") {
        fs::remove(slot.save);
        fs::create_directory(slot.save);
    }
    if (situation == "pipe") {
        fs::remove(slot.save);
        Check(::mkfifo(slot.save.c_str(), 0644) == 0);
    }
    if (situation == "missing") fs::remove(slot.save);
    return slot;
}

// The situations of both tables: what a read finds, and what "修改" then says.
struct Situation {
    const char* name;
    ReadFailure read;
    int readError;
    CommitStatus commit;
    const char* message;
};
constexpr Situation kSituations[] = {
    {"plain", ReadFailure::kNone, 0, CommitStatus::kWritten, ""},
    {"exactly the largest save", ReadFailure::kNone, 0, CommitStatus::kWritten, ""},
    {"linked", ReadFailure::kNone, 0, CommitStatus::kWritten, ""},
    {"relative link chain", ReadFailure::kNone, 0, CommitStatus::kWritten, ""},
    {"hard link", ReadFailure::kNone, 0, CommitStatus::kWritten, ""},
    {"GBK folder name", ReadFailure::kNone, 0, CommitStatus::kWritten, ""},
    {"other owner", ReadFailure::kNone, 0, CommitStatus::kWritten, ""},
    {"private", ReadFailure::kNone, 0, CommitStatus::kWritten, ""},
    {"nobody: own file", ReadFailure::kNone, 0, CommitStatus::kWritten, ""},
    {"read-only", ReadFailure::kNone, 0, CommitStatus::kReadOnly, "存档文件是只读的，未作修改"},
    {"nobody: not theirs to write", ReadFailure::kNone, 0, CommitStatus::kReadOnly,
     "存档文件是只读的，未作修改"},
    {"nobody: folder not writable", ReadFailure::kNone, 0, CommitStatus::kFolderNotWritable,
     "存档所在的文件夹不可写，未作修改"},
    {"nobody: owner not kept", ReadFailure::kNone, 0, CommitStatus::kOwnerNotKept,
     "无法保留存档文件的所有者，未作修改"},
    {"nobody: group not kept", ReadFailure::kNone, 0, CommitStatus::kOwnerNotKept,
     "无法保留存档文件的所有者，未作修改"},
    {"nobody: unreadable", ReadFailure::kUnreadable, EACCES, CommitStatus::kUnreadable,
     "无法读取 king1.sav：权限不够，未作修改"},
    {"one byte over", ReadFailure::kNotASave, 0, CommitStatus::kNotASave,
     "king1.sav 不是存档文件，未作修改"},
    {"3 GiB sparse", ReadFailure::kNotASave, 0, CommitStatus::kNotASave,
     "king1.sav 不是存档文件，未作修改"},
    {"64 GiB sparse", ReadFailure::kNotASave, 0, CommitStatus::kNotASave,
     "king1.sav 不是存档文件，未作修改"},
    {"folder", ReadFailure::kNotASave, 0, CommitStatus::kNotASave,
     "king1.sav 不是存档文件，未作修改"},
    {"pipe", ReadFailure::kNotASave, 0, CommitStatus::kNotASave,
     "king1.sav 不是存档文件，未作修改"},
    {"missing", ReadFailure::kMissing, ENOENT, CommitStatus::kMissingFile,
     "找不到存档文件 king1.sav，未作修改"},
    {"dangling link", ReadFailure::kMissing, ENOENT, CommitStatus::kMissingFile,
     "找不到存档文件 king1.sav，未作修改"},
};

// Runs `work` as root or, for a nobody row, as nobody.
template <typename Work>
auto RunFor(const Slot& slot, Work work) {
    return slot.asNobody ? AsNobody(work) : std::optional(work());
}

// Names in `folder` that look like the editor's temporary files.
QStringList TemporaryFilesIn(const fs::path& folder) {
    QStringList names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".velmora-") != std::string::npos) names << QString::fromStdString(name);
    }
    return names;
}

// The status of `path`, not following a link; all zero when there is nothing.
struct stat StatOf(const fs::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) st = {};
    return st;
}

void SetAge(const fs::path& path, int seconds) {
    const timespec when{std::time(nullptr) - seconds, 0};
    const timespec times[2] = {when, when};
    Check(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW) == 0);
}

// king1.sav in a new temporary folder, holding BuiltSave(5) (a size not a multiple of 8), and
// the session of its load.
struct LoadedSave {
    QTemporaryDir dir;
    fs::path folder = dir.path().toStdString();
    fs::path save = folder / "king1.sav";
    std::vector<std::uint8_t> original = BuiltSave(5);
    SaveSession session = Load();

    SaveSession Load() {
        WriteBytes(save, original);
        return {save, LoadStage::kComplete, {}, StampOnDisk(save)};
    }
};

// Writes `bytes` over the start of `path` as a game saving in place does, without truncating it.
void SaveInPlace(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT, 0644);
    Check(fd >= 0 && ::pwrite(fd, bytes.data(), bytes.size(), 0) == ssize_t(bytes.size()) &&
          ::close(fd) == 0);
}

// The files in `folder` whose names start with `prefix`.
std::vector<fs::path> FilesStartingWith(const fs::path& folder, const std::string& prefix) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
    }
    return found;
}

// Runs a write-back of SomePatch() to `save` in a child process that `io` ends (_exit) at the
// moment it chooses, as a killed editor; the parent waits for it.
void CommitKilled(const fs::path& save, GameIo& io) {
    const pid_t child = ::fork();
    if (child == 0) {
        SaveSession session{save, LoadStage::kComplete, {}, StampOnDisk(save)};
        CommitPatch(session, LoadStage::kHead, SomePatch(), io);
        ::_exit(1);  // not killed: the row is wrong
    }
    int status = 0;
    Check(child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
          WEXITSTATUS(status) == 0);
}

// A temporary file as a killed run leaves it, holding the editor's bytes and its mark.
fs::path LeftByKilledRun(const fs::path& save) {
    GameIo io;
    io.game = [](int) { ::_exit(0); };  // killed right before the exchange
    CommitKilled(save, io);
    const auto left = FilesStartingWith(save.parent_path(), save.filename().string() + ".velmora-");
    Check(left.size() == 1);
    return left[0];
}

// File access whose first reads fail as a read of a file being rewritten does (the file got
// shorter between its size and its bytes), or with another error.
class RewrittenIo : public FileIo {
  public:
    RewrittenIo(int failures, int error) : failures_(failures), error_(error) {}
    int reads = 0;

  protected:
    std::optional<SaveFile> ReadOnce(const fs::path& path, ReadError* why) override {
        if (++reads > failures_) return FileIo::ReadOnce(path, why);
        *why = {ReadFailure::kUnreadable, error_};
        return std::nullopt;
    }

  private:
    int failures_;
    int error_;
};

}  // namespace

Q_DECLARE_METATYPE(ReadFailure)
Q_DECLARE_METATYPE(CommitStatus)

class SaveOnDiskTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        ::setenv("TZ", "UTC", 1);
        ::tzset();
    }

    void readLoadsOnlyFilesThatCanBeSaves_data() {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<ReadFailure>("failure");
        QTest::addColumn<int>("error");
        for (const Situation& s : kSituations) {
            QTest::newRow(s.name) << QString(s.name) << s.read << s.readError;
        }
    }
    // The type and size are checked before any buffer is made: a mistaken read of the 64 GiB
    // file would end the test with an allocation failure, of the 3 GiB one return its zeros.
    void readLoadsOnlyFilesThatCanBeSaves() {
        if (::geteuid() != 0) QSKIP("needs root: other owners, and the rows run as nobody");
        QFETCH(QString, situation);
        QFETCH(ReadFailure, failure);
        QFETCH(int, error);
        const TemporaryRoot root;
        const Slot slot = Arrange(situation, root.path);
        struct Outcome {
            bool loaded;
            ReadError why;
            std::size_t size;
        };
        const auto outcome = RunFor(slot, [&slot] {
            ReadError why;
            const auto file = SaveFile::Read(slot.save, &why);
            return Outcome{file.has_value(), why, file ? file->bytes().size() : 0};
        });
        QVERIFY(outcome);
        QCOMPARE(outcome->why.failure, failure);
        QCOMPARE(outcome->why.error, error);
        QCOMPARE(outcome->loaded, failure == ReadFailure::kNone);
        if (outcome->loaded) QCOMPARE(outcome->size, ReadBytes(slot.target).size());
    }

    void commitOnFilesAsPlayersKeepThem_data() {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<CommitStatus>("status");
        QTest::addColumn<QString>("message");
        for (const Situation& s : kSituations) {
            QTest::newRow(s.name) << QString(s.name) << s.commit << QString(s.message);
        }
    }
    void commitOnFilesAsPlayersKeepThem() {
        if (::geteuid() != 0) QSKIP("needs root: other owners, and the rows run as nobody");
        QFETCH(QString, situation);
        QFETCH(CommitStatus, status);
        QFETCH(QString, message);
        const TemporaryRoot root;
        const Slot slot = Arrange(situation, root.path);
        const bool regular = fs::is_regular_file(slot.target);
        const bool small = regular && fs::file_size(slot.target) <= kMaxSaveSize + 1;
        const auto before = small ? ReadBytes(slot.target) : std::vector<std::uint8_t>{};
        const struct stat targetBefore = regular ? StatOf(slot.target) : StatOf(slot.save);
        const bool linked = fs::is_symlink(slot.save);
        const fs::path linkedTo = linked ? fs::read_symlink(slot.save) : fs::path();
        // The load, as the editor makes it: a file that cannot be a save gives no stamp.
        SaveSession session{slot.save, LoadStage::kComplete, {}, StampOnDisk(slot.save)};

        const auto result = RunFor(slot, [&session] {
            Backups backups(DefaultFileIo(), [] { return kNow; });
            SaveSession copy = session;
            return CommitPatch(copy, LoadStage::kHead, SomePatch(), DefaultFileIo(), &backups);
        });
        QVERIFY(result);
        QCOMPARE(result->status, status);
        QCOMPARE(QString::fromStdString(CommitMessage(*result, slot.save)), message);
        const bool written = status == CommitStatus::kWritten;

        // The file: exactly the patch written, or every byte as it was; its owner and mode kept.
        if (small) {
            const std::set<int> changed = written ? SomePatch().Offsets() : std::set<int>{};
            QCOMPARE(ChangedOffsets(before, ReadBytes(slot.target)), changed);
        }
        const struct stat targetAfter = regular ? StatOf(slot.target) : StatOf(slot.save);
        QCOMPARE(targetAfter.st_mode, targetBefore.st_mode);
        QCOMPARE(targetAfter.st_uid, targetBefore.st_uid);
        QCOMPARE(targetAfter.st_gid, targetBefore.st_gid);
        QCOMPARE(targetAfter.st_size, targetBefore.st_size);
        // A link stays the same link; the other name of a hard link keeps the old bytes.
        QCOMPARE(fs::is_symlink(slot.save), linked);
        if (linked) QCOMPARE(fs::read_symlink(slot.save), linkedTo);
        if (situation == "hard link")
            QCOMPARE(ReadBytes(slot.save.parent_path() / "copy.sav"), before);
        // Nothing left behind, beside the link or beside the file.
        QCOMPARE(TemporaryFilesIn(slot.save.parent_path()), QStringList{});
        QCOMPARE(TemporaryFilesIn(slot.target.parent_path()), QStringList{});

        // The backup lies beside the file itself and is its copy, never more readable; a refused
        // write backs nothing up.
        const fs::path backups = BackupFolder(slot.target);
        QCOMPARE(fs::exists(backups), written);
        if (linked) QVERIFY(!fs::exists(BackupFolder(slot.save)));
        if (!written) return;
        const fs::path backup = backups / (slot.target.stem().string() + "-20240501-213005.sav");
        QCOMPARE(ListBackups(slot.target), std::vector<fs::path>{backup});
        QCOMPARE(ReadBytes(backup), before);
        const struct stat copied = StatOf(backup);
        QCOMPARE(copied.st_mode, (targetBefore.st_mode & ~mode_t{0111}));
        QCOMPARE(copied.st_uid, targetBefore.st_uid);
        QCOMPARE(copied.st_gid, targetBefore.st_gid);
        // The backups folder the editor made belongs to the save's owner too.
        const struct stat folder = StatOf(backups);
        QCOMPARE(folder.st_uid, targetBefore.st_uid);
        QCOMPARE(folder.st_gid, targetBefore.st_gid);
    }

    // The game saves between the editor's check and its swap: its save is never lost, and the
    // write is refused as for any change since the load.
    void gameSavesAtTheWorstMoment_data() {
        QTest::addColumn<QString>("game");
        QTest::addColumn<bool>("exchange");
        QTest::addColumn<CommitStatus>("status");
        QTest::addColumn<int>("kept");  // the game's save that ends in king1.sav (0: the editor's)
        const auto changed = CommitStatus::kChangedOnDisk;
        // clang-format off
        QTest::newRow("nothing happens")                 << "none"          << true  << CommitStatus::kWritten << 0;
        QTest::newRow("rewrites in place")               << "in place"      << true  << changed << 1;
        QTest::newRow("rewrites in place, same size")    << "same size"     << true  << changed << 1;
        QTest::newRow("replaces by rename")              << "rename"        << true  << changed << 1;
        QTest::newRow("saves again before the swap back") << "twice"        << true  << changed << 2;
        QTest::newRow("deletes it")                      << "delete"        << true  << changed << -1;
        QTest::newRow("no exchange: nothing happens")    << "none"          << false << CommitStatus::kWritten << 0;
        QTest::newRow("no exchange: rewrites in place")  << "in place"      << false << changed << 1;
        // clang-format on
    }
    void gameSavesAtTheWorstMoment() {
        QFETCH(QString, game);
        QFETCH(bool, exchange);
        QFETCH(CommitStatus, status);
        QFETCH(int, kept);
        QTemporaryDir dir;
        const fs::path save = dir.filePath("king1.sav").toStdString();
        const auto original = BuildSave(DefaultSave());  // a size not a multiple of 8
        WriteBytes(save, original);
        const auto modified = fs::last_write_time(save);
        SaveSession session{save, LoadStage::kComplete, {}, StampOnDisk(save)};
        // The game's n-th save; "same size" differs from the loaded file in its last byte only.
        const auto gameSave = [&](int n) {
            if (game != "same size") return BuildSave(DefaultSave(n, n));
            auto bytes = original;
            bytes.back() ^= 0xFF;
            return bytes;
        };

        GameIo io;
        io.exchangeUnsupported = !exchange;
        io.game = [&](int call) {
            const bool rename = game == "rename" || game == "twice";
            if (call > (game == "twice" ? 2 : 1) || game == "none") return;
            if (game == "delete") fs::remove(save);
            if (game == "delete") return;
            const fs::path written = rename ? fs::path(save.string() + ".game") : save;
            WriteBytes(written, gameSave(call));  // in place: opened, truncated, written
            if (game == "same size") fs::last_write_time(save, modified);
            if (rename) fs::rename(written, save);
        };
        const auto stampBefore = session.stamp;
        const CommitResult result = CommitPatch(session, LoadStage::kHead, SomePatch(), io);
        QCOMPARE(result.status, status);
        if (kept < 0) {
            QVERIFY(!fs::exists(save));  // never created again
        } else if (kept == 0) {
            QCOMPARE(ChangedOffsets(original, ReadBytes(save)), SomePatch().Offsets());
            QCOMPARE(*session.stamp, *StampOnDisk(save));
        } else {
            QCOMPARE(ReadBytes(save), gameSave(kept));
            QCOMPARE(session.stamp, stampBefore);
        }
        QCOMPARE(TemporaryFilesIn(dir.path().toStdString()), QStringList{});
    }

    // The game saves between the editor's check and its swap, and the swap back fails: the game's
    // save is never left under a temporary name, where the sweep of leftovers would remove it. It
    // goes back in place by a rename, or else is kept beside the save and the write fails.
    void aFailedSwapBackKeepsTheGameSave_data() {
        QTest::addColumn<int>("gameSaves");  // by rename, right before exchanges 1 ... n
        QTest::addColumn<int>("failingExchange");
        QTest::addColumn<bool>("renameFails");
        QTest::addColumn<CommitStatus>("status");
        QTest::addColumn<int>("inPlace");    // the game's save in king1.sav (0: the editor's)
        QTest::addColumn<int>("keptAside");  // the game's save kept as king1.sav.game-XXXXXX, or 0
        const auto changed = CommitStatus::kChangedOnDisk;
        const auto failed = CommitStatus::kWriteFailed;
        // clang-format off
        QTest::newRow("renamed back")                 << 1 << 2 << false << changed << 1 << 0;
        QTest::newRow("kept aside")                   << 1 << 2 << true  << failed  << 0 << 1;
        QTest::newRow("saved twice, newest kept aside") << 2 << 3 << false << failed  << 1 << 2;
        // clang-format on
    }
    void aFailedSwapBackKeepsTheGameSave() {
        QFETCH(int, gameSaves);
        QFETCH(int, failingExchange);
        QFETCH(bool, renameFails);
        QFETCH(CommitStatus, status);
        QFETCH(int, inPlace);
        QFETCH(int, keptAside);
        LoadedSave loaded;
        const fs::path& folder = loaded.folder;
        const fs::path& save = loaded.save;
        const auto& original = loaded.original;
        SaveSession& session = loaded.session;
        const auto gameSave = [](int n) { return BuiltSave(40 + n); };

        GameIo io;
        io.failingExchange = failingExchange;
        io.renameFails = renameFails;
        io.game = [&](int call) {
            if (call > gameSaves) return;
            WriteBytes(save.string() + ".game", gameSave(call));
            fs::rename(save.string() + ".game", save);
        };
        QCOMPARE(CommitPatch(session, LoadStage::kHead, SomePatch(), io).status, status);
        if (inPlace == 0) {
            QCOMPARE(ChangedOffsets(original, ReadBytes(save)), SomePatch().Offsets());
        } else {
            QCOMPARE(ReadBytes(save), gameSave(inPlace));
        }
        QCOMPARE(TemporaryFilesIn(folder), QStringList{});
        std::vector<fs::path> kept;
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().filename().string().starts_with("king1.sav.game-")) {
                kept.push_back(entry.path());
            }
        }
        QCOMPARE(kept.size(), std::size_t(keptAside == 0 ? 0 : 1));
        if (keptAside == 0) return;
        QCOMPARE(ReadBytes(kept[0]), gameSave(keptAside));
        // A later write's sweep of leftovers leaves it, however old.
        fs::last_write_time(kept[0], fs::file_time_type::clock::now() - std::chrono::hours(1));
        SaveSession later{save, LoadStage::kComplete, {}, StampOnDisk(save)};
        QVERIFY(CommitPatch(later, LoadStage::kHead, SomePatch()).ok());
        QCOMPARE(ReadBytes(kept[0]), gameSave(keptAside));
    }

    // A read that meets the save while the game rewrites it is taken again once; other errors
    // are not.
    void aReadMeetingARewriteIsTakenAgain_data() {
        QTest::addColumn<int>("failures");
        QTest::addColumn<int>("error");
        QTest::addColumn<int>("reads");
        QTest::addColumn<QString>("message");
        // clang-format off
        QTest::newRow("rewritten once")  << 1 << EIO    << 2 << "";
        QTest::newRow("rewritten twice") << 2 << EIO    << 2 << "无法读取 king1.sav：读写错误，未作修改";
        QTest::newRow("not permitted")   << 1 << EACCES << 1 << "无法读取 king1.sav：权限不够，未作修改";
        // clang-format on
    }
    void aReadMeetingARewriteIsTakenAgain() {
        QFETCH(int, failures);
        QFETCH(int, error);
        QFETCH(int, reads);
        QFETCH(QString, message);
        LoadedSave loaded;
        const fs::path& save = loaded.save;
        const auto& original = loaded.original;
        SaveSession& session = loaded.session;
        RewrittenIo io(failures, error);
        const CommitResult result = CommitPatch(session, LoadStage::kHead, SomePatch(), io);
        QCOMPARE(QString::fromStdString(CommitMessage(result, save)), message);
        QCOMPARE(io.reads, reads);
        const std::set<int> changed = message.isEmpty() ? SomePatch().Offsets() : std::set<int>{};
        QCOMPARE(ChangedOffsets(original, ReadBytes(save)), changed);
    }

    // Temporary files of a killed run are removed before the next write beside the same save:
    // only the editor's own, for this save, older than a minute, still holding what it wrote.
    void removesOnlyItsOwnOldTemporaryFiles_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("age");
        QTest::addColumn<bool>("removed");
        // clang-format off
        QTest::newRow("left by a killed run")  << "king1.sav.velmora-Ab12Cd"  << "left"      << 120 << true;
        QTest::newRow("just over a minute")    << "king1.sav.velmora-zzzzzz"  << "left"      << 62  << true;
        QTest::newRow("another run's, now")    << "king1.sav.velmora-Ab12Cd"  << "left"      << 5   << false;
        QTest::newRow("written into since")    << "king1.sav.velmora-Ab12Cd"  << "rewritten" << 120 << false;
        QTest::newRow("not the editor's")      << "king1.sav.velmora-Ab12Cd"  << "file"      << 120 << false;
        QTest::newRow("five letters")          << "king1.sav.velmora-Ab12C"   << "left"      << 120 << false;
        QTest::newRow("seven letters")         << "king1.sav.velmora-Ab12Cde" << "left"      << 120 << false;
        QTest::newRow("not a letter")          << "king1.sav.velmora-Ab_2Cd"  << "left"      << 120 << false;
        QTest::newRow("another slot's")        << "king2.sav.velmora-Ab12Cd"  << "left"      << 120 << false;
        QTest::newRow("another program's")     << "king1.sav.tmp-Ab12Cd"      << "left"      << 120 << false;
        QTest::newRow("a folder")              << "king1.sav.velmora-Ab12Cd"  << "folder"    << 120 << false;
        QTest::newRow("a link")                << "king1.sav.velmora-Ab12Cd"  << "link"      << 120 << false;
        // clang-format on
    }
    void removesOnlyItsOwnOldTemporaryFiles() {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(int, age);
        QFETCH(bool, removed);
        QTemporaryDir dir;
        const fs::path save = dir.filePath("king1.sav").toStdString();
        const auto original = BuildSave(DefaultSave());
        WriteBytes(save, original);
        const fs::path other = dir.filePath(name).toStdString();
        if (kind == "left" || kind == "rewritten") fs::rename(LeftByKilledRun(save), other);
        if (kind == "rewritten") {
            auto bytes = ReadBytes(other);
            bytes[7] ^= 1;
            const int fd = ::open(other.c_str(), O_WRONLY);
            Check(fd >= 0 && ::pwrite(fd, bytes.data() + 7, 1, 7) == 1 && ::close(fd) == 0);
        }
        if (kind == "file") WriteBytes(other, {1, 2, 3});
        if (kind == "folder") fs::create_directory(other);
        if (kind == "link") fs::create_symlink(save, other);
        SetAge(other, age);
        SaveSession session{save, LoadStage::kComplete, {}, StampOnDisk(save)};

        QVERIFY(CommitPatch(session, LoadStage::kHead, SomePatch()).ok());
        QCOMPARE(fs::exists(fs::symlink_status(other)), !removed);
        QCOMPARE(ChangedOffsets(original, ReadBytes(save)), SomePatch().Offsets());
        const bool looksOwn = name.contains(".velmora-");
        QCOMPARE(TemporaryFilesIn(dir.path().toStdString()),
                 removed || !looksOwn ? QStringList{} : QStringList{name});
    }

    // The editor killed at each moment of a write while the game saves: whatever it leaves under
    // a temporary name that holds a save of the game survives the next write's sweep.
    void aKilledRunLeavesNoGameSaveToSweep_data() {
        QTest::addColumn<QString>("game");     // what the game did before the editor was killed
        QTest::addColumn<int>("killedAfter");  // killed right after this exchange
        QTest::addColumn<QString>(
            "left");  // what the temporary file holds: "editor's", "loaded", "game's"
        QTest::addColumn<bool>("swept");
        // clang-format off
        QTest::newRow("after the exchange")                  << "none"            << 1 << "loaded"   << false;
        QTest::newRow("game saved by rename before it")      << "rename"          << 1 << "game's"   << false;
        QTest::newRow("game saved in place before it")       << "in place"        << 1 << "game's"   << false;
        QTest::newRow("editor's last write swapped out")     << "editor's"        << 1 << "editor's" << true;
        QTest::newRow("game wrote into the editor's last")   << "into editor's"   << 1 << "game's"   << false;
        QTest::newRow("after the swap back")                 << "rename"          << 2 << "editor's" << true;
        QTest::newRow("game saved into it before the swap back") << "into new"    << 2 << "game's"   << false;
        // clang-format on
    }
    void aKilledRunLeavesNoGameSaveToSweep() {
        QFETCH(QString, game);
        QFETCH(int, killedAfter);
        QFETCH(QString, left);
        QFETCH(bool, swept);
        LoadedSave slot;
        const fs::path& folder = slot.folder;
        const fs::path& save = slot.save;
        auto loaded = slot.original;
        if (game == "editor's" || game == "into editor's") {
            SaveSession first{save, LoadStage::kComplete, {}, StampOnDisk(save)};
            QVERIFY(CommitPatch(first, LoadStage::kHead, SomePatch()).ok());
            loaded = ReadBytes(save);
        }
        const auto gameSave = BuiltSave(77);

        GameIo io;
        io.game = [&](int call) {
            if (call != 1) return;
            if (game == "rename") {
                WriteBytes(save.string() + ".game", gameSave);
                fs::rename(save.string() + ".game", save);
            }
            if (game == "in place" || game == "into editor's") SaveInPlace(save, gameSave);
        };
        io.afterExchange = [&](int call) {
            if (call == 1 && game == "into new") SaveInPlace(save, gameSave);
            if (call == killedAfter) ::_exit(0);
        };
        // "into new": the first exchange finds the loaded file, so the swap back is forced by
        // the game's save into the editor's file, seen as a change of the loaded one.
        if (game == "into new") {
            io.game = [&](int call) {
                if (call == 1) SaveInPlace(save, gameSave);
            };
        }
        CommitKilled(save, io);

        const auto leftovers = FilesStartingWith(folder, "king1.sav.velmora-");
        QCOMPARE(leftovers.size(), std::size_t(1));
        const fs::path leftover = leftovers[0];
        auto editors = loaded;
        SomePatch().ApplyTo(editors);
        if (left == "editor's") QCOMPARE(ReadBytes(leftover), editors);
        if (left == "loaded") QCOMPARE(ReadBytes(leftover), loaded);
        if (left == "game's") QCOMPARE(ReadBytes(leftover), gameSave);
        const auto kept = ReadBytes(leftover);

        SetAge(leftover, 120);
        SaveSession next{save, LoadStage::kComplete, {}, StampOnDisk(save)};
        QVERIFY(CommitPatch(next, LoadStage::kHead, SomePatch()).ok());
        QCOMPARE(!fs::exists(leftover), swept);
        if (!swept) QCOMPARE(ReadBytes(leftover), kept);
    }

    // The game saves into the editor's new file right after the exchange, or again after the
    // swap back: the newest save of the game stays the save, and nothing is left behind.
    void theSwapBackKeepsWhatTheGameWrote_data() {
        QTest::addColumn<QString>("before");  // the game's save before the exchange
        QTest::addColumn<QString>("after");   // its next save, right after the exchange
        QTest::addColumn<int>("afterCall");   // ... after this exchange
        QTest::addColumn<CommitStatus>("status");
        QTest::addColumn<int>("kept");  // the game's save that ends in king1.sav (0: the editor's)
        const auto changed = CommitStatus::kChangedOnDisk;
        // clang-format off
        QTest::newRow("in place, then into the editor's file") << "in place" << "in place" << 1 << changed << 2;
        QTest::newRow("in place, then by rename")              << "in place" << "rename"   << 1 << changed << 2;
        QTest::newRow("by rename, then into the editor's file") << "rename"  << "in place" << 1 << changed << 2;
        QTest::newRow("into the editor's file only")           << "none"     << "in place" << 1 << CommitStatus::kWritten << 2;
        QTest::newRow("by rename, then in place after the swap back") << "rename" << "in place" << 2 << changed << 2;
        // clang-format on
    }
    void theSwapBackKeepsWhatTheGameWrote() {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(int, afterCall);
        QFETCH(CommitStatus, status);
        QFETCH(int, kept);
        LoadedSave loaded;
        const fs::path& folder = loaded.folder;
        const fs::path& save = loaded.save;
        const auto& original = loaded.original;
        SaveSession& session = loaded.session;
        const auto gameSave = [](int n) { return BuiltSave(40 + n); };
        const auto saveBy = [&](const QString& how, int n) {
            if (how == "none") return;
            const fs::path written = how == "rename" ? fs::path(save.string() + ".game") : save;
            SaveInPlace(written, gameSave(n));
            if (how == "rename") fs::rename(written, save);
        };

        GameIo io;
        io.game = [&](int call) {
            if (call == 1) saveBy(before, 1);
        };
        io.afterExchange = [&](int call) {
            if (call == afterCall) saveBy(after, 2);
        };
        QCOMPARE(CommitPatch(session, LoadStage::kHead, SomePatch(), io).status, status);
        if (kept == 0) {
            QCOMPARE(ChangedOffsets(original, ReadBytes(save)), SomePatch().Offsets());
        } else {
            QCOMPARE(ReadBytes(save), gameSave(kept));
        }
        QCOMPARE(TemporaryFilesIn(folder), QStringList{});
        QCOMPARE(FilesStartingWith(folder, "king1.sav.game-"), std::vector<fs::path>{});
    }

    // Another process (the game) holds the save open: after 200 ms the write gives up and says
    // so, with the save as it was and nothing left beside it, whether the file system exchanges
    // or the save is patched in place.
    void aSaveHeldOpenIsNotWritten_data() {
        QTest::addColumn<bool>("exchange");
        QTest::newRow("exchange") << true;
        QTest::newRow("in place") << false;
    }
    void aSaveHeldOpenIsNotWritten() {
        QFETCH(bool, exchange);
        LoadedSave loaded;
        const fs::path& folder = loaded.folder;
        const fs::path& save = loaded.save;
        const auto& original = loaded.original;
        SaveSession& session = loaded.session;
        QProcess holder;  // its standard input is the save, open until it ends
        holder.setStandardInputFile(QString::fromStdString(save.string()));
        holder.start("sleep", {"30"});
        QVERIFY(holder.waitForStarted());

        GameIo io;
        io.exchangeUnsupported = !exchange;
        const CommitResult result = CommitPatch(session, LoadStage::kHead, SomePatch(), io);
        holder.kill();
        holder.waitForFinished();
        QCOMPARE(result.status, CommitStatus::kGameBusy);
        QCOMPARE(QString::fromStdString(CommitMessage(result, save)),
                 QString("游戏正在使用存档，请稍后再试，未作修改"));
        QCOMPARE(ReadBytes(save), original);
        QCOMPARE(TemporaryFilesIn(folder), QStringList{});
        QCOMPARE(FilesStartingWith(folder, "king1.sav.game-"), std::vector<fs::path>{});
        // Once the game lets go, the same write goes through.
        QVERIFY(CommitPatch(session, LoadStage::kHead, SomePatch(), io).ok());
        QCOMPARE(ChangedOffsets(original, ReadBytes(save)), SomePatch().Offsets());
    }

    // Where the save is patched in place, the game replaces it by a rename right before the
    // changed bytes are written, or writes into it there where no lease holds it off: its save
    // is never overwritten by the editor's bytes unnoticed.
    void aPatchInPlaceChecksAgainAfter_data() {
        QTest::addColumn<QString>("game");
        QTest::addColumn<bool>("leases");
        QTest::addColumn<CommitStatus>("status");
        const auto changed = CommitStatus::kChangedOnDisk;
        // clang-format off
        QTest::newRow("nothing happens")              << "none"     << true  << CommitStatus::kWritten;
        QTest::newRow("replaces it by rename")        << "rename"   << true  << changed;
        QTest::newRow("no lease: replaces it")        << "rename"   << false << changed;
        QTest::newRow("no lease: rewrites in place")  << "in place" << false << changed;
        // clang-format on
    }
    void aPatchInPlaceChecksAgainAfter() {
        QFETCH(QString, game);
        QFETCH(bool, leases);
        QFETCH(CommitStatus, status);
        LoadedSave loaded;
        const fs::path& folder = loaded.folder;
        const fs::path& save = loaded.save;
        const auto& original = loaded.original;
        SaveSession& session = loaded.session;
        const auto gameSave = BuiltSave(41);

        GameIo io;
        io.exchangeUnsupported = true;
        io.noLeases = !leases;
        io.beforePatch = [&] {
            if (game == "rename") {
                WriteBytes(save.string() + ".game", gameSave);
                fs::rename(save.string() + ".game", save);
            }
            if (game == "in place") WriteBytes(save, gameSave);
        };
        const auto stampBefore = session.stamp;
        QCOMPARE(CommitPatch(session, LoadStage::kHead, SomePatch(), io).status, status);
        if (status == CommitStatus::kWritten) {
            QCOMPARE(ChangedOffsets(original, ReadBytes(save)), SomePatch().Offsets());
            QCOMPARE(*session.stamp, *StampOnDisk(save));
        } else {
            QCOMPARE(session.stamp, stampBefore);
        }
        // A file put in the save's place is never touched.
        if (game == "rename") QCOMPARE(ReadBytes(save), gameSave);
        QCOMPARE(TemporaryFilesIn(folder), QStringList{});
    }
};

QTEST_APPLESS_MAIN(SaveOnDiskTest)
#include "test_save_on_disk.moc"
