// Reading a save file whole and replacing it so that no save of the game is lost: the seam between
// the core and the system, in the core's own types, with one implementation per platform
// (file_io.cpp for Linux, file_io_win32.cpp for Windows; the parts they share in
// file_io_common.cpp). On Linux, where the file system can exchange two names (local file systems),
// a temporary file beside the save (beside the file a link points to) is written with the save's
// owner, group, permissions, access ACL and user.* extended attributes, flushed, and exchanged
// with the save; once no other process holds
// the file swapped out open (a write lease), it must still be the one the editor last saw, or it is
// swapped back. After a crash the player has the old file or the new one, never half of each. Where
// it cannot (FUSE: ntfs-3g, exfat-fuse, fusefat; exFAT and NTFS drivers), the changed bytes are
// written into the save itself under a write lease, between a check of the file before and after.
// On Windows the new file is put in the save's place with ReplaceFileW and the file it replaced is
// checked the same way before it goes (file_io_win32.cpp). Each step is a virtual function so that
// tests can make any of them fail or interfere.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/save_file.h"

#ifndef _WIN32
struct stat;  // the Linux implementation's file status, named only by its private steps
#endif

namespace velmora {

// Why a save could not be replaced; the save is then unchanged.
enum class WriteProblem {
    kNone,
    kReadOnly,            // the save has no write permission bit or the read-only attribute, or
                          // this user may not write it
    kReadOnlyFileSystem,  // the save lies on a file system mounted read-only
    kFolderNotWritable,   // no file can be made in the save's folder
    kOwnerNotKept,        // the replacement could not be given the save's owner and group
    kChanged,             // the save was no longer the file the editor last saw
    kBusy,                // another process (the game) kept the save open: nothing was written
    kSystem,              // a system call failed; `error` holds its error number
};

struct WriteOutcome {
    WriteProblem problem = WriteProblem::kNone;
    int error = 0;    // the system error number (see ErrorWords) for kSystem
    FileStamp stamp;  // the new file's stamp when written

    bool ok() const { return problem == WriteProblem::kNone; }
};

// Removes the temporary files in `folder` that a killed run of this editor left there (older than a
// minute), of the files whose names `owns` accepts and, with `proven`, that it proves the editor's
// own.
void RemoveLeftovers(const std::filesystem::path& folder,
                     const std::function<bool(std::string_view)>& owns,
                     const std::function<bool(const std::filesystem::path&)>& proven = {});

// The file `path` names with every link followed; `path` itself when it cannot be resolved.
std::filesystem::path ResolveLinks(const std::filesystem::path& path);

// Why the file `target` may not be replaced now (kReadOnlyFileSystem, kReadOnly,
// kFolderNotWritable, kOwnerNotKept), or kNone.
WriteProblem CheckReplaceable(const std::filesystem::path& target);

// An open file as the system names it: a file descriptor on Linux, a HANDLE on Windows; the
// default value names none.
struct FileHandle {
    std::intptr_t value = -1;
};

// Which file a path named, within its file system: the inode number on Linux, the file index on
// Windows.
using FileId = std::uint64_t;

#ifndef _WIN32
// Whether a write lease was had on a file: granted only while no other descriptor holds the file
// open, it makes any other opening wait until it ends.
enum class Lease {
    kHeld,
    kRefused,      // another process kept the file open
    kUnavailable,  // the file system or this user cannot have leases: the checks run without
};
#endif

class FileIo {
  public:
    virtual ~FileIo() = default;

    // The save at `path`, as SaveFile::Read gives it; a read that finds the file shorter than a
    // moment before (the game rewriting it) is taken again once before it fails.
    virtual std::optional<SaveFile> Read(const std::filesystem::path& path,
                                         ReadError* why = nullptr);
    // Replaces `target` (a final file, not a link) with `bytes` (of its size) when the file it
    // replaces still has the stamp `expected`. First removes this editor's temporary files beside
    // `target` that a killed run left (older than a minute, holding exactly what the editor wrote
    // into them). On failure the target is unchanged and no temporary file is left behind, with
    // one exception: when the game saved meanwhile and its file can be put back neither by the
    // exchange nor by a rename, or a file the game may still write into could not be made sure
    // of, the game's file is kept beside the save as <save>.game-XXXXXX, and the failure is
    // reported.
    WriteOutcome ReplaceAtomically(const std::filesystem::path& target,
                                   std::span<const std::uint8_t> bytes, const FileStamp& expected);
    // Creates `path` holding `bytes`, a copy of the file `copyOf`, with its owner, group,
    // permission bits, access ACL and user.* extended attributes where the editor may set them
    // (otherwise readable by its owner only, with the attributes; on Windows the folder's inherited
    // ACL, as any new file there); never replaces an existing file. The bytes go to a temporary
    // file beside `path`, which takes the name only once it is whole and flushed: a crash leaves
    // the whole file under `path` or none. Returns nothing on success, otherwise the system error
    // number (kFileExistsError when `path` exists); no part of the file is then left behind.
    std::optional<int> CreateNew(const std::filesystem::path& path,
                                 std::span<const std::uint8_t> bytes,
                                 const std::filesystem::path& copyOf);

