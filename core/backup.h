// Copies of a save file taken before the editor first writes to it in a run, kept beside the save
// in backups/<stem>-<YYYYMMDD-HHMMSS>.sav (king3.sav gives backups/king3-20240501-213005.sav). A
// second backup in the same second, by this editor or another, gets "-2", "-3", ... before ".sav";
// no backup is ever overwritten. A backup has the save's owner, group, permissions and access ACL
// (or is readable by its maker only), never more, and its user.* extended attributes. Only the
// newest kBackupsKept backups of each save are kept.
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/file_io.h"

namespace velmora {

inline constexpr int kBackupsKept = 10;

class Backups {
  public:
    // The wall clock; backup names show its local time.
    using Clock = std::function<std::time_t()>;

    explicit Backups(
        FileIo& io = DefaultFileIo(), Clock clock = [] { return std::time(nullptr); });

    // Called with the save's current bytes before each write to `savePath` (the final file, not a
    // link to it). The first call for a save in this run stores them as a new backup and deletes
    // that save's backups beyond the newest kBackupsKept; later calls do nothing. A backup is
    // whole or absent: it takes its name only once written and flushed. Returns nothing when
    // done, otherwise why the backup could not be made (a system error number; kNotAFolderError
    // when "backups" is no folder): the write must not go ahead (a later call tries again).
    std::optional<int> BeforeWrite(const std::filesystem::path& savePath,
                                   std::span<const std::uint8_t> bytes);
    // The backup this run made of `savePath` (the final file, as BeforeWrite took it); null
    // before the run's first write to it.
    const std::filesystem::path* MadeFor(const std::filesystem::path& savePath) const;

  private:
    std::optional<int> Store(const std::filesystem::path& savePath,
                             std::span<const std::uint8_t> bytes, std::filesystem::path& made);

    FileIo* io_;
    Clock clock_;
    // The saves backed up in this run -> the backup made of each.
    std::map<std::filesystem::path, std::filesystem::path> made_;
};

// The folder that holds the backups of `savePath`.
std::filesystem::path BackupFolder(const std::filesystem::path& savePath);

// The backups of `savePath` present on disk, oldest first.
std::vector<std::filesystem::path> ListBackups(const std::filesystem::path& savePath);

}  // namespace velmora
