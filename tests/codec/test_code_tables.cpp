// Tests of the code-page tables: the embedded blocks' documented entries and the load's rules.
#include <doctest.h>

#include <cstdlib>
#include <string>

#include "codec/code_tables.h"
#include "codec/name_codec.h"
#include "codec_test_util.h"

using namespace velmora;
using velmora::test::FreshTables;
using velmora::test::MakeBlock;
using velmora::test::View;

namespace {

// A code counts as Big5 when its high byte is a lead A1–F9 and its low byte a trail in 40–7E or
// A1–FE. So 0xA442 passes, while 0xA47F and 0xFA40 fail. Leads FA–FE are refused even though the
// Big5 table has rows for them.
bool IsBig5Code(std::uint16_t code) {
    const int lead = code >> 8;
    const int trail = code & 0xFF;
    return lead >= 0xA1 && lead <= 0xF9 &&
           ((trail >= 0x40 && trail <= 0x7E) || (trail >= 0xA1 && trail <= 0xFE));
}

// Splits the code into lead (high byte) and trail and defers to the codec's IsGbPair, so this
// check follows whatever that rule accepts. The pair tests show A1A1 and F7FE accepted, A0A1 and
// F8A1 refused.
bool IsGbCode(std::uint16_t code) {
    return IsGbPair(static_cast<std::uint8_t>(code >> 8), static_cast<std::uint8_t>(code & 0xFF));
}

using EntryOf = std::uint16_t (*)(int);

// Entries other than kNoCounterpart among the indices [first, last].
int CodedBetween(EntryOf entry, int first, int last) {
    // Both ends are inclusive, and each comparison adds 1 or 0. An index past a table reads
    // kNoCounterpart, as the last test checks, so a range running off the end adds nothing.
    int coded = 0;
    for (int i = first; i <= last; ++i) coded += entry(i) != kNoCounterpart;
    return coded;
}

// Big5 rows are 157 cells wide, with trail 40 at column 0, so row A4 starts at 3 × 157 = 471.
// Trail FE is column 156, so row C6 ends at 37 × 157 + 156 = 5965.
int FirstOfBig5Row(int lead) {
    return Big5Index(static_cast<std::uint8_t>(lead), 0x40);
}

int LastOfBig5Row(int lead) {
    return Big5Index(static_cast<std::uint8_t>(lead), 0xFE);
}

// Big5's ideographs: the frequent ones A440-C67E, the less frequent ones C940-F9D5.
bool IsBig5IdeographCode(std::uint16_t code) {
    // The range checks run on the whole 16-bit code. So 0xC740, a valid Big5 pair, falls in the
    // gap between the two runs and is refused.
    return IsBig5Code(code) &&
           ((code >= 0xA440 && code <= 0xC67E) || (code >= 0xC940 && code <= 0xF9D5));
}

// Always prints four lowercase digits from bit 12 down, so 0xA1 prints as 0x00a1.
std::string HexCode(int code) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out = "0x";
    for (int shift = 12; shift >= 0; shift -= 4) out += kDigits[(code >> shift) & 0xF];
    return out;
}

// One documented entry: the cell (lead, trail) of a table and its entry.
struct Entry {
    const char* name;
    // entry is the value the cell must hold. 0x2020 is how a blank reads: the FEFE row expects it
    // at the same cell where the FA–FE test expects kNoCounterpart.
    int lead, trail, entry;
};

}  // namespace

TEST_CASE_FIXTURE(FreshTables, "the embedded blocks have their full size") {
    // Each block holds two bytes per cell. 16356 = 2 × 8178 covers GB cells A1A1 (index 0) to F7FE
    // (index 8177). 29516 = 2 × 14758 covers Big5 cells A140 (index 0) to FEFE (index 14757).
    const TableBlocks blocks = EmbeddedTableBlocks();
    REQUIRE(blocks.gbToBig5);
    REQUIRE(blocks.big5ToGb);
    CHECK(blocks.gbToBig5->size() == 16356u);
    CHECK(blocks.big5ToGb->size() == 29516u);
}