  protected:
    // One read of the save, SaveFile::Read.
    virtual std::optional<SaveFile> ReadOnce(const std::filesystem::path& path, ReadError* why);
    // The steps of the writes. Each returns false (or the default FileHandle) and leaves the
    // system's error number set (errno, GetLastError()) on failure.
    // Creates and opens a new file at `path`, whose name ends in XXXXXX: those six letters are
    // replaced by the ones that made the name new.
    virtual FileHandle CreateTemporary(std::filesystem::path& path);
    virtual bool WriteAll(FileHandle file, std::span<const std::uint8_t> bytes);
    virtual bool Flush(FileHandle file);
    virtual bool Rename(const std::filesystem::path& from, const std::filesystem::path& to);
    // Gives the file `from` the name `to` when no file has it (fails otherwise).
    virtual bool PlaceNew(const std::filesystem::path& from, const std::filesystem::path& to);
#ifdef _WIN32
    // ReplaceFileW: `replacement` takes the name `target`, with its attributes and ACL; the file
    // that had the name goes to `replaced`.
    virtual bool Replace(const std::filesystem::path& target,
                         const std::filesystem::path& replacement,
                         const std::filesystem::path& replaced);
#else
    // Swaps the two names atomically; EINVAL or ENOSYS where the file system cannot.
    virtual bool Exchange(const std::filesystem::path& a, const std::filesystem::path& b);
    // Waits up to kLeaseWait for a write lease on the open file.
    virtual Lease TakeLease(FileHandle file);
    // Writes `bytes` at `offset` of the open file (the changed bytes of a patch in place).
    virtual bool WriteAt(FileHandle file, std::span<const std::uint8_t> bytes, std::int64_t offset);
#endif

  private:
#ifdef _WIN32
    // Writes `bytes` into a new file at `temporary` (its name made new as CreateTemporary does)
    // and flushes it; the system error number on failure, the file then removed.
    std::optional<int> WriteTemporary(std::filesystem::path& temporary,
                                      std::span<const std::uint8_t> bytes);
    // After the file replaced, now `kept`, was found changed or held open (`why`): it goes back in
    // the save's place, and the editor's file that comes out as `temporary` is removed.
    WriteOutcome PutBack(const std::filesystem::path& target, const std::filesystem::path& kept,
                         const std::filesystem::path& temporary,
                         std::span<const std::uint8_t> bytes, WriteProblem why);
#else
    // What a look at a file swapped out found: its inode, whether it could be leased, and then its
    // bytes.
    struct Found {
        FileId inode = 0;
        Lease lease = Lease::kRefused;
        std::optional<SaveFile> file;
    };
    // Opens `path`, takes a lease on it and reads it; the lease ends with the look.
    Found Look(const std::filesystem::path& path);
    // The exchange: nullopt when the file system cannot exchange (nothing was then written).
    std::optional<WriteOutcome> ReplaceByExchange(const std::filesystem::path& target,
                                                  std::span<const std::uint8_t> bytes,
                                                  const struct ::stat& original,
                                                  const FileStamp& expected);
    // Puts the temporary file holding the editor's file `ours` in the save's place, guarded by
    // `expected`.
    WriteOutcome Swap(const std::filesystem::path& temporary, const std::filesystem::path& target,
                      const FileStamp& expected, const FileStamp& ours, FileId written);
    // After the exchange found the game's file (or the game still holding it), it goes back in
    // the save's place, `why` is reported; the file then swapped out is removed only when it is
    // the editor's, untouched and no longer open.
    WriteOutcome SwapBack(const std::filesystem::path& temporary,
                          const std::filesystem::path& target, const FileStamp& ours,
                          FileId written, FileId old, WriteProblem why);
    // Where the file system cannot exchange: the changed bytes written into the save itself.
    WriteOutcome PatchInPlace(const std::filesystem::path& target,
                              std::span<const std::uint8_t> bytes, const FileStamp& expected);
    // After a failed swap back (`error`), the game's file under the temporary name must not stay
    // where the leftover sweep would take it for the editor's: it goes back in place over the
    // editor's file `written` (kChanged), or else to a name of its own beside the save (the
    // failure is reported).
    WriteOutcome KeepGameFile(const std::filesystem::path& temporary,
                              const std::filesystem::path& target, FileId written, int error);
#endif
};

// Gives the folder `made`, just made by the editor, the owner and group of the file `like` where
// the editor may (on Linux); a refusal leaves it its maker's. On Windows it keeps the ACL it
// inherited.
void GiveOwnerOf(const std::filesystem::path& made, const std::filesystem::path& like);

// The file access the program uses outside tests.
FileIo& DefaultFileIo();

}  // namespace velmora
