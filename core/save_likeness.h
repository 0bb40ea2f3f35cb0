// Whether a file looks like a save of the game, from what the format itself states: a file that
// does not is never loaded as a save nor written. The format has no magic number and no stated
// size, so the check is what every save holds: counts that are not negative, a layout that ends
// inside the file and below the offset limit, and an era and emperor name of two-byte characters
// (a lead byte 0x81-0xFE, as the format reads names) or blank slots. A file that begins as a
// program does (ELF, a Windows executable, a script) is refused too. The execute bit says nothing:
// FAT, exFAT and NTFS mounts set it on every file.
#pragma once

#include <cstdint>
#include <span>

namespace velmora {

bool LooksLikeASave(std::span<const std::uint8_t> bytes);

}  // namespace velmora
