// Name fields: reading two- and three-character names, and planning what a write stores.
#include <doctest.h>

#include "core/name_field.h"
#include "core/save_patch.h"
#include "tests/support/byte_diff.h"
#include "tests/support/save_builder.h"
#include "tests/support/test_text.h"

using namespace velmora;
using namespace velmora::testing;

namespace {

// Copies every byte of the literal into the file as it stands, high bytes included, so each row
// can spell out a field's stored form; reads start at offset 0 of this buffer.
SaveFile FileOf(const std::string& bytes) {
    return SaveFile(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

using Pieces = std::vector<std::pair<int, std::string>>;

// Renders a write plan as "offset:bytes" per piece, in the plan's order, joined by " | ". For
// example, pieces at 100, 102 and 104 read "100:a4 fd | 102:20 20 | 104:a9 fa". A refused plan has
// no pieces and gives "", which is what the refused rows expect.
std::string Hex(const Pieces& pieces) {
    std::string out;
    for (const auto& [offset, bytes] : pieces) {
        if (!out.empty()) out += " | ";
        out += std::to_string(offset) + ":" + testing::Hex(bytes);
    }
    return out;
}

}  // namespace

TEST_CASE("reads three-character fields") {
    struct Row {
        const char* name;
        std::string field;
        const char* text;
        // How many bytes the read must report as stored. Each row uses 6, the whole field, so the
        // "tail" added after the field must not be counted.
        std::size_t storedLength;
    };
    // clang-format off
    const Row rows[] = {
        {"blank middle", "\xA4\xFD\x20\x20\xA9\xFA", "王 明", 6},  // 王, blank, 明
        {"three chars",  "\xA7\xF5\xA5\x40\xA5\xC1", "李世民", 6},
        {"big5 middle",  "\xA4\xFD\xA5\x40\xA9\xFA", "王世明", 6},
    };
    // clang-format on
    for (const Row& row : rows) {
        CAPTURE(row.name);
        // The tail keeps the field away from the end of the file, so these rows test decoding
        // alone and not the end-of-file check.
        const auto name = ReadBlankMiddleName(FileOf(row.field + "tail"), 0);
        REQUIRE(name);
        CHECK(Utf8(name->text) == row.text);
        CHECK(testing::Hex(name->stored) == testing::Hex(row.field.substr(0, row.storedLength)));
    }
}

// A field cut one byte short fails the read instead of reaching past the end. A field that ends
// exactly at the end of the file still reads: three bytes fail for two characters, while four
// succeed.
TEST_CASE("a read fails at the end of the file") {
    CHECK(!ReadBlankMiddleName(FileOf("\xA4\xFD\x20\x20\xA9"), 0));  // last character cut
    CHECK(!ReadName(FileOf("\xA7\xF5\xA5"), 0, 2));
    CHECK(ReadName(FileOf("\xA7\xF5\xA5\x40"), 0, 2));
}

TEST_CASE("two-character head names") {
    struct Row {
        const char* name;
        const char* text;
        std::string written;
    };
    // clang-format off
    const Row rows[] = {
        {"two",   "贞观",   "\xAD\x73\xC6\x5B"},  // 貞 觀
        {"three", "李世民", "\xA7\xF5\xA5\x40"},  // cut after 世
        {"one",   "李",     "\xA7\xF5\x20\x20"},  // a blank slot after it
        {"empty", "",       "\x20\x20\x20\x20"},
    };
    // clang-format on
    for (const Row& row : rows) {
        CAPTURE(row.name);
        // The head name is always four bytes. A longer text is cut after its second character, and
        // each missing character becomes a blank slot of two 0x20 bytes, so the empty name is four
        // blanks.
        CHECK(testing::Hex(FitTwoCharName(Gb(row.text))) == testing::Hex(row.written));
    }
}

TEST_CASE("plans three-character writes") {
    struct Row {
        const char* name;
        const char* text;
        NameProblem problem;
        const char* pieces;
    };
    // A short name for the accepted problem, to keep the table narrow.
    const NameProblem ok = NameProblem::kNone;
    // clang-format off
    const Row rows[] = {
        {"blank middle",      "王 明",    ok, "100:a4 fd | 102:20 20 | 104:a9 fa"},
        {"three chars",       "李世民",   ok, "100:a7 f5 a5 40 a5 c1"},
        {"ideographic space", "王　明",   ok, "100:a4 fd 20 20 a9 fa"},
        {"two, no space",     "王明",     NameProblem::kTooShort, ""},
        {"empty",             "",         NameProblem::kTooShort, ""},
        {"four chars",        "欧阳修文", NameProblem::kTooLong, ""},
        {"long second part",  "王 明明",  NameProblem::kTooLong, ""},
        {"no big5 form",      "硅王明",   NameProblem::kUnencodable, ""},
    };
    // clang-format on
    for (const Row& row : rows) {
        CAPTURE(row.name);
        // Plans at base offset 100. An accepted name covers 100 to 105. A typed blank middle comes
        // out as three pieces with 20 20 at 102. Three characters, or an ideographic space, come
        // out as one six-byte piece. Refused rows must have no pieces at all.
        const NameWrite write = PlanBlankMiddleName(Gb(row.text), 100);
        CHECK(int(write.problem) == int(row.problem));
        CHECK(Hex(write.pieces) == row.pieces);
    }
}

// A character that fills half a two-byte slot is refused in every kind of name field and named in
// the refusal; only the blank middle of a three-character field may be an ASCII space.
TEST_CASE("refuses one-byte characters") {
    struct Row {
        const char* name;
        // An empty badChar means the text is expected to be stored. Otherwise it is the character
        // the refusal must name.
        std::string field, text, badChar;  // badChar empty: stored
    };
    // clang-format off
    const Row rows[] = {
        {"three: letters",          "three", "a b",   "a"},
        {"three: digits",           "three", "1 2",   "1"},
        {"three: letter last",      "three", "王 b",  "b"},
        {"three: letter in middle", "three", "王a明", "a"},
        {"three: space first",      "three", " 王明", " "},
        {"three: space last",       "three", "王明 ", " "},
        {"three: blank middle",     "three", "王 明", ""},
        {"three: ideographic",      "three", "　王明", ""},
        {"plain: letter",           "plain", "李a",   "a"},
        {"plain: space",            "plain", "李 ",   " "},
        {"plain: ideographic",      "plain", "李　",  ""},
        {"head: letter",            "head",  "a",     "a"},
        {"head: space inside",      "head",  "贞 观", " "},
        {"head: digit",             "head",  "贞1",   "1"},
        {"head: ideographic",       "head",  "贞　",  ""},
    };
    // clang-format on
    for (const Row& row : rows) {
        CAPTURE(row.name);
        const std::string gb = Gb(row.text);
        NameWrite write;
        // The field kind picks the planner: three-character, or plain with two characters. The
        // head field has no planner here, so only FirstUnencodable is checked, and "none found"
        // maps to an empty badChar.
        if (row.field == "three") write = PlanBlankMiddleName(gb, 0);
        if (row.field == "plain") write = PlanPlainName(gb, 0, 2);
        if (row.field == "head") write.badChar = FirstUnencodable(gb).value_or("");
        CHECK(Utf8(write.badChar) == row.badChar);
        // Head rows end after the bad-character check, since no plan was made for them.
        if (row.field == "head") continue;
        CHECK(int(write.problem) ==
              int(row.badChar.empty() ? NameProblem::kNone : NameProblem::kUnencodable));
        // The pieces must cover exactly the span from 0 of `width` bytes. That is 6 for a
        // three-character field, 4 for a plain one, and 0 when refused, so a refusal writes
        // nothing and an accepted name never leaves part of its field untouched.
        SavePatch patch;  // what is stored fills the whole field
        for (const auto& [offset, bytes] : write.pieces) patch.PutBytes(offset, bytes);
        const int width = row.badChar.empty() ? (row.field == "three" ? 6 : 4) : 0;
        CHECK(Listed(patch.Offsets()) == Listed(Span(0, width)));
    }
}

TEST_CASE("refuses bytes outside GB2312") {
    // Built from raw bytes so that a two-byte pair GB2312 lacks sits between two characters it
    // has.
    const std::string gbkOnly = std::string("\xCD\xF5") + "\x81\x40" + "\xC3\xF7";  // 王 丂 明
    const NameWrite gbk = PlanBlankMiddleName(gbkOnly, 0);
    CHECK(int(gbk.problem) == int(NameProblem::kUnencodable));
    // The refusal names the exact offending pair, not the whole text.
    CHECK(gbk.badChar == std::string("\x81\x40"));
    // A lone trailing byte without its partner is refused as unencodable too.
    const NameWrite stray = PlanPlainName("\xCD\xF5\x80", 0, 2);
    CHECK(int(stray.problem) == int(NameProblem::kUnencodable));
    // A character that is valid input but has no form to store is named in the caller's encoding.
    CHECK(PlanBlankMiddleName(Gb("硅王明"), 0).badChar == Gb("硅"));
}

TEST_CASE("plans plain names") {
    // Plain names take exactly the given count of characters. Unlike the head name, a shorter text
    // is refused rather than padded, and a longer one is refused rather than cut.
    CHECK(Hex(PlanPlainName(Gb("李治"), 50, 2).pieces) == "50:a7 f5 aa 76");
    CHECK(int(PlanPlainName(Gb("治"), 50, 2).problem) == int(NameProblem::kTooShort));
    CHECK(int(PlanPlainName(Gb("李治国"), 50, 2).problem) == int(NameProblem::kTooLong));
}
