// File access that counts how often the save is read, to show how many reads one click costs.
#pragma once

#include <filesystem>
#include <optional>

#include "core/file_io.h"

namespace velmora::testing {

class CountingIo : public FileIo {
  public:
    int reads = 0;

    std::optional<SaveFile> Read(const std::filesystem::path& path, ReadError* why) override {
        ++reads;
        return FileIo::Read(path, why);
    }
};

}  // namespace velmora::testing
