// Reading a save on Windows: by its UTF-16 name, opened read-only and sharing reading, writing and
// deleting with the game, so that the editor never stands in the game's way. Only a file on disk
// (no folder, no device, no pipe) of at most kMaxSaveSize bytes is read; its type and size are
// checked on the opened file before any buffer is made. `ReadError::error` holds the system's
// error code (GetLastError).
#include "core/save_file.h"

#include <chrono>
#include <utility>

#include "core/save_layout.h"
#include "core/win32_file.h"

namespace velmora {

const int kShortReadError = ERROR_HANDLE_EOF;

namespace win32 {

bool Handle::Close() {
    if (handle_ == INVALID_HANDLE_VALUE) return true;
    const bool closed = ::CloseHandle(handle_) != 0;
    handle_ = INVALID_HANDLE_VALUE;
    return closed;
}

std::filesystem::file_time_type TimeOf(const FILETIME& time) {
    constexpr long long kFrom1601To1970 = 116444736000000000LL;
    const long long ticks =
        static_cast<long long>((static_cast<unsigned long long>(time.dwHighDateTime) << 32) |
                               time.dwLowDateTime) -
        kFrom1601To1970;
    const std::chrono::sys_time<std::chrono::nanoseconds> modified{
        std::chrono::nanoseconds(ticks * 100)};
    return std::chrono::file_clock::from_sys(modified);
}

std::optional<SaveFile> ReadHandle(HANDLE file, ReadError& why) {
    why = {};
    BY_HANDLE_FILE_INFORMATION info{};
    if (::GetFileType(file) != FILE_TYPE_DISK) {
        why = {ReadFailure::kNotASave, 0};
        return std::nullopt;
    }
    if (!::GetFileInformationByHandle(file, &info)) {
        why = {ReadFailure::kUnreadable, static_cast<int>(::GetLastError())};
        return std::nullopt;
    }
    const unsigned long long size =
        (static_cast<unsigned long long>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ||
        size > static_cast<unsigned long long>(kMaxSaveSize)) {
        why = {ReadFailure::kNotASave, 0};
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        OVERLAPPED at{};  // each read from its own offset, whatever the handle's position
        at.Offset = static_cast<DWORD>(done);
        DWORD read = 0;
        if (!::ReadFile(file, bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &read,
                        &at)) {
            const DWORD error = ::GetLastError();
            why = {ReadFailure::kUnreadable, static_cast<int>(error)};
            return std::nullopt;
        }
        if (read == 0) {  // the file got shorter meanwhile: a failed read
            why = {ReadFailure::kUnreadable, kShortReadError};
            return std::nullopt;
        }
        done += read;
    }
    const FileStamp stamp{bytes.size(), TimeOf(info.ftLastWriteTime), HashBytes(bytes)};
    return SaveFile(std::move(bytes), stamp);
}

}  // namespace win32

namespace {

ReadError FailureOf(DWORD error) {
    if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION) {
        return {ReadFailure::kBusy, static_cast<int>(error)};
    }
    const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
                         error == ERROR_INVALID_NAME || error == ERROR_BAD_NETPATH ||
                         error == ERROR_INVALID_DRIVE;
    return {missing ? ReadFailure::kMissing : ReadFailure::kUnreadable, static_cast<int>(error)};
}

}  // namespace

std::optional<SaveFile> SaveFile::Read(const std::filesystem::path& path, ReadError* why) {
    ReadError ignored;
    ReadError& error = why ? *why : ignored;
    error = {};
    // A folder is named as such before any opening (opening one needs a flag of its own).
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        error = FailureOf(::GetLastError());
        return std::nullopt;
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        error = {ReadFailure::kNotASave, 0};
        return std::nullopt;
    }
    const win32::Handle file(::CreateFileW(path.c_str(), GENERIC_READ,
                                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) {
        error = FailureOf(::GetLastError());
        return std::nullopt;
    }
    return win32::ReadHandle(file.get(), error);
}

}  // namespace velmora