TEST_CASE_FIXTURE(FreshTables, "GB -> Big5 entries") {
    const Entry rows[] = {
        {"A1A1 ideographic space", 0xA1, 0xA1, 0x2020},
        {"A1A2 、", 0xA1, 0xA2, 0xA142},
        {"A1A3 。", 0xA1, 0xA3, 0xA143},
        {"A1A4 ・ -> •", 0xA1, 0xA4, 0xA145},
        {"A1A5 ˉ", 0xA1, 0xA5, 0xA1C2},
        {"A1A6 ˇ", 0xA1, 0xA6, 0xA3BE},
        {"A1A7 ¨", 0xA1, 0xA7, 0xA14C},
        {"A1A8 〃", 0xA1, 0xA8, 0x2020},
        {"A3C1 Ａ", 0xA3, 0xC1, 0xA2CF},
        {"A2F1 Ⅰ", 0xA2, 0xF1, 0xA2B9},
        {"A2B1 ⒈", 0xA2, 0xB1, 0x2020},
        {"A8A1 ā", 0xA8, 0xA1, 0x2020},
        {"AAA1 empty row", 0xAA, 0xA1, 0x2020},
        {"AFFE empty row", 0xAF, 0xFE, 0x2020},
        {"A7A1 Cyrillic А", 0xA7, 0xA1, 0x2020},
        {"B9FA 国 -> 國", 0xB9, 0xFA, 0xB0EA},
        {"D1EE 杨 -> 楊", 0xD1, 0xEE, 0xB7A8},
        {"B6F9 儿 -> 兒", 0xB6, 0xF9, 0xA8E0},
        {"BAF3 后 -> 後", 0xBA, 0xF3, 0xABE1},
        {"CCA8 台 -> 臺", 0xCC, 0xA8, 0xBB4F},
        {"C0EE 李", 0xC0, 0xEE, 0xA7F5},
        {"BBCA 皇", 0xBB, 0xCA, 0xACD3},
        {"B9E8 硅", 0xB9, 0xE8, 0x2020},
        {"D8AD 丨", 0xD8, 0xAD, 0x2020},
        {"F7FE 齄, last index", 0xF7, 0xFE, 0x2020},
    };
    LoadTables();
    REQUIRE(TablesLoaded());
    for (const Entry& row : rows) {
        CAPTURE(row.name);
        CHECK(GbToBig5Entry(GbIndex(static_cast<std::uint8_t>(row.lead),
                                    static_cast<std::uint8_t>(row.trail))) == row.entry);
    }
}

TEST_CASE_FIXTURE(FreshTables, "Big5 -> GB entries") {
    // The reverse table is many-to-one: A578, BB4F, BBE4 and C269 all read as GB CCA8. The GB side
    // writes CCA8 only as BB4F, so Big5 A578 decodes and re-encodes as BB4F.
    const Entry rows[] = {
        {"A140 ideographic space", 0xA1, 0x40, 0x2020},
        {"A141 ，", 0xA1, 0x41, 0xA3AC},
        {"A142 、", 0xA1, 0x42, 0xA1A2},
        {"A143 。", 0xA1, 0x43, 0xA1A3},
        {"A144 ．", 0xA1, 0x44, 0x2020},
        {"A145 •", 0xA1, 0x45, 0xA1A4},
        {"A578 台", 0xA5, 0x78, 0xCCA8},
        {"BB4F 臺 -> 台", 0xBB, 0x4F, 0xCCA8},
        {"BBE4 颱 -> 台", 0xBB, 0xE4, 0xCCA8},
        {"C269 檯 -> 台", 0xC2, 0x69, 0xCCA8},
        {"B0EA 國 -> 国", 0xB0, 0xEA, 0xB9FA},
        {"ABE1 後 keeps its own code", 0xAB, 0xE1, 0xE1E1},
        {"A7F5 李", 0xA7, 0xF5, 0xC0EE},
        {"FEFE, last index", 0xFE, 0xFE, 0x2020},
    };
    LoadTables();
    REQUIRE(TablesLoaded());
    for (const Entry& row : rows) {
        CAPTURE(row.name);
        CHECK(Big5ToGbEntry(Big5Index(static_cast<std::uint8_t>(row.lead),
                                      static_cast<std::uint8_t>(row.trail))) == row.entry);
    }
}

TEST_CASE_FIXTURE(FreshTables, "every entry is a code or blank") {
    LoadTables();
    // FAIL ends the test case, so only the first bad entry is reported; later ones show only after
    // rerunning.
    for (int i = 0; i < kGbToBig5Entries; ++i) {
        const std::uint16_t entry = GbToBig5Entry(i);
        if (entry != kNoCounterpart && !IsBig5Code(entry))
            FAIL("GB->Big5 entry " << i << " is " << HexCode(entry));
    }
    for (int i = 0; i < kBig5ToGbEntries; ++i) {
        const std::uint16_t entry = Big5ToGbEntry(i);
        if (entry != kNoCounterpart && !IsGbCode(entry))
            FAIL("Big5->GB entry " << i << " is " << HexCode(entry));
    }
}

