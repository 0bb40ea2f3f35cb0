// The file access on Linux: see file_io.h.
#include "core/file_io.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/vfs.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <mutex>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "core/posix_file.h"
#include "core/temporary_names.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// The file system type of the kernel's NTFS drivers, which <linux/magic.h> does not name.
constexpr unsigned long kNtfsMagic = 0x5346544E;
// The extended attribute that marks a temporary file with the size and hash of the bytes the
// editor wrote into it: the proof that a leftover is the editor's own.
constexpr char kWrittenMark[] = "user.velmora.written";
// How long the game may keep the save open before the write gives up, and how often it is asked.
constexpr auto kLeaseWait = std::chrono::milliseconds(200);
constexpr auto kLeasePoll = std::chrono::milliseconds(1);

WriteOutcome SystemFailure(int error) {
    return {WriteProblem::kSystem, error, {}};
}

// True when the effective user may not access `path` as `mode` asks (not for other errors, such
// as a read-only file system, which the write itself reports).
bool Denied(const fs::path& path, int mode) {
    return ::faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS) != 0 &&
           (errno == EACCES || errno == EPERM);
}

// False when this process surely cannot give a new file the owner and group of `st`: a user other
// than root owns its files, and may give them only its own groups. (Root may lack the right too,
// which the change of owner itself then reports.)
bool MayTakeOwner(const struct stat& st) {
    const uid_t user = ::geteuid();
    if (user == 0) return true;
    if (st.st_uid != user) return false;
    if (st.st_gid == ::getegid()) return true;
    std::vector<gid_t> groups(static_cast<std::size_t>(std::max(::getgroups(0, nullptr), 0)));
    const int count = ::getgroups(static_cast<int>(groups.size()), groups.data());
    groups.resize(static_cast<std::size_t>(std::max(count, 0)));
    return std::find(groups.begin(), groups.end(), st.st_gid) != groups.end();
}

WriteProblem Replaceable(const struct stat& st, const fs::path& target) {
    if (struct statvfs fs{}; ::statvfs(target.c_str(), &fs) == 0 && (fs.f_flag & ST_RDONLY)) {
        return WriteProblem::kReadOnlyFileSystem;
    }
    if ((st.st_mode & 0222) == 0 || Denied(target, W_OK)) return WriteProblem::kReadOnly;
    if (Denied(target.parent_path(), W_OK | X_OK)) return WriteProblem::kFolderNotWritable;
    if (!MayTakeOwner(st)) return WriteProblem::kOwnerNotKept;
    return WriteProblem::kNone;
}

// True when the file open as `fd` lies on a file system that stores no Unix owners or
// permissions (FAT, exFAT, NTFS, directly or through FUSE): there a refused change of either only
// says so.
bool StoresNoPermissions(int fd) {
    struct statfs fs {};
    if (::fstatfs(fd, &fs) != 0) return false;
    switch (static_cast<unsigned long>(fs.f_type)) {
        case MSDOS_SUPER_MAGIC:
        case EXFAT_SUPER_MAGIC:
        case kNtfsMagic:
        case FUSE_SUPER_MAGIC:
            return true;
        default:
            return false;
    }
}

// Whether a failed change of owner or mode (`error`) only says that the file system stores none.
bool CannotStore(int fd, int error) {
    return error == ENOSYS || (error == EPERM && StoresNoPermissions(fd));
}

// Gives the file open as `fd` the owner and group of `like` and its permission bits within
// `bits`; nothing is changed that already matches. kOwnerNotKept when the owner or group cannot
// be set; kSystem, with errno set, when the mode cannot. Where the file system cannot store owners
// or modes at all, the file is kept as it is, as long as it is not more readable than `like`.
WriteProblem TakeOwnership(int fd, const struct stat& like, mode_t bits) {
    struct stat own {};
    if (::fstat(fd, &own) != 0) return WriteProblem::kSystem;
    const bool sameOwner = own.st_uid == like.st_uid && own.st_gid == like.st_gid;
    const bool asReadable = (own.st_mode & 0444 & ~like.st_mode) == 0;
    if (!sameOwner && ::fchown(fd, like.st_uid, like.st_gid) != 0) {
        // The file stays readable by its maker only, whatever the mode of `like`.
        return CannotStore(fd, errno) && asReadable ? WriteProblem::kNone
                                                    : WriteProblem::kOwnerNotKept;
    }
    const mode_t mode = like.st_mode & bits;
    if ((own.st_mode & 07777) == mode || ::fchmod(fd, mode) == 0) return WriteProblem::kNone;
    const int error = errno;
    if (CannotStore(fd, error) && asReadable) return WriteProblem::kNone;
    errno = error;
    return WriteProblem::kSystem;
}

