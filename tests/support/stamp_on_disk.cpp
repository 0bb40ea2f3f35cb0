// The stamp of a file on disk, as a read of the save gives it.
#include "core/save_file.h"
#include "tests/support/save_builder.h"

namespace velmora::testing {

std::optional<FileStamp> StampOnDisk(const std::filesystem::path& path) {
    const auto file = SaveFile::Read(path);
    return file ? std::optional(file->stamp()) : std::nullopt;
}

}  // namespace velmora::testing
