/*
 * Converts between UTF-8 and GBK bytes through an embedded table laid out as a grid of
 * lead-by-trail cells, each holding a 16-bit code point with its low byte first. CellOf reads one
 * cell, and 0 means no character. CodeOf builds the reverse map once, on first use. Gb decodes
 * UTF-8 with Chars and looks each character up in that map; Utf8 reads GBK byte pairs through
 * CellOf and encodes each result with Utf8Of.
 */
#include "tests/support/gbk.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "tests/support/gbk_block.h"

namespace velmora::testing {
namespace {

// The table's grid: leads 0x81-0xFE, trails 0x40-0xFE.
constexpr int kFirstLead = 0x81, kFirstTrail = 0x40, kTrails = 0xFF - kFirstTrail;
constexpr char32_t kReplacement = 0xFFFD;

// The cell index is (lead - 0x81) * 191 + (trail - 0x40), times two bytes. For example, lead 0x82
// and trail 0x41 give (191 + 1) * 2 = 384. A byte pair outside the grid returns 0, which callers
// treat as "no character".
char32_t CellOf(int lead, int trail) {
    if (lead < kFirstLead || lead > 0xFE || trail < kFirstTrail || trail > 0xFE) return 0;
    const std::size_t at =
        2 * static_cast<std::size_t>((lead - kFirstLead) * kTrails + (trail - kFirstTrail));
    // A cell that lies past the end of the table reads as empty rather than being read out of
    // bounds.
    if (at + 1 >= embedded::kGbkToUnicodeBlockSize) return 0;
    return embedded::kGbkToUnicodeBlock[at] | (embedded::kGbkToUnicodeBlock[at + 1] << 8);
}

// Each character's first cell, for the way back.
const std::unordered_map<char32_t, std::uint16_t>& CodeOf() {
    // The map is a function-local static, so it is built on the first call only, and its
    // initialisation is thread-safe.
    static const std::unordered_map<char32_t, std::uint16_t> codes = [] {
        std::unordered_map<char32_t, std::uint16_t> made;
        for (int lead = kFirstLead; lead <= 0xFE; ++lead) {
            for (int trail = kFirstTrail; trail <= 0xFE; ++trail) {
                // Leads and trails are visited in ascending order, and emplace keeps the first
                // entry for a key. When two cells hold the same character, the lowest GBK code
                // wins.
                if (const char32_t ch = CellOf(lead, trail))
                    made.emplace(ch, static_cast<std::uint16_t>(lead << 8 | trail));
            }
        }
        return made;
    }();
    return codes;
}

}  // namespace

std::u32string Chars(std::string_view utf8) {
    std::u32string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int follow = lead < 0x80    ? 0
                           : lead >= 0xF0 ? 3
                           : lead >= 0xE0 ? 2
                           : lead >= 0xC0 ? 1
                                          : -1;
        // The mask keeps the payload bits of the lead: 0x1F for two-byte, 0x0F for three-byte and
        // 0x07 for four-byte sequences. For example, C3 A9 gives 3 from the lead, then 3 << 6 |
        // 0x29 = 0xE9.
        char32_t ch = follow == 0 ? lead : lead & (0x3F >> follow);
        // A sequence cut off by the end of the text, or a stray continuation byte (follow -1),
        // becomes U+FFFD. Only its first byte is skipped, so the bytes after it are scanned again
        // as leads.
        bool whole = follow >= 0 && i + static_cast<std::size_t>(follow) < utf8.size();
        for (int k = 1; whole && k <= follow; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
            whole = (next & 0xC0) == 0x80;
            ch = ch << 6 | (next & 0x3F);
        }
        out += whole ? ch : kReplacement;
        i += whole ? static_cast<std::size_t>(follow) + 1 : 1;
    }
    return out;
}

// The number of bytes is chosen by range. For example, 0xFFFD is below 0x10000 and so becomes EF
// BF BD.
std::string Utf8Of(char32_t ch) {
    std::string out;
    if (ch < 0x80) {
        out += static_cast<char>(ch);
    } else if (ch < 0x800) {
        out += static_cast<char>(0xC0 | ch >> 6);
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        out += static_cast<char>(0xE0 | ch >> 12);
        out += static_cast<char>(0x80 | (ch >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | ch >> 18);
        out += static_cast<char>(0x80 | (ch >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (ch >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    }
    return out;
}

std::string Gb(std::string_view utf8) {
    std::string out;
    for (const char32_t ch : Chars(utf8)) {
        if (ch < 0x80) {
            out += static_cast<char>(ch);
        } else if (const auto found = CodeOf().find(ch); found != CodeOf().end()) {
            // The GBK code is written with the lead byte first, then the trail byte.
            out += static_cast<char>(found->second >> 8);
            out += static_cast<char>(found->second & 0xFF);
        } else {
            out += '?';
        }
    }
    return out;
}

std::string Utf8(std::string_view gb) {
    std::string out;
    for (std::size_t i = 0; i < gb.size(); ++i) {
        const auto lead = static_cast<unsigned char>(gb[i]);
        if (lead < 0x80) {
            out += static_cast<char>(lead);
            continue;
        }
        // A lead byte at the very end of the input has no trail, so it yields U+FFFD.
        const char32_t ch =
            i + 1 < gb.size() ? CellOf(lead, static_cast<unsigned char>(gb[i + 1])) : 0;
        out += Utf8Of(ch ? ch : kReplacement);
        // The trail is consumed only when the pair names a character. Otherwise the next byte is
        // read again as a lead, so an ASCII byte after a bad lead survives.
        if (ch) ++i;
    }
    return out;
}

}  // namespace velmora::testing
