#include "core/save_likeness.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/save_layout.h"

namespace velmora {
namespace {

// How programs begin: an ELF file, a Windows (or DOS) executable, a script.
constexpr std::array<std::string_view, 3> kProgramStarts = {
    "\x7F"
    "ELF",
    "MZ", "#!"};

bool BeginsLikeAProgram(std::span<const std::uint8_t> bytes) {
    return std::any_of(kProgramStarts.begin(), kProgramStarts.end(), [&](std::string_view start) {
        return bytes.size() >= start.size() &&
               std::equal(start.begin(), start.end(), bytes.begin(),
                          [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
    });
}

int I16At(std::span<const std::uint8_t> bytes, int offset) {
    const auto at = static_cast<std::size_t>(offset);
    return static_cast<std::int16_t>(bytes[at] | (bytes[at + 1] << 8));
}

// A two-character name field: each slot a two-byte character as the format reads one (a lead
// byte from 0x81 to 0xFE and the byte after it), or blank (two spaces).
bool HoldsAName(std::span<const std::uint8_t> bytes, int offset) {
    for (int slot = 0; slot < head::kNameChars; ++slot) {
        const std::uint8_t lead = bytes[static_cast<std::size_t>(offset + 2 * slot)];
        const std::uint8_t trail = bytes[static_cast<std::size_t>(offset + 2 * slot + 1)];
        const bool blank = lead == ' ' && trail == ' ';
        if (!blank && !(lead >= 0x81 && lead <= 0xFE)) return false;
    }
    return true;
}

}  // namespace

SaveShape ShapeOf(std::span<const std::uint8_t> bytes) {
    if (BeginsLikeAProgram(bytes)) return SaveShape::kNotASave;
    // Every byte read below lies before the end checked first.
    const long long size = static_cast<long long>(bytes.size());
    const long long end = std::min<long long>(kOffsetLimit, size);
    if (kOfficialCountOffset + 2 > end) return SaveShape::kNotASave;
    if (!HoldsAName(bytes, head::kEraName) || !HoldsAName(bytes, head::kEmperorName)) {
        return SaveShape::kNotASave;
    }
    const int officials = I16At(bytes, kOfficialCountOffset);
    if (officials < 0) return SaveShape::kNotASave;
    const int consortBase = ConsortBaseFor(officials);
    // Without the children's count, the layout is at least that of a save without children.
    int children = 0;
    if (ChildCountOffset(consortBase) + 2 <= end) {
        children = I16At(bytes, ChildCountOffset(consortBase));
        if (children < 0) return SaveShape::kNotASave;
    }
    const int layoutEnd = EquipmentOffsetFor(RegionBaseFor(ChildBaseFor(consortBase), children)) +
                          2 * kEquipmentCount;
    if (layoutEnd > kOffsetLimit) return SaveShape::kNotASave;
    return layoutEnd > size ? SaveShape::kCutShort : SaveShape::kWhole;
}

bool LooksLikeASave(std::span<const std::uint8_t> bytes) {
    return ShapeOf(bytes) == SaveShape::kWhole;
}

}  // namespace velmora
