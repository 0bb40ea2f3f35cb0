/*
 * Records writes as (offset, bytes) pairs, each integer stored as little-endian bytes, and applies
 * them to an in-memory copy of the file in the order they were recorded. A later write over the
 * same bytes therefore wins. ApplyTo relies on FitsFileOf having passed for the same file size.
 */
#include "core/save_patch.h"

#include "core/save_layout.h"

namespace velmora {

void SavePatch::PutU8(int offset, std::uint8_t value) {
    PutBytes(offset, std::string(1, static_cast<char>(value)));
}

void SavePatch::PutI16(int offset, std::int16_t value) {
    const auto bits = static_cast<std::uint16_t>(value);
    // Low byte first: -2 becomes bits 0xFFFE, stored as FE then FF.
    const char bytes[] = {static_cast<char>(bits & 0xFF), static_cast<char>(bits >> 8)};
    PutBytes(offset, std::string_view(bytes, 2));
}

void SavePatch::PutI32(int offset, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    const char bytes[] = {static_cast<char>(bits & 0xFF), static_cast<char>((bits >> 8) & 0xFF),
                          static_cast<char>((bits >> 16) & 0xFF), static_cast<char>(bits >> 24)};
    PutBytes(offset, std::string_view(bytes, 4));
}

void SavePatch::PutBytes(int offset, std::string_view bytes) {
    writes_.emplace_back(offset, std::string(bytes));
}

std::set<int> SavePatch::Offsets() const {
    std::set<int> offsets;
    for (const auto& [offset, bytes] : writes_) {
        for (int i = 0; i < static_cast<int>(bytes.size()); ++i) offsets.insert(offset + i);
    }
    return offsets;
}

bool SavePatch::FitsFileOf(std::size_t size) const {
    for (const auto& [offset, bytes] : writes_) {
        const long long end = static_cast<long long>(offset) + static_cast<long long>(bytes.size());
        // The end is summed in long long so an offset near INT_MAX cannot wrap. A negative offset
        // is refused even when its end falls inside the file.
        if (offset < 0 || end > kOffsetLimit || end > static_cast<long long>(size)) return false;
    }
    return true;
}

void SavePatch::ApplyTo(std::vector<std::uint8_t>& bytes) const {
    for (const auto& [offset, piece] : writes_) {
        for (std::size_t i = 0; i < piece.size(); ++i) {
            // There is no bounds check here; each index is inside the file only because FitsFileOf
            // passed for this size.
            bytes[static_cast<std::size_t>(offset) + i] = static_cast<std::uint8_t>(piece[i]);
        }
    }
}

}  // namespace velmora
