// Tests of the name codec: byte-exact conversions both ways, the lazy table load and its failures.
#include <doctest.h>

#include "codec/name_codec.h"
#include "codec_test_util.h"
#include "tests/support/test_text.h"

using namespace velmora;
using velmora::test::Bytes;
using velmora::test::FreshTables;
using velmora::test::MakeBlock;
using velmora::test::View;
using velmora::testing::Hex;

namespace {

// The same three ideographs in both encodings. Each direction changes every byte, so a conversion
// that only passes bytes through shows up.
const std::string kLiShiminGb = Bytes({0xC0, 0xEE, 0xCA, 0xC0, 0xC3, 0xF1});    // 李世民
const std::string kLiShiminBig5 = Bytes({0xA7, 0xF5, 0xA5, 0x40, 0xA5, 0xC1});  // 李世民

struct Conversion {
    const char* name;
    std::string from, to;
};

}  // namespace

// At each position, a byte and the next that form a GB pair are replaced by the table entry, high
// byte first, and both are consumed. Any other byte is copied alone and the scan moves on by one.
// A blank entry, 0x2020, thus comes out as two ASCII spaces.
TEST_CASE_FIXTURE(FreshTables, "encode") {
    // clang-format off
    const Conversion rows[] = {
        {"empty",               "", ""},
        {"李世民",              kLiShiminGb, kLiShiminBig5},
        {"王 明, ASCII space",  Bytes({0xCD, 0xF5, 0x20, 0xC3, 0xF7}),   // 王 明
                                Bytes({0xA4, 0xFD, 0x20, 0xA9, 0xFA})},  // 王 明
        {"硅 has no Big5",      Bytes({0xB9, 0xE8}), Bytes({0x20, 0x20})},
        {"后 -> 後",            Bytes({0xBA, 0xF3}), Bytes({0xAB, 0xE1})},
        {"国 -> 國",            Bytes({0xB9, 0xFA}), Bytes({0xB0, 0xEA})},
        {"ideographic space",   Bytes({0xA1, 0xA1}), Bytes({0x20, 0x20})},
        // GBK 0x81A1 is outside GB2312: 0x81 is copied, then A1 C0 (±) pairs up, then EE is alone.
        {"GBK lead 0x81",       Bytes({0x81, 0xA1, 0xC0, 0xEE}),
                                Bytes({0x81, 0xA1, 0xD3, 0xEE})},        // ±
        {"GBK trail below A1",  Bytes({0xB0, 0x40, 0xC0, 0xEE}),
                                Bytes({0xB0, 0x40, 0xA7, 0xF5})},        // 李
        {"stray 0x80 and 0xFF", Bytes({0x80, 0x41, 0xFF, 0xC0, 0xEE}),
                                Bytes({0x80, 0x41, 0xFF, 0xA7, 0xF5})},  // 李
        {"lone last byte",      Bytes({0xC0, 0xEE, 0xC0}),
                                Bytes({0xA7, 0xF5, 0xC0})},              // 李
    };
    // clang-format on
    for (const Conversion& row : rows) {
        CAPTURE(row.name);
        CHECK(Hex(EncodeName(row.from)) == Hex(row.to));
    }
}

