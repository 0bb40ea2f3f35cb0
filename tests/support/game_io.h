// File access where the game saves at the worst moment: a step the test gives runs right before
// each exchange of the editor's new file with the save (or before its plain rename, where the file
// system has no exchange), as the game's own save would, in place or by a rename.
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

  protected:
    bool Exchange(const std::filesystem::path& a, const std::filesystem::path& b) override {
        game(++calls_);
        if (!exchangeUnsupported) return FileIo::Exchange(a, b);
        errno = EINVAL;
        return false;
    }

  private:
    int calls_ = 0;
};

}  // namespace velmora::testing
