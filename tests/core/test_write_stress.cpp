// A stand-in game saves every few milliseconds, by rename or in place, while the editor writes in
// a loop through CommitPatch, on the file systems a Windows game's folder sits on: the local disk,
// and NTFS, exFAT and FAT through ntfs-3g, exfat-fuse and fusefat on images the test makes and
// mounts (as root; each skipped with the reason where it cannot be mounted). Each save of the game
// carries its number. A save of the game is lost when, the next time the editor is idle after it,
// the save holds another number (neither it nor an editor write made on it); a write reported
// done is missing when the save right after it holds neither it nor a newer save of the game.
// Prints the table the README shows; VELMORA_STRESS_SECONDS sets the time of each row (3 s).
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/vfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <thread>

#include "core/save_session.h"
#include "tests/support/save_builder.h"

using namespace velmora;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr std::size_t kSaveSize = 20000;  // about a real save's size
constexpr int kEditorField = 100;  // the editor's counter, in bytes of the head no field names
constexpr int kGameField = 200;    // the game's number (8 bytes), in more of them
constexpr auto kGamePause = std::chrono::milliseconds(5);

// What the two processes share, in memory mapped by both.
struct Shared {
    std::atomic<bool> stop{false};
    std::atomic<std::uint64_t> editorWrites{0};  // odd while the editor writes
    std::atomic<std::uint64_t> lastSave{0};      // the number of the game's last save
    std::atomic<int> lost{0};
    std::atomic<int> unverified{0};  // saves the game could not look at with the editor idle
    std::atomic<int> failedSaves{0};
};
static_assert(std::atomic<std::uint64_t>::is_always_lock_free);

std::uint64_t NumberIn(std::span<const std::uint8_t> bytes) {
    std::uint64_t number = 0;
    std::memcpy(&number, bytes.data() + kGameField, sizeof number);
    return number;
}

// The game's save before its first: a built save of kSaveSize bytes, its number 0.
std::vector<std::uint8_t> FirstSave() {
    std::vector<std::uint8_t> bytes = testing::BuildSave(testing::DefaultSave());
    bytes.resize(kSaveSize, 0x5A);
    std::fill_n(bytes.begin() + kGameField, sizeof(std::uint64_t), 0);
    return bytes;
}

