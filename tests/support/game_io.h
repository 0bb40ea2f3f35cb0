// File access where the game saves at the worst moment: a step the test gives runs right before
// each exchange of the editor's new file with the save, another right after it, and one before the
// changed bytes are written where the save is patched in place, as the game's own save would, in
// place or by a rename. An exchange or the plain renames can be made to fail, and leases be
// unavailable, as on a file system without them.
#pragma once

#include <cerrno>
#include <filesystem>
#include <functional>
#include <span>

#include "core/file_io.h"

namespace velmora::testing {

class GameIo : public FileIo {
  public:
    std::function<void(int call)> game = [](int) {};  // given the number of the exchange
    std::function<void(int call)> afterExchange = [](int) {};
    std::function<void()> beforePatch = [] {};  // before the first changed bytes in place
    bool exchangeUnsupported = false;
    bool noLeases = false;
    int failingExchange = 0;   // the number of the exchange that fails with EIO; 0 for none
    bool renameFails = false;  // every plain rename fails with EIO

  protected:
    bool Exchange(const std::filesystem::path& a, const std::filesystem::path& b) override {
        game(++calls_);
        if (calls_ == failingExchange) return Fail(EIO);
        if (exchangeUnsupported) return Fail(EINVAL);
        const bool exchanged = FileIo::Exchange(a, b);
        const int error = errno;
        if (exchanged) afterExchange(calls_);
        errno = error;
        return exchanged;
    }
    Lease TakeLease(FileHandle file) override {
        return noLeases ? Lease::kUnavailable : FileIo::TakeLease(file);
    }
    bool WriteAt(FileHandle file, std::span<const std::uint8_t> bytes,
                 std::int64_t offset) override {
        if (!patched_) beforePatch();
        patched_ = true;
        return FileIo::WriteAt(file, bytes, offset);
    }
    bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        return renameFails ? Fail(EIO) : FileIo::Rename(from, to);
    }

  private:
    static bool Fail(int error) {
        errno = error;
        return false;
    }

    int calls_ = 0;
    bool patched_ = false;
};

}  // namespace velmora::testing