// Same scan as encoding, with the Big5 pair test and table. Two ASCII spaces stay two spaces, so a
// blank written by encoding reads back as spaces rather than a character.
TEST_CASE_FIXTURE(FreshTables, "decode") {
    // clang-format off
    const Conversion rows[] = {
        {"empty",             "", ""},
        {"李世民",            kLiShiminBig5, kLiShiminGb},
        {"後 stays 後",       Bytes({0xAB, 0xE1}), Bytes({0xE1, 0xE1})},
        {"臺 -> 台",          Bytes({0xBB, 0x4F}), Bytes({0xCC, 0xA8})},
        {"颱 -> 台",          Bytes({0xBB, 0xE4}), Bytes({0xCC, 0xA8})},
        {"檯 -> 台",          Bytes({0xC2, 0x69}), Bytes({0xCC, 0xA8})},
        {"ideographic space", Bytes({0xA1, 0x40}), Bytes({0x20, 0x20})},
        {"blank slot",        Bytes({0xA4, 0xFD, 0x20, 0x20, 0xA9, 0xFA}),   // 王  明
                              Bytes({0xCD, 0xF5, 0x20, 0x20, 0xC3, 0xF7})},  // 王  明
        // Lead 0xFF passes the pair test but lies past the table: copied, then A1 40 pairs up.
        {"lead 0xFF",         Bytes({0xFF, 0xA1, 0x40}), Bytes({0xFF, 0x20, 0x20})},
        {"trail 0x7F",        Bytes({0xA4, 0x7F}), Bytes({0xA4, 0x7F})},
        {"stray 0x80",        Bytes({0x80, 0xA4, 0x40}),    // 一
                              Bytes({0x80, 0xD2, 0xBB})},   // 一
        {"lone last byte",    Bytes({0xA7, 0xF5, 0xA7}),    // 李
                              Bytes({0xC0, 0xEE, 0xA7})},   // 李
    };
    // clang-format on
    for (const Conversion& row : rows) {
        CAPTURE(row.name);
        CHECK(Hex(DecodeName(row.from)) == Hex(row.to));
    }
}

// BAF3 encodes to Big5 ABE1, whose GB entry is E1E1, so encoding then decoding is not the identity
// for these characters.
TEST_CASE_FIXTURE(FreshTables, "hou comes back as the traditional form") {
    const std::string hou = Bytes({0xBA, 0xF3});                          // 后
    CHECK(Hex(DecodeName(EncodeName(hou))) == Hex(Bytes({0xE1, 0xE1})));  // 後
}

// Needs no tables, so no fixture. The Big5 pair test accepts leads F8 through FF, wider than the
// A1–F9 range the table tests count as codes.
TEST_CASE("pair tests") {
    struct Row {
        int lead, trail;
        bool gbPair, big5Pair;
    };
    // clang-format off
    const Row rows[] = {
        {0xA1, 0xA1, true,  true},
        {0xF7, 0xFE, true,  true},
        {0xA0, 0xA1, false, false},
        {0xF8, 0xA1, false, true},
        {0xFF, 0xFE, false, true},
        {0xA1, 0xA0, false, false},
        {0xA1, 0xFF, false, false},
        {0xA1, 0x40, false, true},
        {0xA1, 0x7E, false, true},
        {0xA1, 0x7F, false, false},
        {0xA1, 0x3F, false, false},
    };
    // clang-format on
    for (const Row& row : rows) {
        CAPTURE(row.lead);
        CAPTURE(row.trail);
        CHECK(IsGbPair(static_cast<std::uint8_t>(row.lead), static_cast<std::uint8_t>(row.trail)) ==
              row.gbPair);
        CHECK(IsBig5Pair(static_cast<std::uint8_t>(row.lead),
                         static_cast<std::uint8_t>(row.trail)) == row.big5Pair);
    }
}

// GbIndex is (lead − A1) × 94 + (trail − A1), with no range check, so A140 gives −97 and FEFE
// gives 8835, past the last cell 8177. Big5Index is (lead − A1) × 157 plus trail − 40 for 40–7E,
// or trail − A1 + 63 for A1–FE. A trail in neither range gives 0, A140's index; the decode row for
// trail 0x7F shows such bytes are copied instead.
TEST_CASE("indices") {
    struct Row {
        const char* name;
        int lead, trail, gbIndex, big5Index;
    };
    // clang-format off
    const Row rows[] = {
        {"A1A1",         0xA1, 0xA1, 0,           63},
        {"A140",         0xA1, 0x40, -97,         0},
        {"A17E",         0xA1, 0x7E, -35,         62},
        {"A2A1",         0xA2, 0xA1, 94,          157 + 63},
        {"F7FE",         0xF7, 0xFE, 8177,        86 * 157 + 156},
        {"FEFE",         0xFE, 0xFE, 8835,        14757},
        {"A480 no cell", 0xA4, 0x80, 3 * 94 - 33, 0},
    };
    // clang-format on
    for (const Row& row : rows) {
        CAPTURE(row.name);
        const auto lead = static_cast<std::uint8_t>(row.lead);
        const auto trail = static_cast<std::uint8_t>(row.trail);
        CHECK(GbIndex(lead, trail) == row.gbIndex);
        CHECK(Big5Index(lead, trail) == row.big5Index);
    }
}

