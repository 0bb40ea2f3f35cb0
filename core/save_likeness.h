// Whether a file looks like a save of the game, from what the format itself states: a file that
// does not is never loaded as a save nor written. The format has no magic number and no stated
// size, so the check is what every save holds: counts that are not negative, a layout that ends
// inside the file and below the offset limit, and an era and emperor name of two-byte characters
// (a lead byte 0x81-0xFE, as the format reads names) or blank slots. A file that begins as a
// program does (ELF, a Windows executable, a script) is refused too. The execute bit says nothing:
// FAT, exFAT and NTFS mounts set it on every file. A save cut short (its head whole and a save's,
// its sections ending past the file's end) is shown as far as it goes but never written.
#pragma once

#include <cstdint>
#include <span>

namespace velmora {

// What a file is, by its bytes.
enum class SaveShape {
    kWhole,     // a save: every section its counts place lies inside the file
    kCutShort,  // a save's start, cut short: the head is whole (the officials' count with it), what
                // it holds is a save's, but the sections its counts place end past the file's end
    kNotASave,  // anything else: a program, a head cut short, a negative count, a layout past the
                // offset limit, names that are no names
};

SaveShape ShapeOf(std::span<const std::uint8_t> bytes);

// Whether `bytes` are a whole save: the only bytes ever written back.
bool LooksLikeASave(std::span<const std::uint8_t> bytes);

}  // namespace velmora
