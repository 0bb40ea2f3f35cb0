#include "core/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace velmora {

std::optional<SaveFile> FileIo::Read(const std::filesystem::path& path) {
    return SaveFile::Read(path);
}

std::optional<std::string> FileIo::ReplaceAtomically(const std::filesystem::path& target,
                                                     std::span<const std::uint8_t> bytes) {
    struct stat original {};
    if (::stat(target.c_str(), &original) != 0) return std::strerror(errno);

    std::string temporary = target.string() + ".velmora-XXXXXX";
    const int fd = CreateTemporary(temporary);
    if (fd < 0) return std::strerror(errno);

    const bool written =
        ::fchmod(fd, original.st_mode & 07777) == 0 && WriteAll(fd, bytes) && Flush(fd);
    const int writeErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        ::unlink(temporary.c_str());
        return std::strerror(written ? errno : writeErrno);
    }
    if (!Rename(temporary, target)) {
        const int renameErrno = errno;
        ::unlink(temporary.c_str());
        return std::strerror(renameErrno);
    }
    return std::nullopt;
}

std::optional<std::string> FileIo::CreateNew(const std::filesystem::path& path,
                                             std::span<const std::uint8_t> bytes) {
    const int fd = OpenNew(path);
    if (fd < 0) return std::strerror(errno);
    const bool written = WriteAll(fd, bytes) && Flush(fd);
    const int writeErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (written && closed) return std::nullopt;
    ::unlink(path.c_str());
    return std::strerror(written ? errno : writeErrno);
}

int FileIo::CreateTemporary(std::string& pathTemplate) {
    return ::mkstemp(pathTemplate.data());
}

int FileIo::OpenNew(const std::filesystem::path& path) {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}

bool FileIo::WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(n));
    }
    return true;
}

bool FileIo::Flush(int fd) {
    return ::fsync(fd) == 0;
}

bool FileIo::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}

FileIo& DefaultFileIo() {
    static FileIo io;
    return io;
}

}  // namespace velmora
