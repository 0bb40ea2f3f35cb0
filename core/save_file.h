// The bytes of one save file, read once through a read-only opening, and the checked little-endian
// reads every section reader uses. A read that would pass the end of the file or reach offset 32767
// fails: nothing is ever invented.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/save_patch.h"

namespace velmora {

// What identifies one state of a file on disk: a write-back refuses when the file no longer matches
// the stamp of the last load or write.
struct FileStamp {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type modified{};
    std::uint64_t hash = 0;

    bool operator==(const FileStamp&) const = default;
};

std::uint64_t HashBytes(std::span<const std::uint8_t> bytes);

// Why a path could not be read as a save.
enum class ReadFailure {
    kNone,
    kMissing,     // nothing at the path (or a link to nothing)
    kNotASave,    // not a regular file, or larger than kMaxSaveSize
    kUnreadable,  // it could not be opened or read; `error` says why
    kBusy,        // another program (the game) holds it open without sharing it (Windows)
};

struct ReadError {
    ReadFailure failure = ReadFailure::kNone;
    int error = 0;  // the system error number (see ErrorWords) for kUnreadable
};

// The system error number of a read that found the file shorter than a moment before (EIO on
// Linux, ERROR_HANDLE_EOF on Windows): the game was rewriting it.
extern const int kShortReadError;

class SaveFile {
  public:
    explicit SaveFile(std::vector<std::uint8_t> bytes, FileStamp stamp = {});

    // Reads the whole file at `path`, following links; nullopt when it is missing, is not a
    // regular file of at most kMaxSaveSize bytes, or cannot be read, and then `why` (when given)
    // says which. The type and size are checked before any buffer is made. Never creates it.
    static std::optional<SaveFile> Read(const std::filesystem::path& path,
                                        ReadError* why = nullptr);

    std::optional<std::uint8_t> U8(int offset) const;
    std::optional<std::int16_t> I16(int offset) const;
    std::optional<std::int32_t> I32(int offset) const;
    // `count` raw bytes starting at `offset`.
    std::optional<std::string> Bytes(int offset, int count) const;

    // True when `count` bytes from `offset` lie inside the file and below the offset limit.
    bool Readable(int offset, int count) const;

    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    // Writes `patch` into the bytes held, when it fits them (false otherwise, nothing written). The
    // stamp still names the file as it was read.
    bool Apply(const SavePatch& patch);
    const FileStamp& stamp() const { return stamp_; }

  private:
    std::vector<std::uint8_t> bytes_;
    FileStamp stamp_;
};

}  // namespace velmora
