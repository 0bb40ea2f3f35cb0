#include "shell/save_file.h"

#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "shell/save_layout.h"

namespace velmora {

std::uint64_t HashBytes(const std::vector<std::uint8_t>& bytes) {
    // 64-bit FNV-1a: cheap, and enough to notice another program's write of the same size and time.
    std::uint64_t hash = 14695981039346656037ull;
    for (std::uint8_t b : bytes) {
        hash ^= b;
        hash *= 1099511628211ull;
    }
    return hash;
}

SaveFile::SaveFile(std::vector<std::uint8_t> bytes, FileStamp stamp)
    : bytes_(std::move(bytes)), stamp_(stamp) {}

std::optional<SaveFile> SaveFile::Read(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    const auto modified = std::filesystem::last_write_time(path, ec);
    if (ec) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                    std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    FileStamp stamp{bytes.size(), modified, HashBytes(bytes)};
    return SaveFile(std::move(bytes), stamp);
}

bool SaveFile::Readable(int offset, int count) const {
    if (offset < 0 || count < 0) return false;
    const long long end = static_cast<long long>(offset) + count;
    return end <= kOffsetLimit && end <= static_cast<long long>(bytes_.size());
}

std::optional<std::uint8_t> SaveFile::U8(int offset) const {
    if (!Readable(offset, 1)) return std::nullopt;
    return bytes_[static_cast<std::size_t>(offset)];
}

std::optional<std::int16_t> SaveFile::I16(int offset) const {
    if (!Readable(offset, 2)) return std::nullopt;
    const auto at = static_cast<std::size_t>(offset);
    return static_cast<std::int16_t>(bytes_[at] | (bytes_[at + 1] << 8));
}

std::optional<std::int32_t> SaveFile::I32(int offset) const {
    if (!Readable(offset, 4)) return std::nullopt;
    const auto at = static_cast<std::size_t>(offset);
    const std::uint32_t value = std::uint32_t{bytes_[at]} | (std::uint32_t{bytes_[at + 1]} << 8) |
                                (std::uint32_t{bytes_[at + 2]} << 16) |
                                (std::uint32_t{bytes_[at + 3]} << 24);
    return static_cast<std::int32_t>(value);
}

std::optional<std::string> SaveFile::Bytes(int offset, int count) const {
    if (!Readable(offset, count)) return std::nullopt;
    const auto first = bytes_.begin() + offset;
    return std::string(first, first + count);
}

std::optional<FileStamp> CurrentStamp(const std::filesystem::path& path) {
    auto file = SaveFile::Read(path);
    if (!file) return std::nullopt;
    return file->stamp();
}

}  // namespace velmora
