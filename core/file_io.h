// Reading a save file whole and replacing it atomically: a temporary file in the same folder is
// written, flushed and renamed over the save, keeping its permissions, so that after a crash the
// player has the old file or the new one, never half of each. Each step is a virtual function so
// that tests can make any of them fail.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "core/save_file.h"

namespace velmora {

class FileIo {
  public:
    virtual ~FileIo() = default;

    virtual std::optional<SaveFile> Read(const std::filesystem::path& path);
    // Replaces `target` with `bytes`. Returns nothing on success, otherwise the reason; the target
    // is then unchanged and no temporary file is left behind.
    std::optional<std::string> ReplaceAtomically(const std::filesystem::path& target,
                                                 std::span<const std::uint8_t> bytes);
    // Creates `path` holding `bytes`, flushed to disk; never replaces an existing file. Returns
    // nothing on success, otherwise the reason; no part of the file is then left behind.
    std::optional<std::string> CreateNew(const std::filesystem::path& path,
                                         std::span<const std::uint8_t> bytes);

  protected:
    // The steps of ReplaceAtomically. Each returns false and leaves errno set on failure.
    virtual int CreateTemporary(std::string& pathTemplate);
    // The opening of CreateNew: a descriptor for writing, or -1 (also when `path` exists).
    virtual int OpenNew(const std::filesystem::path& path);
    virtual bool WriteAll(int fd, std::span<const std::uint8_t> bytes);
    virtual bool Flush(int fd);
    virtual bool Rename(const std::filesystem::path& from, const std::filesystem::path& to);
};

// The file access the program uses outside tests.
FileIo& DefaultFileIo();

}  // namespace velmora
