// What the editor knows about the save file of the current slot: its path, how far the last load
// got, where its sections lie, and which state of the file that describes. Every write-back goes
// through CommitPatch, which refuses rather than write at offsets that may no longer be right.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "core/backup.h"
#include "core/file_io.h"
#include "core/save_file.h"
#include "core/save_layout.h"
#include "core/save_patch.h"

namespace velmora {

struct SaveSession {
    std::filesystem::path savePath;
    LoadStage stage = LoadStage::kNothing;
    SaveLayout layout;
    // The file as the last load or write left it; nullopt when the last load could not read it.
    std::optional<FileStamp> stamp;

    // Whether the last load placed the sections up to `needed`; asked without reading the file.
    bool Reached(LoadStage needed) const { return stage >= needed && stamp; }
    // Whether `file`, the save as just read (nullopt: it could not be read), is the state of the
    // file the last load or write saw; false too when it appeared or vanished since.
    bool Describes(const std::optional<SaveFile>& file) const;
};

enum class CommitStatus {
    kWritten,
    kMissingFile,         // the slot has no save file: a write never creates one
    kNotASave,            // not a regular file, or larger than any save
    kNotLikeASave,        // a file whose bytes are not those of a save (LooksLikeASave)
    kUnreadable,          // the file cannot be read (`error` says why)
    kIncompleteLoad,      // the last load did not reach the sections the write needs
    kChangedOnDisk,       // another program (the game) wrote the file since the last load or write
    kGameBusy,            // another program (the game) kept the file open: nothing was written
    kReadOnly,            // the save is read-only: it is never replaced
    kReadOnlyFileSystem,  // the save lies on a file system mounted read-only
    kFolderNotWritable,   // the editor may not make files in the save's folder
    kOutsideFile,         // a field lies past the end of the file or the offset limit
    kBackupFailed,        // the backup before the run's first write could not be made (`error`)
    kOwnerNotKept,        // the new file could not keep the save's owner and group
    kWriteFailed,         // the file could not be replaced (`error` says why); it is unchanged
};

struct CommitResult {
    CommitStatus status = CommitStatus::kWritten;
    int error = 0;  // the system error number for kUnreadable, kBackupFailed and kWriteFailed

    bool ok() const { return status == CommitStatus::kWritten; }
};

// Applies `patch` to the session's file when the last load reached `needed` and the file is still
// the one that load or the last write saw; on success the session's stamp follows the new file.
// The file is read once for the guards, in this order: a file gone, not a save or unreadable, then
// bytes that do not look like a save (when the last load or write saw them), then an incomplete
// load, then a change on disk, then a file or folder that may not be replaced. A file that does
// not look like a save is never written.
// A linked save is written through its links: the file it points to is replaced, the link stays.
// With `backups`, the file is first backed up when this is the run's first write to it.
CommitResult CommitPatch(SaveSession& session, LoadStage needed, const SavePatch& patch,
                         FileIo& io = DefaultFileIo(), Backups* backups = nullptr);

// What a load of a file that does not look like a save tells the player (UTF-8).
std::string NotLikeASaveMessage(const std::filesystem::path& savePath);

// The refusal for a read of the save that found no save (`why` not kNone): missing, not a save,
// unreadable, or held by the game.
CommitResult ReadRefusal(const ReadError& why);

// The message shown to the player for a refused or failed write (UTF-8); empty for kWritten.
// System errors are named in Chinese words, never in the system's English text.
std::string CommitMessage(const CommitResult& result, const std::filesystem::path& savePath);

}  // namespace velmora
