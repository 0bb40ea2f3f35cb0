/*
 * Converts names between GB2312 and Big5 bytes by walking the text with index i. When the byte at
 * i and the next form a pair of the source code page, the pair's table index is looked up in the
 * code-page tables, the two result bytes are appended (high byte first) and i moves on by 2. Any
 * other byte is copied alone and i moves on by 1.
 */
#include "codec/name_codec.h"

#include <cstddef>

namespace velmora {
namespace {

// A failed load leaves TablesLoaded false, so each later conversion calls LoadTables again.
bool EnsureTables() {
    if (!TablesLoaded()) LoadTables();
    return TablesLoaded();
}

void AppendCode(std::string& out, std::uint16_t code) {
    out.push_back(static_cast<char>(code >> 8));
    out.push_back(static_cast<char>(code & 0xFF));
}

std::uint8_t ByteAt(std::string_view text, std::size_t i) {
    return static_cast<std::uint8_t>(text[i]);
}

bool IsBig5Trail(std::uint8_t trail) {
    return (trail >= 0x40 && trail <= 0x7E) || (trail >= 0xA1 && trail <= 0xFE);
}

}  // namespace

// Each lead row holds 94 trails. Lead 0xB0 with trail 0xA1 gives 15 * 94 + 0 = 1410, and 0xF7 0xFE
// gives 86 * 94 + 93 = 8177.
int GbIndex(std::uint8_t lead, std::uint8_t trail) {
    return (lead - 0xA1) * 94 + (trail - 0xA1);
}

// Each lead row holds 157 cells: 63 for trails 0x40-0x7E, then 94 for 0xA1-0xFE. Lead 0xA4 with
// trail 0xA1 gives 3 * 157 + 63 + 0 = 534.
int Big5Index(std::uint8_t lead, std::uint8_t trail) {
    if (trail >= 0x40 && trail <= 0x7E) return (lead - 0xA1) * 157 + (trail - 0x40);
    if (trail >= 0xA1 && trail <= 0xFE) return (lead - 0xA1) * 157 + 63 + (trail - 0xA1);
    return 0;
}

bool IsGbPair(std::uint8_t lead, std::uint8_t trail) {
    return lead >= 0xA1 && lead <= 0xF7 && trail >= 0xA1 && trail <= 0xFE;
}

bool IsBig5Pair(std::uint8_t lead, std::uint8_t trail) {
    return lead >= 0xA1 && IsBig5Trail(trail);
}

std::string EncodeName(std::string_view gbText) {
    if (!EnsureTables()) return std::string(gbText);
    std::string out;
    std::size_t i = 0;
    while (i < gbText.size()) {
        if (i + 1 < gbText.size() && IsGbPair(ByteAt(gbText, i), ByteAt(gbText, i + 1))) {
            AppendCode(out, GbToBig5Entry(GbIndex(ByteAt(gbText, i), ByteAt(gbText, i + 1))));
            i += 2;
        } else {
            out.push_back(gbText[i]);
            i += 1;
        }
    }
    return out;
}

std::string DecodeName(std::string_view big5Bytes) {
    if (!EnsureTables()) return std::string(big5Bytes);
    std::string out;
    std::size_t i = 0;
    while (i < big5Bytes.size()) {
        const bool pair =
            i + 1 < big5Bytes.size() && IsBig5Pair(ByteAt(big5Bytes, i), ByteAt(big5Bytes, i + 1));
        const int index = pair ? Big5Index(ByteAt(big5Bytes, i), ByteAt(big5Bytes, i + 1)) : -1;
        // IsBig5Pair sets no upper bound on the lead, so a high lead can index past the table.
        // Such a lead byte is copied alone, and its trail is looked at again as a lead.
        if (index >= 0 && index < kBig5ToGbEntries) {
            AppendCode(out, Big5ToGbEntry(index));
            i += 2;
        } else {
            out.push_back(big5Bytes[i]);
            i += 1;
        }
    }
    return out;
}

}  // namespace velmora
