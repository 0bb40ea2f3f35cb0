// A temporary folder for tests whose files have names Qt cannot list (bytes that are not UTF-8, as
// GBK names are): QTemporaryDir would leave those behind, this one removes them.
#pragma once

#include <filesystem>

namespace velmora::testing {

// A folder name in GBK bytes, as archives from China unpack: 平安, not valid UTF-8.
inline constexpr char kGbkName[] = "\xc6\xbd\xb0\xb2";

class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace velmora::testing
