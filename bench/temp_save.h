// A built save in a temporary folder, removed when the benchmark program ends.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/save_builder.h"

namespace velmora::bench {

class TempSave {
  public:
    // mkdtemp replaces the XXXXXX in place with a new, unique folder name, and the built save is
    // written into that folder as king1.sav.
    TempSave(int officials, int children) {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-bench-XXXXXX");
        folder_ = ::mkdtemp(pattern.data());
        path_ = folder_ / "king1.sav";
        testing::WriteBytes(path_, testing::BuildSave(testing::DefaultSave(officials, children)));
    }
    // Errors are caught in ec, so a failed removal never throws from the destructor.
    ~TempSave() {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    // Copies are forbidden because each copy's destructor would remove the same folder.
    TempSave(const TempSave&) = delete;
    TempSave& operator=(const TempSave&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path folder_;
    std::filesystem::path path_;
};

}  // namespace velmora::bench
