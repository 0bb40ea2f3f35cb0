// File access whose steps fail on demand, as a read-only folder, a full disk or a failed rename
// would, whoever runs the test (permission bits stop nothing for root).
#pragma once

#include <cerrno>
#include <filesystem>
#include <optional>
#include <span>

#include "core/file_io.h"

namespace velmora::testing {

class FailingIo : public FileIo {
  public:
    enum class Step { kNone, kRead, kCreate, kWrite, kFlush, kRename };
    // `error`, when given, is the errno of the failing step instead of its usual one.
    explicit FailingIo(Step step, int error = 0) : step_(step), error_(error) {}

    void set_step(Step step) { step_ = step; }

    // kRead: the file cannot be read, as one the user has no permission for.
    std::optional<SaveFile> Read(const std::filesystem::path& path, ReadError* why) override {
        if (step_ != Step::kRead) return FileIo::Read(path, why);
        if (why) *why = {ReadFailure::kUnreadable, EACCES};
        return std::nullopt;
    }

  protected:
    // kCreate fails both the temporary file of a replacement and a new file.
    FileHandle CreateTemporary(std::filesystem::path& path) override {
        return step_ == Step::kCreate ? FailOpen(Error(EACCES)) : FileIo::CreateTemporary(path);
    }
    bool WriteAll(FileHandle file, std::span<const std::uint8_t> bytes) override {
        if (step_ != Step::kWrite) return FileIo::WriteAll(file, bytes);
        FileIo::WriteAll(file,
                         bytes.first(bytes.size() / 2));  // part of the file, then a full disk
        return Fail(Error(ENOSPC));
    }
    bool Flush(FileHandle file) override {
        return step_ == Step::kFlush ? Fail(Error(EIO)) : FileIo::Flush(file);
    }
    // kRename fails the exchange and the plain rename alike.
    bool Exchange(const std::filesystem::path& a, const std::filesystem::path& b) override {
        return step_ == Step::kRename ? Fail(EXDEV) : FileIo::Exchange(a, b);
    }
    bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        return step_ == Step::kRename ? Fail(EXDEV) : FileIo::Rename(from, to);
    }

  private:
    int Error(int usual) const { return error_ != 0 ? error_ : usual; }
    static bool Fail(int error) {
        errno = error;
        return false;
    }
    static FileHandle FailOpen(int error) {
        errno = error;
        return {};
    }
    Step step_;
    int error_;
};

}  // namespace velmora::testing