// The number of the game's save in `save`, once the editor is idle; nullopt when it never is.
std::optional<std::uint64_t> NumberWhileEditorIdle(const fs::path& save, const Shared& shared) {
    for (const auto until = Clock::now() + std::chrono::seconds(2); Clock::now() < until;) {
        const std::uint64_t before = shared.editorWrites;
        std::uint8_t head[kGameField + sizeof(std::uint64_t)];
        const int fd = before % 2 ? -1 : ::open(save.c_str(), O_RDONLY | O_CLOEXEC);
        const bool read = fd >= 0 && ::pread(fd, head, sizeof head, 0) == sizeof head;
        if (fd >= 0) ::close(fd);
        if (read && shared.editorWrites == before) return NumberIn(head);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return std::nullopt;
}

// The stand-in game: saves n = 1, 2, ... until told to stop; after each, once the editor is idle,
// looks whether the save still holds it.
[[noreturn]] void Game(const fs::path& save, bool inPlace, Shared& shared) {
    std::vector<std::uint8_t> bytes = FirstSave();
    const fs::path staging = save.parent_path() / "king1.tmp";
    for (std::uint64_t n = 1; !shared.stop; ++n) {
        std::memcpy(bytes.data() + kGameField, &n, sizeof n);
        const fs::path written = inPlace ? save : staging;
        const int fd = ::open(written.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        bool saved = fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == ssize_t(kSaveSize);
        if (fd >= 0) saved = ::close(fd) == 0 && saved;
        if (saved && !inPlace) saved = ::rename(staging.c_str(), save.c_str()) == 0;
        if (!saved) {
            ++shared.failedSaves;
            continue;
        }
        shared.lastSave = n;
        std::this_thread::sleep_for(kGamePause);
        const auto found = NumberWhileEditorIdle(save, shared);
        if (!found) ++shared.unverified;
        if (found && *found != n) ++shared.lost;
    }
    ::_exit(0);
}

struct Tally {
    int done = 0, missing = 0, changed = 0, busy = 0, other = 0, failed = 0;
};

// The editor: loads the save and writes its counter, again and again, until `until`.
Tally Editor(const fs::path& save, Shared& shared, Clock::time_point until) {
    Tally tally;
    for (std::uint32_t counter = 1; Clock::now() < until; ++counter) {
        const auto file = SaveFile::Read(save);
        if (!file || file->bytes().size() != kSaveSize) {
            ++tally.other;  // the game was replacing it
            continue;
        }
        const std::uint64_t base = NumberIn(file->bytes());
        SaveSession session{save, LoadStage::kComplete, {}, file->stamp()};
        SavePatch patch;
        patch.PutI32(kEditorField, static_cast<std::int32_t>(counter));
        ++shared.editorWrites;
        const CommitResult result = CommitPatch(session, LoadStage::kHead, patch);
        if (result.ok()) {
            ++tally.done;
            // On disk: the editor's write, or a newer save of the game.
            // (ntfs-3g's rename of the game's file removes the name first, for a moment; a game
            // saving in place leaves it short while it writes.)
            std::optional<SaveFile> now;
            for (const auto by = Clock::now() + std::chrono::seconds(1); !now && Clock::now() < by;
                 std::this_thread::sleep_for(std::chrono::milliseconds(1))) {
                now = SaveFile::Read(save);
                if (now && now->bytes().size() != kSaveSize) now.reset();
            }
            const bool there = now && (NumberIn(now->bytes()) > base ||
                                       now->I32(kEditorField) == std::int32_t(counter));
            if (!there) {
                ++tally.missing;
                qWarning("write %u on save %llu missing: the save holds %s", counter,
                         static_cast<unsigned long long>(base),
                         now ? qPrintable(QString("save %1, editor's %2")
                                              .arg(NumberIn(now->bytes()))
                                              .arg(*now->I32(kEditorField)))
                             : "nothing readable");
            }
        } else if (result.status == CommitStatus::kChangedOnDisk) {
            ++tally.changed;
        } else if (result.status == CommitStatus::kGameBusy) {
            ++tally.busy;
        } else if (result.status == CommitStatus::kMissingFile ||
                   result.status == CommitStatus::kUnreadable) {
            ++tally.other;  // read while the game was replacing it
        } else {
            ++tally.failed;
            qWarning("write failed: %s", CommitMessage(result, save).c_str());
        }
        ++shared.editorWrites;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return tally;
}

// Should a FUSE driver hang, whoever waits on it cannot even be killed: past its time, a row
// aborts the connection of its mount (through the fusectl file system), and every call waiting on
// it fails.
class Watchdog {
  public:
    Watchdog(const fs::path& folder, Clock::time_point deadline) {
        struct stat st {};
        if (::stat(folder.c_str(), &st) != 0) return;
        const unsigned connection = (major(st.st_dev) << 20) | minor(st.st_dev);
        const fs::path abort = "/sys/fs/fuse/connections/" + std::to_string(connection) + "/abort";
        thread_ = std::thread([this, abort, deadline] {
            std::unique_lock lock(mutex_);
            if (done_.wait_until(lock, deadline, [this] { return finished_; })) return;
            qWarning("the file system hangs: its connection is aborted");
            fired_ = true;
            std::ofstream(abort) << "1";
        });
    }
    bool Fired() const { return fired_; }
    ~Watchdog() {
        {
            std::lock_guard lock(mutex_);
            finished_ = true;
        }
        done_.notify_all();
        if (thread_.joinable()) thread_.join();
    }

  private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    std::atomic<bool> fired_ = false;
    std::thread thread_;
};

bool Run(const QString& program, const QStringList& arguments, QString* output = nullptr) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    const bool ran = process.waitForFinished(60000) &&
                     process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (output) *output = QString::fromLocal8Bit(process.readAll()).trimmed();
    return ran;
}

QString Tool(const QString& name) {
    return QStandardPaths::findExecutable(name, {"/usr/sbin", "/sbin", "/usr/bin", "/bin"});
}

// Why a row cannot use a file system whose driver a watchdog ended.
constexpr char kAborted[] = "the driver hung and its connection was aborted";

// A file system mounted for the test, or why it could not be.
struct Mount {
    QString folder;
    QString skipped;
    QString loopDevice;
    QString image = {};    // the image its driver serves
    bool aborted = false;  // its driver hung and its connection was aborted: no row can use it
};

// Kills the driver of `mount`, found by the image or loop device it serves: a driver whose
// connection was aborted keeps running (fusefat spinning on the processor) after its mount is
// gone, and it runs apart from the test.
void EndDriverOf(const Mount& mount) {
    const QString served = mount.loopDevice.isEmpty() ? mount.image : mount.loopDevice;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        std::ifstream cmdline(entry.path() / "cmdline");
        const std::string words{std::istreambuf_iterator<char>(cmdline), {}};
        if (words.find(served.toStdString() + '\0') == std::string::npos) continue;
        const pid_t pid = static_cast<pid_t>(std::atoi(entry.path().filename().c_str()));
        if (pid > 0) ::kill(pid, SIGKILL);
    }
}

QString FileSystemName(const QString& folder) {
    struct statfs st {};
    if (::statfs(folder.toLocal8Bit().constData(), &st) != 0) return "?";
    switch (st.f_type) {
        case 0xEF53:
            return "ext4";
        case 0x01021994:
            return "tmpfs";
        case 0x58465342:
            return "xfs";
        case 0x9123683E:
            return "btrfs";
        default:
            return QString::number(st.f_type, 16);
    }
}

}  // namespace