TEST_CASE_FIXTURE(FreshTables, "the first conversion loads the tables") {
    // doctest runs the body once per subcase with a new FreshTables, so each branch starts with
    // the tables unloaded.
    for (const bool encode : {true, false}) {
        SUBCASE(encode ? "EncodeName" : "DecodeName") {
            REQUIRE(!TablesLoaded());
            if (encode)
                CHECK(Hex(EncodeName(kLiShiminGb)) == Hex(kLiShiminBig5));
            else
                CHECK(Hex(DecodeName(kLiShiminBig5)) == Hex(kLiShiminGb));
            CHECK(TablesLoaded());
        }
    }
}

TEST_CASE_FIXTURE(FreshTables, "later conversions do not reload") {
    const auto li101 = MakeBlock(kGbToBig5Entries, {{GbIndex(0xC0, 0xEE), 0xA7F5}});   // 李
    const auto guo101 = MakeBlock(kGbToBig5Entries, {{GbIndex(0xC0, 0xEE), 0xB0EA}});  // 國
    const auto block102 = MakeBlock(kBig5ToGbEntries, {});
    // The source is read only by the lazy load at the first conversion.
    SetTableSourceForTest({View(li101), View(block102)});
    CHECK(Hex(EncodeName(Bytes({0xC0, 0xEE}))) == Hex(Bytes({0xA7, 0xF5})));  // 李
    SetTableSourceForTest({View(guo101), View(block102)});
    CHECK(Hex(EncodeName(Bytes({0xC0, 0xEE}))) == Hex(Bytes({0xA7, 0xF5})));  // still 李
    // The all-zero 102 block was loaded, and a 0 entry is written as two zero bytes, not as the
    // two spaces of a blank.
    CHECK(Hex(DecodeName(Bytes({0xA7, 0xF5}))) == Hex(Bytes({0x00, 0x00})));  // first load's 102
}

TEST_CASE_FIXTURE(FreshTables, "a failed load passes names through") {
    // The same four failures as the load tests: a missing block on either side, a surplus entry,
    // and an odd size.
    const char* const broken[] = {"block 102 missing", "block 101 missing", "block 101 too long",
                                  "block 102 odd size"};
    for (int k = 0; k < 4; ++k) {
        SUBCASE(broken[k]) {
            const auto tooLong = MakeBlock(kGbToBig5Entries + 1, {});
            const auto odd = MakeBlock(kBig5ToGbEntries - 1, {}, 1);
            TableBlocks source = EmbeddedTableBlocks();
            if (k == 0) source.big5ToGb.reset();
            if (k == 1) source.gbToBig5.reset();
            if (k == 2) source.gbToBig5 = View(tooLong);
            if (k == 3) source.big5ToGb = View(odd);
            SetTableSourceForTest(source);
            // A failed load leaves the bytes unchanged rather than half-converted, and the decode
            // after it tries the load again and fails again.
            CHECK(Hex(EncodeName(kLiShiminGb)) == Hex(kLiShiminGb));
            CHECK(!TablesLoaded());
            CHECK(Hex(DecodeName(kLiShiminBig5)) == Hex(kLiShiminBig5));
            CHECK(!TablesLoaded());
        }
    }
}

// A successful load is never repeated, but a failed one is tried again at each conversion, so
// fixing the source is enough.
TEST_CASE_FIXTURE(FreshTables, "a failed load is retried at the next conversion") {
    TableBlocks source = EmbeddedTableBlocks();
    source.big5ToGb.reset();
    SetTableSourceForTest(source);
    CHECK(Hex(EncodeName(kLiShiminGb)) == Hex(kLiShiminGb));
    CHECK(!TablesLoaded());
    SetTableSourceForTest(EmbeddedTableBlocks());
    CHECK(Hex(DecodeName(kLiShiminBig5)) == Hex(kLiShiminGb));
    CHECK(TablesLoaded());
}