// The extended attribute that holds a file's access ACL.
constexpr char kAccessAcl[] = "system.posix_acl_access";

// The value of the extended attribute `name` of `path`; nullopt when it has none or it cannot be
// read.
std::optional<std::vector<char>> AttributeOf(const fs::path& path, const char* name) {
    const ssize_t size = ::getxattr(path.c_str(), name, nullptr, 0);
    if (size < 0) return std::nullopt;
    std::vector<char> value(static_cast<std::size_t>(size));
    const ssize_t read = ::getxattr(path.c_str(), name, value.data(), value.size());
    if (read < 0) return std::nullopt;
    value.resize(static_cast<std::size_t>(read));
    return value;
}

// Gives the file open as `fd` the player's extended attributes (user.*) of `from` and, with
// `withAcl`, its access ACL: the ACL it inherited from its folder goes when `from` has none. These
// are the player's extras, not the save: where a file system keeps none, or refuses one, the new
// file goes without it.
void CopyAttributes(const fs::path& from, int fd, bool withAcl) {
    const ssize_t size = ::listxattr(from.c_str(), nullptr, 0);
    std::vector<char> names(static_cast<std::size_t>(std::max<ssize_t>(size, 0)));
    const ssize_t listed =
        names.empty() ? 0 : ::listxattr(from.c_str(), names.data(), names.size());
    bool aclCopied = false;
    for (std::size_t at = 0; listed > 0 && at < static_cast<std::size_t>(listed);) {
        const std::string name(names.data() + at);
        at += name.size() + 1;
        const bool acl = withAcl && name == kAccessAcl;
        // The editor's own mark says which file it wrote; the new file gets its own.
        if ((!name.starts_with("user.") || name == kWrittenMark) && !acl) continue;
        const auto value = AttributeOf(from, name.c_str());
        if (value && ::fsetxattr(fd, name.c_str(), value->data(), value->size(), 0) == 0) {
            aclCopied = aclCopied || acl;
        }
    }
    if (withAcl && !aclCopied && !AttributeOf(from, kAccessAcl)) {
        if (::fremovexattr(fd, kAccessAcl) != 0) {
            // ENODATA: it inherited none; any other refusal leaves the file as its folder made it.
        }
    }
}

std::string MarkOf(std::span<const std::uint8_t> bytes) {
    return std::to_string(bytes.size()) + ":" + std::to_string(HashBytes(bytes));
}

// True when `path` is a regular file holding exactly the bytes its mark says the editor wrote into
// it. A file the game saved into, or a save swapped out of its place, never is.
bool HoldsWhatTheEditorWrote(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0) return false;
    const auto file = posix::ReadOpen(fd);
    std::string mark(64, '\0');
    const ssize_t length = ::fgetxattr(fd, kWrittenMark, mark.data(), mark.size());
    ::close(fd);
    if (!file || length <= 0) return false;
    mark.resize(static_cast<std::size_t>(length));
    return mark == MarkOf(file->bytes());
}

// Moves the file under the temporary name to king1.sav.game-XXXXXX, a name the sweep of leftovers
// never removes. Should this fail too, the file stays under the temporary name, which the sweep
// removes only when it holds the editor's own bytes.
void KeepAside(const fs::path& temporary, const fs::path& target) {
    const fs::path kept = KeptName(target, temporary);
    ::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, kept.c_str(), RENAME_NOREPLACE);
}

// FUSE file systems (ntfs-3g, exfat-fuse, fusefat) cannot exchange two names, and ntfs-3g's rename
// onto an existing name removes that name first: there the save is patched in place.
bool OnFuse(const fs::path& target) {
    struct statfs st {};
    return ::statfs(target.parent_path().c_str(), &st) == 0 && st.f_type == FUSE_SUPER_MAGIC;
}

