// What the Windows file access shares below the seam: an owned HANDLE, the file clock's time of a
// FILETIME, and the read of a save from an opened file. Included by the Windows sources only.
#pragma once

#include <windows.h>

#include <filesystem>
#include <optional>

#include "core/save_file.h"

namespace velmora::win32 {

// A HANDLE closed when it goes.
class Handle {
  public:
    explicit Handle(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
    ~Handle() { Close(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    // Closes the handle now; false (GetLastError() set) when the close failed.
    bool Close();

  private:
    HANDLE handle_;
};

// The time of a FILETIME (100 ns steps from 1601-01-01) on the file clock.
std::filesystem::file_time_type TimeOf(const FILETIME& time);

// The save in the disk file open as `file` (with read access), read from its start: only a disk
// file of at most kMaxSaveSize bytes; otherwise nullopt and `why` says why (its `error` the
// GetLastError() code).
std::optional<SaveFile> ReadHandle(HANDLE file, ReadError& why);

}  // namespace velmora::win32