class WriteStressTest : public QObject {
    Q_OBJECT

    QTemporaryDir root_;
    std::map<QString, Mount> mounts_;

    // Makes an image of `size` MiB with `make`, and mounts it with `mount` (%1 the image or its
    // loop device, %2 the folder).
    Mount MountImage(const QString& name, const QStringList& make, const QStringList& mount,
                     bool loop) {
        Mount result;
        if (::geteuid() != 0) return {{}, "needs root to mount", {}};
        if (::access("/dev/fuse", R_OK | W_OK) != 0) return {{}, "no /dev/fuse", {}};
        for (const QString& tool : {make[0], mount[0]}) {
            if (Tool(tool).isEmpty()) return {{}, tool + " is not installed", {}};
        }
        const QString image = root_.filePath(name + ".img");
        result.image = image;
        result.folder = root_.filePath(name);
        fs::create_directories(result.folder.toStdString());
        QFile file(image);
        if (!file.open(QIODevice::WriteOnly) || !file.resize(64 << 20)) {
            return {{}, "no room for the image", {}};
        }
        file.close();
        QString output;
        QStringList makeArguments = make.mid(1);
        makeArguments << image;
        if (!Run(Tool(make[0]), makeArguments, &output)) return {{}, make[0] + ": " + output, {}};
        QString device = image;
        if (loop) {
            if (!Run(Tool("losetup"), {"-f", "--show", image}, &device)) {
                return {{}, "no loop device: " + device, {}};
            }
            result.loopDevice = device;
        }
        QStringList mountArguments;
        for (const QString& argument : mount.mid(1)) {
            mountArguments << QString(argument).replace("%1", device).replace("%2", result.folder);
        }
        if (!Run(Tool(mount[0]), mountArguments, &output)) {
            if (loop) Run(Tool("losetup"), {"-d", device});
            return {{}, mount[0] + ": " + output, {}};
        }
        return result;
    }

  private slots:
    void initTestCase() {
        QVERIFY(root_.isValid());
        mounts_["local disk"] = {root_.filePath("local"), {}, {}};
        fs::create_directories(root_.filePath("local").toStdString());
        mounts_["NTFS (ntfs-3g)"] =
            MountImage("ntfs", {"mkntfs", "-q", "-F", "-f"}, {"ntfs-3g", "%1", "%2"}, false);
        mounts_["exFAT (exfat-fuse)"] =
            MountImage("exfat", {"mkfs.exfat"}, {"mount.exfat-fuse", "%1", "%2"}, true);
        // fusefat serves one request at a time (-s): with threads it deadlocks under this load.
        mounts_["FAT (fusefat)"] =
            MountImage("fat", {"mkfs.fat"}, {"fusefat", "-s", "-o", "rw+", "%1", "%2"}, false);
        // The watchdog's way to end a hung mount.
        if (!fs::exists("/sys/fs/fuse/connections/")) return;
        if (fs::is_empty("/sys/fs/fuse/connections/")) {
            Run(Tool("mount"), {"-t", "fusectl", "none", "/sys/fs/fuse/connections"});
        }
        qInfo(
            "| File system | game saving | game saves | lost | editor writes done | missing | "
            "refused: changed | refused: busy | the game's failed saves |");
        qInfo("|---|---|---|---|---|---|---|---|---|");
    }

    void cleanupTestCase() {
        for (const auto& [name, mount] : mounts_) {
            if (name == "local disk" || !mount.skipped.isEmpty()) continue;
            Run(Tool("umount"),
                mount.aborted ? QStringList{"-l", mount.folder} : QStringList{mount.folder});
            if (mount.aborted) EndDriverOf(mount);
            if (!mount.loopDevice.isEmpty()) Run(Tool("losetup"), {"-d", mount.loopDevice});
        }
    }

