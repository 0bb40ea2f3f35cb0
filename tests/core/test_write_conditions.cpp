// Writes under the conditions of players' disks, with real files: a file system without the atomic
// exchange, a FAT stick that stores no owners or permissions, a read-only mount, and a backup made
// by a user who may not give it the save's owner. Mounts need root and skip with the reason
// elsewhere.
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "core/backup.h"
#include "core/save_layout.h"
#include "core/save_session.h"
#include "tests/support/as_nobody.h"
#include "tests/support/byte_diff.h"
#include "tests/support/mounts.h"
#include "tests/support/save_builder.h"

using namespace velmora;
using namespace velmora::testing;
namespace fs = std::filesystem;

namespace {

constexpr std::time_t kNow = 1714599005;  // 2024-05-01 21:30:05 UTC, the backups' clock
constexpr char kBackupName[] = "king1-20240501-213005.sav";

SavePatch SomePatch() {
    SavePatch patch;
    patch.PutI16(AttributeOffset(0), 0x1234);  // every byte other than the built save's
    patch.PutI32(head::kTreasuryCash, -7654321);
    return patch;
}

// File access on a file system without the atomic exchange, which answers it with `error`.
class NoExchangeIo : public FileIo {
  public:
    explicit NoExchangeIo(int error) : error_(error) {}

  protected:
    bool Exchange(const fs::path&, const fs::path&) override {
        errno = error_;
        return false;
    }

  private:
    int error_;
};

// The names in `folder`, sorted.
QStringList FilesIn(const fs::path& folder) {
    QStringList names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names << QString::fromStdString(entry.path().filename().string());
    }
    names.sort();
    return names;
}

// An access ACL that lets user 1000 read the file besides its owner: the extended attribute's
// bytes (version 2; entries of tag, permissions and id, little-endian, in the order of their tags).
std::string ReadableByPlayerAcl() {
    std::string acl;
    const auto put = [&acl](unsigned value, int bytes) {
        for (int i = 0; i < bytes; ++i) acl += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    put(2, 4);
    const unsigned kUndefined = 0xFFFFFFFF;
    const unsigned entries[][3] = {
        {0x01, 6, kUndefined},  // owner: read, write
        {0x02, 4, 1000},        // user 1000: read
        {0x04, 4, kUndefined},  // owning group: read
        {0x10, 4, kUndefined},  // mask: read
        {0x20, 4, kUndefined},  // others: read
    };
    for (const auto& entry : entries) {
        put(entry[0], 2);
        put(entry[1], 2);
        put(entry[2], 4);
    }
    return acl;
}

constexpr char kAccessAcl[] = "system.posix_acl_access";
constexpr char kOrigin[] = "user.origin";

// The value of the extended attribute `name` of `path`, or "<none>".
std::string Attribute(const fs::path& path, const char* name) {
    char value[256];
    const ssize_t size = ::getxattr(path.c_str(), name, value, sizeof value);
    return size < 0 ? std::string("<none>") : std::string(value, static_cast<std::size_t>(size));
}

// Gives `path` the ACL and the user.* attribute; the reason when the file system refuses them.
std::string Decorate(const fs::path& path) {
    const std::string acl = ReadableByPlayerAcl();
    if (::setxattr(path.c_str(), kOrigin, "steam", 5, 0) != 0) {
        return "no user.* extended attributes on this file system";
    }
    if (::setxattr(path.c_str(), kAccessAcl, acl.data(), acl.size(), 0) != 0) {
        return "no access ACLs on this file system";
    }
    return {};
}

// Writes a built save at `save` and commits SomePatch to it with backups, as "修改" does.
CommitResult CommitToBuiltSave(const fs::path& save) {
    SaveSession session{save, LoadStage::kComplete, {}, StampOnDisk(save)};
    Backups backups(DefaultFileIo(), [] { return kNow; });
    return CommitPatch(session, LoadStage::kHead, SomePatch(), DefaultFileIo(), &backups);
}

}  // namespace

class WriteConditionsTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        ::setenv("TZ", "UTC", 1);
        ::tzset();
    }

    // Where the file system has no exchange (EINVAL, or ENOSYS through some FUSE layers) the
    // save is patched in place: the file holds the patch, nothing is left.
    void writtenWithoutTheExchange_data() {
        QTest::addColumn<int>("error");
        QTest::newRow("EINVAL") << EINVAL;
        QTest::newRow("ENOSYS") << ENOSYS;
    }
    void writtenWithoutTheExchange() {
        QFETCH(int, error);
        QTemporaryDir dir;
        const fs::path save = dir.filePath("king1.sav").toStdString();
        const auto original = BuildSave(DefaultSave());
        WriteBytes(save, original);
        SaveSession session{save, LoadStage::kComplete, {}, StampOnDisk(save)};
        NoExchangeIo io(error);
        QVERIFY(CommitPatch(session, LoadStage::kHead, SomePatch(), io).ok());
        QCOMPARE(ChangedOffsets(original, ReadBytes(save)), SomePatch().Offsets());
        QCOMPARE(FilesIn(dir.path().toStdString()), QStringList{"king1.sav"});
        QCOMPARE(*session.stamp, *StampOnDisk(save));
    }

    // A user who may not give a new file the save's owner keeps the backup to itself: mode 0600,
    // never the save's 0644, which would let every user read a copy it does not own.
    void backupByAnotherUserIsPrivate() {
        if (::geteuid() != 0) QSKIP("needs root: the save of another user, the backup as nobody");
        QTemporaryDir dir;
        const fs::path game = dir.path().toStdString();
        QCOMPARE(::chmod(game.c_str(), 0777), 0);
        const fs::path save = game / "king1.sav";
        const auto original = BuildSave(DefaultSave());
        WriteBytes(save, original);
        QCOMPARE(::chown(save.c_str(), 1000, 1000), 0);
        QCOMPARE(::chmod(save.c_str(), 0644), 0);
        const std::string undecorated = Decorate(save);  // an ACL would open the copy to others

        const auto made = AsNobody([&save, &original] {
            Backups backups(DefaultFileIo(), [] { return kNow; });
            return !backups.BeforeWrite(save, original).has_value();
        });
        QVERIFY(made && *made);
        const fs::path backup = BackupFolder(save) / kBackupName;
        QCOMPARE(ReadBytes(backup), original);
        struct stat st {};
        QCOMPARE(::stat(backup.c_str(), &st), 0);
        QCOMPARE(st.st_mode & 07777, mode_t{0600});
        QCOMPARE(st.st_uid, kNobody);
        if (!undecorated.empty()) QSKIP(undecorated.c_str());
        QCOMPARE(Attribute(backup, kAccessAcl), std::string("<none>"));
        QCOMPARE(Attribute(backup, kOrigin), std::string("steam"));
    }

    // The save's access ACL and the player's user.* attribute stay on the file a write puts in its
    // place, and are on its backup.
    void aclAndAttributesKept() {
        QTemporaryDir dir;
        const fs::path save = dir.filePath("king1.sav").toStdString();
        const auto original = BuildSave(DefaultSave());
        WriteBytes(save, original);
        QCOMPARE(::chmod(save.c_str(), 0640), 0);
        if (const std::string refused = Decorate(save); !refused.empty()) QSKIP(refused.c_str());
        const std::string acl = Attribute(save, kAccessAcl);
        struct stat before {};
        QCOMPARE(::stat(save.c_str(), &before), 0);

        QVERIFY(CommitToBuiltSave(save).ok());
        struct stat after {};
        QCOMPARE(::stat(save.c_str(), &after), 0);
        QVERIFY(after.st_ino != before.st_ino);  // a new file took the save's place
        QCOMPARE(after.st_mode, before.st_mode);
        const fs::path backup = BackupFolder(save) / kBackupName;
        QCOMPARE(ReadBytes(backup), original);
        for (const fs::path& file : {save, backup}) {
            QCOMPARE(Attribute(file, kAccessAcl), acl);
            QCOMPARE(Attribute(file, kOrigin), std::string("steam"));
        }
    }

    // A save on a read-only mount is never touched, and the message names the mount, not the
    // backup that could not be made first.
    void readOnlyMount() {
        QTemporaryDir dir;
        const fs::path game = dir.filePath("game").toStdString();
        Mount mount = Mount::Tmpfs(game);
        if (!mount.failure().empty()) QSKIP(mount.failure().c_str());
        const fs::path save = game / "king1.sav";
        const auto original = BuildSave(DefaultSave());
        WriteBytes(save, original);
        QVERIFY(mount.MakeReadOnly());

        const CommitResult result = CommitToBuiltSave(save);
        QCOMPARE(int(result.status), int(CommitStatus::kReadOnlyFileSystem));
        QCOMPARE(QString::fromStdString(CommitMessage(result, save)),
                 QStringLiteral("存档所在的文件系统是只读的，未作修改"));
        QCOMPARE(ReadBytes(save), original);
        QCOMPARE(FilesIn(game), QStringList{"king1.sav"});
    }

    // FAT stores no owner and no permissions: through FUSE a change of either fails with ENOSYS.
    // The new file needs neither, being as readable as the save, and is written.
    void fatStick() {
        QTemporaryDir dir;
        const fs::path stick = dir.filePath("stick").toStdString();
        Mount mount = Mount::Fat(dir.filePath("fat.img").toStdString(), stick);
        if (!mount.failure().empty()) QSKIP(mount.failure().c_str());
        const fs::path save = stick / "king1.sav";
        const auto original = BuildSave(DefaultSave());
        WriteBytes(save, original);

        const CommitResult result = CommitToBuiltSave(save);
        QCOMPARE(QString::fromStdString(CommitMessage(result, save)), QString());
        QCOMPARE(ChangedOffsets(original, ReadBytes(save)), SomePatch().Offsets());
        QCOMPARE(ReadBytes(BackupFolder(save) / kBackupName), original);
        QCOMPARE(FilesIn(stick), (QStringList{"backups", "king1.sav"}));
        QCOMPARE(FilesIn(BackupFolder(save)), QStringList{kBackupName});
    }
};

QTEST_APPLESS_MAIN(WriteConditionsTest)
#include "test_write_conditions.moc"
