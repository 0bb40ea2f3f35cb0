// Reading a save file whole and replacing it atomically: a temporary file beside the save (beside
// the file a link points to) is written with the save's owner, group and permissions, flushed, and
// exchanged with the save; the file swapped out must still be the one the editor last saw, or it
// is swapped back. After a crash the player has the old file or the new one, never half of each.
// Each step is a virtual function so that tests can make any of them fail or interfere.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/save_file.h"

namespace velmora {

// Why a save could not be replaced; the save is then unchanged.
enum class WriteProblem {
    kNone,
    kReadOnly,            // the save has no write permission bit, or this user may not write it
    kReadOnlyFileSystem,  // the save lies on a file system mounted read-only
    kFolderNotWritable,   // no file can be made in the save's folder
    kOwnerNotKept,        // the replacement could not be given the save's owner and group
    kChanged,             // the save was no longer the file the editor last saw
    kSystem,              // a system call failed; `error` holds its errno
};

struct WriteOutcome {
    WriteProblem problem = WriteProblem::kNone;
    int error = 0;    // errno for kSystem
    FileStamp stamp;  // the new file's stamp when written

    bool ok() const { return problem == WriteProblem::kNone; }
};

// Removes the temporary files in `folder` that a killed run of this editor left there (older than a
// minute), of the files whose names `owns` accepts.
void RemoveLeftovers(const std::filesystem::path& folder,
                     const std::function<bool(std::string_view)>& owns);

// The file `path` names with every link followed; `path` itself when it cannot be resolved.
std::filesystem::path ResolveLinks(const std::filesystem::path& path);

// Why the file `target` may not be replaced now (kReadOnlyFileSystem, kReadOnly,
// kFolderNotWritable, kOwnerNotKept), or kNone.
WriteProblem CheckReplaceable(const std::filesystem::path& target);

class FileIo {
  public:
    virtual ~FileIo() = default;

    virtual std::optional<SaveFile> Read(const std::filesystem::path& path,
                                         ReadError* why = nullptr);
    // Replaces `target` (a final file, not a link) with `bytes` when the file it replaces still
    // has the stamp `expected`. First removes this editor's temporary files beside `target` that
    // a killed run left (older than a minute). On failure the target is unchanged and no
    // temporary file is left behind, with one exception: when the game saved meanwhile and its
    // file can be put back neither by the exchange nor by a rename, the target keeps the new
    // bytes, the game's file is kept beside it as <save>.game-XXXXXX, and the failure is
    // reported.
    WriteOutcome ReplaceAtomically(const std::filesystem::path& target,
                                   std::span<const std::uint8_t> bytes, const FileStamp& expected);
    // Creates `path` holding `bytes` with the owner, group and permission bits of `like` where
    // the editor may set them (otherwise readable by its owner only); never replaces an existing
    // file. The bytes go to a temporary file beside `path`, which takes the name only once it is
    // whole and flushed: a crash leaves the whole file under `path` or none. Returns nothing on
    // success, otherwise the errno (EEXIST when `path` exists); no part of the file is then left
    // behind.
    std::optional<int> CreateNew(const std::filesystem::path& path,
                                 std::span<const std::uint8_t> bytes, const struct stat& like);

  protected:
    // The steps of ReplaceAtomically. Each returns false (or -1) and leaves errno set on failure.
    virtual int CreateTemporary(std::string& pathTemplate);
    virtual bool WriteAll(int fd, std::span<const std::uint8_t> bytes);
    virtual bool Flush(int fd);
    // Swaps the two names atomically; EINVAL or ENOSYS where the file system cannot.
    virtual bool Exchange(const std::filesystem::path& a, const std::filesystem::path& b);
    virtual bool Rename(const std::filesystem::path& from, const std::filesystem::path& to);
    // Gives the file `from` the name `to` when no file has it (EEXIST otherwise).
    virtual bool PlaceNew(const std::filesystem::path& from, const std::filesystem::path& to);

  private:
    // Puts the temporary file holding `bytes` in the save's place, guarded by `expected`.
    WriteOutcome Swap(const std::filesystem::path& temporary, const std::filesystem::path& target,
                      const FileStamp& expected, ino_t written);
    // After a failed swap back (`error`), the game's file under the temporary name must not stay
    // where the leftover sweep would take it for the editor's: it goes back in place over the
    // editor's file `written` (kChanged), or else to a name of its own beside the save (the
    // failure is reported).
    WriteOutcome KeepGameFile(const std::filesystem::path& temporary,
                              const std::filesystem::path& target, ino_t written, int error);
};

// The file access the program uses outside tests.
FileIo& DefaultFileIo();

}  // namespace velmora
