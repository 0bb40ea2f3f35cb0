// What the Linux file access shares below the seam: the stamp of a file from its status, and the
// read of a save from an open descriptor. Included by the Linux sources only.
#pragma once

#include <sys/stat.h>

#include <optional>
#include <span>

#include "core/save_file.h"

namespace velmora::posix {

// The stamp of a file whose status is `st` and whose content is `bytes`.
FileStamp StampOf(const struct stat& st, std::span<const std::uint8_t> bytes);

// The save in the file open as `fd`, read from its start, as SaveFile::Read checks and reads it.
std::optional<SaveFile> ReadOpen(int fd, ReadError* why = nullptr);

}  // namespace velmora::posix
