// File access where the game saves at the worst moment: a step the test gives runs right before
// each exchange of the editor's new file with the save (or before its plain rename, where the file
// system has no exchange), as the game's own save would, in place or by a rename. An exchange or
// the plain renames can be made to fail.
#pragma once

#include <cerrno>
#include <filesystem>
#include <functional>

#include "core/file_io.h"

namespace velmora::testing {

class GameIo : public FileIo {
  public:
    std::function<void(int call)> game = [](int) {};  // given the number of the exchange
    bool exchangeUnsupported = false;
    int failingExchange = 0;   // the number of the exchange that fails with EIO; 0 for none
    bool renameFails = false;  // every plain rename fails with EIO

  protected:
    bool Exchange(const std::filesystem::path& a, const std::filesystem::path& b) override {
        game(++calls_);
        if (calls_ == failingExchange) return Fail(EIO);
        if (!exchangeUnsupported) return FileIo::Exchange(a, b);
        return Fail(EINVAL);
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
};

}  // namespace velmora::testing