    void noGameSaveLost_data() {
        QTest::addColumn<QString>("fileSystem");
        QTest::addColumn<bool>("inPlace");
        for (const char* name :
             {"local disk", "NTFS (ntfs-3g)", "exFAT (exfat-fuse)", "FAT (fusefat)"}) {
            QTest::addRow("%s, by rename", name) << QString(name) << false;
            QTest::addRow("%s, in place", name) << QString(name) << true;
        }
    }
    void noGameSaveLost() {
        QFETCH(QString, fileSystem);
        QFETCH(bool, inPlace);
        const Mount& mount = mounts_.at(fileSystem);
        if (!mount.skipped.isEmpty()) QSKIP(qPrintable(fileSystem + ": " + mount.skipped));
        if (mount.aborted) QSKIP(qPrintable(fileSystem + ": " + kAborted));
        const fs::path folder =
            fs::path(mount.folder.toStdString()) / (inPlace ? "in-place" : "by-rename");
        fs::create_directories(folder);
        const fs::path save = folder / "king1.sav";
        // The game's own save in place, twice, with nobody else about: where it fails, this file
        // system cannot keep such a game's saves at all.
        testing::WriteBytes(save, FirstSave());
        for (int i = 0; inPlace && i < 2; ++i) {
            const int fd = ::open(save.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            const std::vector<std::uint8_t> start = FirstSave();
            const bool saved =
                fd >= 0 && ::write(fd, start.data(), kSaveSize) == ssize_t(kSaveSize);
            if (!(fd >= 0 && ::close(fd) == 0 && saved)) {
                QSKIP(qPrintable(fileSystem + ": the game's own save in place fails here (" +
                                 QString::fromLocal8Bit(std::strerror(errno)) + ")"));
            }
        }

        void* memory = ::mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE,
                              MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        QVERIFY(memory != MAP_FAILED);
        Shared& shared = *new (memory) Shared;
        const pid_t game = ::fork();
        if (game == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlives the test
            Game(save, inPlace, shared);
        }
        QVERIFY(game > 0);
        const double seconds = qEnvironmentVariableIsSet("VELMORA_STRESS_SECONDS")
                                   ? qEnvironmentVariable("VELMORA_STRESS_SECONDS").toDouble()
                                   : 3.0;
        const auto until =
            Clock::now() + std::chrono::milliseconds(static_cast<long>(seconds * 1000));
        int status = 0;
        Tally tally;
        bool hung = false;
        {
            const Watchdog watchdog(folder, until + std::chrono::seconds(60));
            tally = Editor(save, shared, until);
            shared.stop = true;
            QCOMPARE(::waitpid(game, &status, 0), game);
            hung = watchdog.Fired();
        }
        // fusefat hangs now and then under this load, even serving one request at a time: the
        // driver's deadlock says nothing of the editor, so that row is skipped with the reason.
        // Any other file system that hangs fails.
        if (hung && fileSystem == "FAT (fusefat)") {
            mounts_.at(fileSystem).aborted = true;
            QSKIP(qPrintable(fileSystem + ": " + kAborted));
        }
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);

        // The game's last save is the save now.
        const auto finalBytes = testing::ReadBytes(save);
        QCOMPARE(finalBytes.size(), kSaveSize);
        QCOMPARE(NumberIn(finalBytes), std::uint64_t(shared.lastSave));
        QStringList left;
        for (const auto& entry : fs::directory_iterator(folder)) {
            const QString name = QString::fromStdString(entry.path().filename().string());
            if (name != "king1.sav" && name != "king1.tmp" && !name.startsWith(".fuse_hidden")) {
                left << name;
            }
        }
        const QString shown = fileSystem == "local disk"
                                  ? "local disk (" + FileSystemName(mount.folder) + ")"
                                  : fileSystem;
        qInfo("| %s | %s | %llu | %d | %d | %d | %d | %d | %d |", qPrintable(shown),
              inPlace ? "in place" : "by rename", static_cast<unsigned long long>(shared.lastSave),
              int(shared.lost), tally.done, tally.missing, tally.changed, tally.busy,
              int(shared.failedSaves));
        // fusefat, which deadlocks with threads and fails a rewrite in place, loses a save of the
        // game now and then: a rename over a file another process holds open and has written
        // into makes the name give back the replaced file's bytes (scripts/fusefat-rename-repro.py
        // shows it without the editor). No order of the editor's calls avoids it, so its figure
        // is shown; the other rows must lose none.
        if (fileSystem == "FAT (fusefat)" && shared.lost > 0) {
            qWarning("fusefat lost %d saves of the game", int(shared.lost));
        } else {
            QCOMPARE(int(shared.lost), 0);
        }
        QCOMPARE(int(shared.unverified), 0);
        QCOMPARE(tally.missing, 0);
        QCOMPARE(tally.failed, 0);
        QCOMPARE(int(shared.failedSaves), 0);
        QVERIFY(tally.done > 0);
        QCOMPARE(left, QStringList{});
        ::munmap(memory, sizeof(Shared));
    }
};

QTEST_APPLESS_MAIN(WriteStressTest)
#include "test_write_stress.moc"