// Whether `path` still names the file open as `fd`.
bool Names(const fs::path& path, int fd) {
    struct stat named {
    }, opened{};
    return ::stat(path.c_str(), &named) == 0 && ::fstat(fd, &opened) == 0 &&
           named.st_dev == opened.st_dev && named.st_ino == opened.st_ino;
}

// Another process's opening of a leased file signals the holder with SIGIO, which ends a process
// by default. The editor ends its leases itself within moments, so the signal is ignored.
void IgnoreLeaseBreaks() {
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction current {};
        if (::sigaction(SIGIO, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) {
            ::signal(SIGIO, SIG_IGN);
        }
    });
}

}  // namespace

WriteProblem CheckReplaceable(const fs::path& target) {
    struct stat st {};
    if (::stat(target.c_str(), &st) != 0) return WriteProblem::kNone;  // the read reports it
    return Replaceable(st, target);
}

WriteOutcome FileIo::ReplaceAtomically(const fs::path& target, std::span<const std::uint8_t> bytes,
                                       const FileStamp& expected) {
    struct stat original {};
    if (::stat(target.c_str(), &original) != 0) {
        // Gone since the check: the game is replacing it (ntfs-3g removes the name first).
        if (errno == ENOENT) return {WriteProblem::kChanged, 0, {}};
        return SystemFailure(errno);
    }
    if (const WriteProblem refusal = Replaceable(original, target);
        refusal != WriteProblem::kNone) {
        return {refusal, 0, {}};
    }
    if (!OnFuse(target)) {
        const std::string saveName = target.filename().string();
        RemoveLeftovers(
            target.parent_path(), [&](std::string_view owner) { return owner == saveName; },
            HoldsWhatTheEditorWrote);
        if (auto exchanged = ReplaceByExchange(target, bytes, original, expected)) {
            return *exchanged;
        }
    }
    return PatchInPlace(target, bytes, expected);
}

std::optional<WriteOutcome> FileIo::ReplaceByExchange(const fs::path& target,
                                                      std::span<const std::uint8_t> bytes,
                                                      const struct stat& original,
                                                      const FileStamp& expected) {
    fs::path temporary = TemporaryPattern(target);
    const FileHandle file = CreateTemporary(temporary);
    const int fd = static_cast<int>(file.value);
    if (fd < 0) {
        if (errno == EACCES || errno == EPERM)
            return WriteOutcome{WriteProblem::kFolderNotWritable, 0, {}};
        return SystemFailure(errno);
    }
    // Owner and group first: changing them may clear the set-id bits the mode then restores.
    WriteOutcome outcome{TakeOwnership(fd, original, 07777), 0, {}};
    if (outcome.ok()) CopyAttributes(target, fd, true);
    struct stat written {};
    if (outcome.ok()) {
        // Without the mark (a file system without extended attributes) a leftover of a killed run
        // is never swept: the write goes ahead.
        const std::string mark = MarkOf(bytes);
        const bool wrote = WriteAll(file, bytes);
        if (wrote) ::fsetxattr(fd, kWrittenMark, mark.data(), mark.size(), 0);
        if (!(wrote && Flush(file) && ::fstat(fd, &written) == 0)) {
            outcome.problem = WriteProblem::kSystem;
        }
    }
    if (outcome.problem == WriteProblem::kSystem) outcome.error = errno;
    if (::close(fd) != 0 && outcome.ok()) outcome = SystemFailure(errno);
    if (outcome.ok() && !Exchange(temporary, target)) {
        const int error = errno;
        if (error == EINVAL || error == ENOSYS) {  // this file system cannot exchange
            ::unlink(temporary.c_str());
            return std::nullopt;
        }
        outcome = error == ENOENT ? WriteOutcome{WriteProblem::kChanged, 0, {}}  // removed
                                  : SystemFailure(error);
    }
    if (!outcome.ok()) {
        ::unlink(temporary.c_str());
        return outcome;
    }
    const FileStamp ours = posix::StampOf(written, bytes);
    outcome = Swap(temporary, target, expected, ours, written.st_ino);
    if (!outcome.ok()) return outcome;

    // The rename itself reaches the disk with the folder. The save is replaced whatever this
    // returns, so a failure here is not reported as a failed write.
    if (const int folder = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        folder >= 0) {
        Flush(FileHandle{folder});
        ::close(folder);
    }
    outcome.stamp = ours;
    return outcome;
}

