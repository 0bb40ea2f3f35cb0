// Conversion of personal names between the editor's GB2312/GBK bytes and the Big5 bytes of the
// save file, one double-byte character at a time through the code-page tables. Bytes that do not
// start a convertible pair are copied unchanged; while the tables cannot be loaded, names pass
// through unconverted and every later conversion tries the load again.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "codec/code_tables.h"

namespace velmora {

std::string EncodeName(std::string_view gbText);     // GB2312 text -> Big5 bytes
std::string DecodeName(std::string_view big5Bytes);  // Big5 bytes -> GB2312 text

// Index of a GB2312 code in the GB2312 -> Big5 table: 0-8177 for a GB2312 pair.
int GbIndex(std::uint8_t lead, std::uint8_t trail);
// Index of a Big5 code in the Big5 -> GB2312 table; 0 for a trail byte that has no cell.
int Big5Index(std::uint8_t lead, std::uint8_t trail);
// Lead 0xA1-0xF7, trail 0xA1-0xFE.
bool IsGbPair(std::uint8_t lead, std::uint8_t trail);
// Lead 0xA1 or above (no upper bound), trail 0x40-0x7E or 0xA1-0xFE.
bool IsBig5Pair(std::uint8_t lead, std::uint8_t trail);

}  // namespace velmora