TEST_CASE_FIXTURE(FreshTables, "Big5 rows FA to FE are blank") {
    LoadTables();
    // Big5Index(FA, 40) is 89 × 157 = 13973, so this walks rows FA through FE, 785 cells, to the
    // table's end.
    for (int i = Big5Index(0xFA, 0x40); i < kBig5ToGbEntries; ++i) {
        CAPTURE(i);
        REQUIRE(Big5ToGbEntry(i) == kNoCounterpart);
    }
}

// Each count of coded entries stays within `permille` of its documented figure.
TEST_CASE_FIXTURE(FreshTables, "the coded counts stay near their figures") {
    struct Row {
        const char* name;
        bool gbTable;
        int first, last, documented, permille;
    };
    // clang-format off
    const Row rows[] = {
        {"GB->Big5, whole table", true,  0, kGbToBig5Entries - 1, 6930, 5},
        {"Big5->GB, whole table", false, 0, kBig5ToGbEntries - 1, 7111, 5},
        {"Big5->GB, rows A4-C6",  false, FirstOfBig5Row(0xA4), LastOfBig5Row(0xC6), 5241, 5},
        {"Big5->GB, rows C9-F9",  false, FirstOfBig5Row(0xC9), LastOfBig5Row(0xF9), 1597, 5},
    };
    // clang-format on
    LoadTables();
    for (const Row& row : rows) {
        CAPTURE(row.name);
        const int coded =
            CodedBetween(row.gbTable ? GbToBig5Entry : Big5ToGbEntry, row.first, row.last);
        INFO(coded << " coded, documented " << row.documented);
        // This is the integer form of |coded − documented| ≤ permille/1000 × documented. For 6930
        // at 5‰ the right side is 34650, so a drift of 34 passes and 35 fails.
        CHECK(std::abs(coded - row.documented) * 1000 <= row.permille * row.documented);
    }
}

// GB2312 rows B0-F7 hold its 6763 ideographs; only D7FA-D7FE, after the last ideograph of level 1,
// are unassigned. About 299 ideographs have no Big5 counterpart.
TEST_CASE_FIXTURE(FreshTables, "the ideographs without counterpart stay near their figure") {
    LoadTables();
    for (int trail = 0xFA; trail <= 0xFE; ++trail)
        CHECK(GbToBig5Entry(GbIndex(0xD7, static_cast<std::uint8_t>(trail))) == kNoCounterpart);
    // GbIndex(B0, A1) is 15 × 94 = 1410 and F7FE is 8177, so 8177 − 1410 + 1 − 5 = 6763 cells. The
    // five D7FA–D7FE blanks lie inside the counted range, but being blank they add nothing to
    // coded.
    const int cells = GbIndex(0xF7, 0xFE) - GbIndex(0xB0, 0xA1) + 1 - 5;
    const int coded = CodedBetween(GbToBig5Entry, GbIndex(0xB0, 0xA1), GbIndex(0xF7, 0xFE));
    const int blank = cells - coded;
    INFO(blank << " ideographs without counterpart");
    // A 1% bound in integers allows 297 to 301: a drift of 3 gives 300, which is over 299.
    CHECK(std::abs(blank - 299) * 100 <= 299);
}

// A GB2312 ideograph is written as a Big5 ideograph that reads back as a GB2312 character, never
// as a symbol or an ETEN addition after 0xF9D5, which the reading side leaves blank.
TEST_CASE_FIXTURE(FreshTables, "the coded ideographs read back") {
    LoadTables();
    // Runs from the first ideograph row to the table's end, skipping blanks such as D7FA–D7FE. The
    // read-back only has to be non-blank, not the same GB code, since BAF3 goes to ABE1 and comes
    // back as E1E1.
    for (int i = GbIndex(0xB0, 0xA1); i < kGbToBig5Entries; ++i) {
        const std::uint16_t big5 = GbToBig5Entry(i);
        if (big5 == kNoCounterpart) continue;
        const std::uint16_t back = Big5ToGbEntry(Big5Index(static_cast<std::uint8_t>(big5 >> 8),
                                                           static_cast<std::uint8_t>(big5 & 0xFF)));
        if (!IsBig5IdeographCode(big5) || back == kNoCounterpart)
            FAIL("GB->Big5 entry " << i << " is " << HexCode(big5) << ", read back as "
                                   << HexCode(back));
    }
}

TEST_CASE_FIXTURE(FreshTables, "the ETEN additions after F9D5 are blank") {
    LoadTables();
    CHECK(CodedBetween(Big5ToGbEntry, Big5Index(0xF9, 0xD6), LastOfBig5Row(0xF9)) == 0);
}