WriteOutcome FileIo::Swap(const fs::path& temporary, const fs::path& target,
                          const FileStamp& expected, const FileStamp& ours, FileId written) {
    // `temporary` now names the file that was the save a moment ago. The game may have opened it
    // before the exchange and write into it still: it is checked only once nobody holds it open.
    const Found old = Look(temporary);
    if (old.lease != Lease::kRefused && old.file && old.file->stamp() == expected) {
        ::unlink(temporary.c_str());
        return {};
    }
    return SwapBack(temporary, target, ours, written, old.inode,
                    old.lease == Lease::kRefused ? WriteProblem::kBusy : WriteProblem::kChanged);
}

WriteOutcome FileIo::SwapBack(const fs::path& temporary, const fs::path& target,
                              const FileStamp& ours, FileId written, FileId old, WriteProblem why) {
    if (!Exchange(temporary, target)) return KeepGameFile(temporary, target, written, errno);
    // `temporary` names the file that held the save's name since the exchange: the editor's,
    // unless the game wrote into it or put a newer save in its place meanwhile.
    const Found back = Look(temporary);
    const bool editors = back.inode == written && back.file && back.file->stamp() == ours;
    if (editors && back.lease != Lease::kRefused) {
        ::unlink(temporary.c_str());
        return {why, 0, {}};
    }
    if (editors) {
        // The game opened the editor's file and keeps it open: what it writes there is kept.
        KeepAside(temporary, target);
        return {why, 0, {}};
    }
    // The game's newer save takes the save's name again. The file that comes back is older;
    // it is removed once nobody holds it open, unless it is not the one swapped back a moment ago.
    if (!Exchange(temporary, target)) return KeepGameFile(temporary, target, written, errno);
    const Found older = Look(temporary);
    if (older.inode == old && older.lease != Lease::kRefused) {
        ::unlink(temporary.c_str());
    } else {
        KeepAside(temporary, target);
    }
    return {WriteProblem::kChanged, 0, {}};
}

FileIo::Found FileIo::Look(const fs::path& path) {
    Found found;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return found;
    struct stat st {};
    found.lease = TakeLease(FileHandle{fd});
    if (::fstat(fd, &st) == 0) found.inode = st.st_ino;
    if (found.lease != Lease::kRefused) found.file = posix::ReadOpen(fd);
    ::close(fd);  // which ends the lease
    return found;
}

WriteOutcome FileIo::PatchInPlace(const fs::path& target, std::span<const std::uint8_t> bytes,
                                  const FileStamp& expected) {
    const int fd = ::open(target.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT) return {WriteProblem::kChanged, 0, {}};  // the game is replacing it
        if (errno == EWOULDBLOCK) return {WriteProblem::kBusy, 0, {}};
        return SystemFailure(errno);
    }
    const auto patch = [&]() -> WriteOutcome {
        // While the lease is held, the game's opening of the save waits for its end.
        if (TakeLease(FileHandle{fd}) == Lease::kRefused) return {WriteProblem::kBusy, 0, {}};
        ReadError why;
        const auto current = posix::ReadOpen(fd, &why);
        if (why.failure == ReadFailure::kUnreadable) return SystemFailure(why.error);
        if (!current || current->stamp() != expected || current->bytes().size() != bytes.size() ||
            !Names(target, fd)) {
            return {WriteProblem::kChanged, 0, {}};
        }
        const std::vector<std::uint8_t>& was = current->bytes();
        for (std::size_t i = 0; i < bytes.size();) {
            if (was[i] == bytes[i]) {
                ++i;
                continue;
            }
            std::size_t end = i;
            while (end < bytes.size() && was[end] != bytes[end]) ++end;
            if (!WriteAt(FileHandle{fd}, bytes.subspan(i, end - i), static_cast<std::int64_t>(i))) {
                return SystemFailure(errno);
            }
            i = end;
        }
        if (!Flush(FileHandle{fd})) return SystemFailure(errno);
        // Checked again: without a lease the game may have written meanwhile, and a game saving
        // by rename may have put its own file in the save's place at any moment.
        const auto after = posix::ReadOpen(fd);
        if (!after || !std::ranges::equal(after->bytes(), bytes) || !Names(target, fd)) {
            return {WriteProblem::kChanged, 0, {}};
        }
        return {WriteProblem::kNone, 0, after->stamp()};
    };
    WriteOutcome outcome = patch();
    if (::close(fd) != 0 && outcome.ok()) outcome = SystemFailure(errno);  // the lease ends too
    return outcome;
}

