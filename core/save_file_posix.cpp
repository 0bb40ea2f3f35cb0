#include "core/save_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <utility>

#include "core/posix_file.h"
#include "core/save_layout.h"

namespace velmora {

const int kShortReadError = EIO;

namespace posix {

FileStamp StampOf(const struct stat& st, std::span<const std::uint8_t> bytes) {
    const std::chrono::sys_time<std::chrono::nanoseconds> modified{
        std::chrono::seconds(st.st_mtim.tv_sec) + std::chrono::nanoseconds(st.st_mtim.tv_nsec)};
    return {bytes.size(), std::chrono::file_clock::from_sys(modified), HashBytes(bytes)};
}

}  // namespace posix

namespace {

bool CanBeASave(const struct stat& st) {
    return S_ISREG(st.st_mode) && st.st_size <= kMaxSaveSize;
}

ReadError FailureOfErrno(int error) {
    const bool missing = error == ENOENT || error == ENOTDIR || error == ELOOP;
    return {missing ? ReadFailure::kMissing : ReadFailure::kUnreadable, error};
}

// Reads the first bytes.size() bytes of `fd` from its start; false with errno set when the file
// ends early or a read fails.
bool ReadExactly(int fd, std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n =
            ::pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {  // the file got shorter meanwhile: a failed read
            errno = kShortReadError;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

std::optional<SaveFile> SaveFile::Read(const std::filesystem::path& path, ReadError* why) {
    ReadError ignored;
    ReadError& error = why ? *why : ignored;
    error = {};
    // The type and size are checked before the opening, so that a device is never opened, and
    // again on the opened file, so that the size and the time of the stamp belong to the very file
    // whose bytes are read. Not blocking: a pipe put in the save's place meanwhile must not hang
    // the editor.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        error = FailureOfErrno(errno);
        return std::nullopt;
    }
    if (!CanBeASave(st)) {
        error = {ReadFailure::kNotASave, 0};
        return std::nullopt;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = FailureOfErrno(errno);
        return std::nullopt;
    }
    auto file = posix::ReadOpen(fd, &error);
    ::close(fd);
    return file;
}

std::optional<SaveFile> posix::ReadOpen(int fd, ReadError* why) {
    ReadError ignored;
    ReadError& error = why ? *why : ignored;
    error = {};
    struct stat st {};
    std::vector<std::uint8_t> bytes;
    if (::fstat(fd, &st) != 0) {
        error = {ReadFailure::kUnreadable, errno};
    } else if (!CanBeASave(st)) {
        error = {ReadFailure::kNotASave, 0};
    } else {
        bytes.resize(static_cast<std::size_t>(st.st_size));
        if (!ReadExactly(fd, bytes)) error = {ReadFailure::kUnreadable, errno};
    }
    if (error.failure != ReadFailure::kNone) return std::nullopt;
    const FileStamp stamp = StampOf(st, bytes);
    return SaveFile(std::move(bytes), stamp);
}

}  // namespace velmora