TEST_CASE_FIXTURE(FreshTables, "a broken block fails the load") {
    using Block = std::optional<std::vector<std::uint8_t>>;
    struct Row {
        const char* name;
        Block block101, block102;
    };
    const auto full101 = MakeBlock(kGbToBig5Entries, {});
    const auto full102 = MakeBlock(kBig5ToGbEntries, {});
    // clang-format off
    const Row rows[] = {
        {"101 missing",            std::nullopt, full102},
        {"102 missing",            full101, std::nullopt},
        {"101 entry surplus",      MakeBlock(kGbToBig5Entries + 1, {}), full102},
        {"102 entry surplus",      full101, MakeBlock(kBig5ToGbEntries + 1, {})},
        {"101 odd size",           MakeBlock(10, {}, 1), full102},
        {"102 odd size",           full101, MakeBlock(kBig5ToGbEntries - 1, {}, 1)},
        {"102 full plus one byte", full101, MakeBlock(kBig5ToGbEntries, {}, 1)},
    };
    // clang-format on
    const auto view = [](const Block& block) -> TableBlock {
        if (!block) return std::nullopt;
        return View(*block);
    };
    for (const Row& row : rows) {
        CAPTURE(row.name);
        // Loading the real blocks first shows that a failing load clears a loaded state, not only
        // that it fails from a fresh one.
        LoadTables(EmbeddedTableBlocks());
        REQUIRE(TablesLoaded());
        LoadTables({view(row.block101), view(row.block102)});
        CHECK(!TablesLoaded());
    }
}

TEST_CASE_FIXTURE(FreshTables, "a missing block 102 keeps the entries of 101") {
    const auto block101 = MakeBlock(kGbToBig5Entries, {{0, 0xA142}, {8177, 0xA2CF}});
    // Block 101's entries are copied in before block 102 is found missing, and the failure does
    // not undo them.
    LoadTables({View(block101), std::nullopt});
    CHECK(!TablesLoaded());
    CHECK(GbToBig5Entry(0) == 0xA142);
    CHECK(GbToBig5Entry(8177) == 0xA2CF);
}

TEST_CASE_FIXTURE(FreshTables, "a surplus entry fails after the table is filled") {
    // One entry too many: index 8178 is the surplus, while 8177 is the last real cell and is
    // written before the load fails.
    const auto block101 = MakeBlock(kGbToBig5Entries + 1, {{8177, 0xA2CF}, {8178, 0xA142}});
    const auto block102 = MakeBlock(kBig5ToGbEntries, {{0, 0xA3AC}});
    LoadTables({View(block101), View(block102)});
    CHECK(!TablesLoaded());
    CHECK(GbToBig5Entry(8177) == 0xA2CF);
    CHECK(Big5ToGbEntry(0) == 0);  // block 102 was never reached
}

TEST_CASE_FIXTURE(FreshTables, "an odd size fails at the incomplete entry") {
    const auto block101 = MakeBlock(kGbToBig5Entries, {});
    const auto block102 = MakeBlock(2, {{0, 0xA3AC}, {1, 0xA1A2}}, 1);
    LoadTables({View(block101), View(block102)});
    CHECK(!TablesLoaded());
    // Both whole entries are stored before the stray 0xAB byte fails the load; index 2 keeps the
    // fresh 0.
    CHECK(Big5ToGbEntry(0) == 0xA3AC);
    CHECK(Big5ToGbEntry(1) == 0xA1A2);
    CHECK(Big5ToGbEntry(2) == 0);
}

TEST_CASE_FIXTURE(FreshTables, "a short block leaves the rest zero") {
    // The table is filled from the real blocks first, so the zeros checked below come from the
    // short load clearing it, not from the fresh state.
    LoadTables(EmbeddedTableBlocks());
    const auto block101 = MakeBlock(kGbToBig5Entries, {});
    const auto block102 = MakeBlock(100, {{99, 0xA3AC}});
    LoadTables({View(block101), View(block102)});
    // A block shorter than its table is accepted, unlike a longer or odd-sized one.
    CHECK(TablesLoaded());
    CHECK(Big5ToGbEntry(99) == 0xA3AC);
    CHECK(Big5ToGbEntry(100) == 0);
    CHECK(Big5ToGbEntry(Big5Index(0xB0, 0xEA)) == 0);  // 國, loaded before from the real block
    CHECK(Big5ToGbEntry(14757) == 0);
}

TEST_CASE_FIXTURE(FreshTables, "an index outside the table is blank") {
    LoadTables();
    // Both sides of the range, -1 and the count itself, return kNoCounterpart instead of reading
    // outside the table.
    CHECK(GbToBig5Entry(-1) == kNoCounterpart);
    CHECK(GbToBig5Entry(kGbToBig5Entries) == kNoCounterpart);
    CHECK(Big5ToGbEntry(kBig5ToGbEntries) == kNoCounterpart);
}