WriteOutcome FileIo::KeepGameFile(const fs::path& temporary, const fs::path& target, FileId written,
                                  int error) {
    struct stat now {};
    if (::stat(target.c_str(), &now) == 0 && now.st_ino == written && Rename(temporary, target)) {
        return {WriteProblem::kChanged, 0, {}};
    }
    KeepAside(temporary, target);
    return SystemFailure(error);
}

std::optional<int> FileIo::CreateNew(const fs::path& path, std::span<const std::uint8_t> bytes,
                                     const fs::path& copyOf) {
    struct stat like {};
    if (::stat(copyOf.c_str(), &like) != 0) return errno;
    fs::path temporary = TemporaryPattern(path);
    const FileHandle file = CreateTemporary(temporary);
    const int fd = static_cast<int>(file.value);
    if (fd < 0) return errno;
    // Where the owner and group of `like` cannot be given, the file stays readable by the editor's
    // user only, as it was made, and takes no ACL: never more readable than the file it copies.
    const bool owned = TakeOwnership(fd, like, 0666) == WriteProblem::kNone;
    CopyAttributes(copyOf, fd, owned);
    const bool written = WriteAll(file, bytes) && Flush(file);
    int error = errno;
    const bool closed = ::close(fd) == 0;
    if (written && !closed) error = errno;
    // Only a whole file, flushed, takes the name.
    if (written && closed) {
        if (PlaceNew(temporary, path)) return std::nullopt;
        error = errno;
    }
    ::unlink(temporary.c_str());
    return error;
}

FileHandle FileIo::CreateTemporary(fs::path& path) {
    std::string name = path.native();
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd >= 0) path = name;
    return {fd};
}

bool FileIo::PlaceNew(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system that cannot refuse an existing name in the rename itself: the name is looked
    // at right before it.
    struct stat st {};
    if (::lstat(to.c_str(), &st) == 0) {
        errno = EEXIST;
        return false;
    }
    return Rename(from, to);
}

bool FileIo::WriteAll(FileHandle file, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(static_cast<int>(file.value), bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(n));
    }
    return true;
}

bool FileIo::Flush(FileHandle file) {
    return ::fsync(static_cast<int>(file.value)) == 0;
}

bool FileIo::Exchange(const fs::path& a, const fs::path& b) {
    return ::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0;
}

bool FileIo::Rename(const fs::path& from, const fs::path& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}

Lease FileIo::TakeLease(FileHandle file) {
    const int fd = static_cast<int>(file.value);
    IgnoreLeaseBreaks();
    const auto until = std::chrono::steady_clock::now() + kLeaseWait;
    for (;;) {
        if (::fcntl(fd, F_SETLEASE, F_WRLCK) == 0) return Lease::kHeld;
        if (errno != EAGAIN) return Lease::kUnavailable;
        if (std::chrono::steady_clock::now() >= until) return Lease::kRefused;
        std::this_thread::sleep_for(kLeasePoll);
    }
}

bool FileIo::WriteAt(FileHandle file, std::span<const std::uint8_t> bytes, std::int64_t offset) {
    while (!bytes.empty()) {
        const ssize_t n = ::pwrite(static_cast<int>(file.value), bytes.data(), bytes.size(),
                                   static_cast<off_t>(offset));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(n));
        offset += n;
    }
    return true;
}

void GiveOwnerOf(const fs::path& made, const fs::path& like) {
    struct stat st {};
    if (::stat(like.c_str(), &st) == 0 && ::chown(made.c_str(), st.st_uid, st.st_gid) != 0) {
        // Not permitted to give it away: it stays its maker's, and works the same.
    }
}

FileIo& DefaultFileIo() {
    static FileIo io;
    return io;
}

}  // namespace velmora
