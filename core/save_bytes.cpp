/*
 * Holds one save file's bytes and gives bounds-checked little-endian reads over them, plus the
 * hash that goes into a file's stamp. Every read first asks Readable, which refuses a negative
 * offset or count and any span ending past the file's size or kOffsetLimit. A read that fails
 * yields nullopt and touches no memory. Apply changes the bytes only when the patch says it fits
 * the file's size.
 */
#include "core/save_file.h"

#include <cstring>
#include <utility>

#include "core/save_layout.h"

namespace velmora {

std::uint64_t HashBytes(std::span<const std::uint8_t> bytes) {
    // Four lanes of eight bytes a step, each lane a multiply and a fold, so that the lanes run side
    // by side: cheap next to reading the file, and enough to notice another program's write of the
    // same size and time.
    constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
    constexpr std::size_t kLanes = 4;
    std::uint64_t lanes[kLanes];
    for (std::size_t k = 0; k < kLanes; ++k)
        lanes[k] = (14695981039346656037ull + k) ^ bytes.size();
    const auto mix = [](std::uint64_t hash, std::uint64_t word) {
        hash = (hash ^ word) * kMultiplier;
        return hash ^ (hash >> 29);
    };
    std::size_t i = 0;
    // Only whole 32-byte blocks go through the lanes: 70 bytes run two blocks, leaving i at 64,
    // and the last 6 bytes fall to the byte loop below.
    for (; i + 8 * kLanes <= bytes.size(); i += 8 * kLanes) {
        for (std::size_t k = 0; k < kLanes; ++k) {
            std::uint64_t word;
            std::memcpy(&word, bytes.data() + i + 8 * k, sizeof word);
            lanes[k] = mix(lanes[k], word);
        }
    }
    std::uint64_t hash = lanes[0];
    for (std::size_t k = 1; k < kLanes; ++k) hash = mix(hash, lanes[k]);
    // The tail is folded in one byte at a time, without the shift step the lanes use.
    for (; i < bytes.size(); ++i) hash = (hash ^ bytes[i]) * kMultiplier;
    return hash;
}

SaveFile::SaveFile(std::vector<std::uint8_t> bytes, FileStamp stamp)
    : bytes_(std::move(bytes)), stamp_(stamp) {}

bool SaveFile::Readable(int offset, int count) const {
    if (offset < 0 || count < 0) return false;
    // Summed in long long so that a large offset plus count cannot overflow int: offset 32760 with
    // count 8 ends at 32768, past kOffsetLimit, so this is false even in a bigger file.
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
    // Low byte first, so bytes 0x34 0x12 read as 0x1234, and the cast turns 0xFF 0xFF into -1.
    return static_cast<std::int16_t>(bytes_[at] | (bytes_[at + 1] << 8));
}

std::optional<std::int32_t> SaveFile::I32(int offset) const {
    if (!Readable(offset, 4)) return std::nullopt;
    const auto at = static_cast<std::size_t>(offset);
    // Each byte is widened to unsigned 32 bits before it is shifted, so moving a byte into the top
    // position cannot overflow a signed int.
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

bool SaveFile::Apply(const SavePatch& patch) {
    if (!patch.FitsFileOf(bytes_.size())) return false;
    patch.ApplyTo(bytes_);
    return true;
}

}  // namespace velmora
