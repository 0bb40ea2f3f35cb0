// The load on built saves: where each section is found, what its record views read, where a load
// stops and how many records of a roster it placed before stopping; and the edits the document
// holds until a write takes them in.
#include <doctest.h>

#include "codec/name_codec.h"
#include "core/save_document.h"
#include "tests/support/byte_diff.h"
#include "tests/support/save_builder.h"
#include "tests/support/test_text.h"

using namespace velmora;
using namespace velmora::testing;

namespace {

SaveDocument Load(const std::vector<std::uint8_t>& bytes, int region = 0) {
    return SaveDocument(SaveFile(bytes), region);
}

// The text of a three-character name field at the start of `record`, as UTF-8.
std::string NameOf(const RecordView& record) {
    return Utf8(record.BlankMiddleNameText(0).value());
}

void PutI16(std::vector<std::uint8_t>& bytes, int at, int value) {
    bytes.at(static_cast<std::size_t>(at)) = static_cast<std::uint8_t>(value & 0xFF);
    bytes.at(static_cast<std::size_t>(at) + 1) = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

}  // namespace

TEST_CASE("finds every section") {
    struct Row {
        const char* name;
        int officials, children, consortBase, childBase, regionBase, troopsOffset, equipmentOffset;
    };
    // clang-format off
    const Row rows[] = {
        {"none",                  0,   0,  759,  1576, 1580, 12712, 12804},
        {"100 officials 10 kids", 100, 10, 5459, 6276, 6490, 17622, 17714},
        {"0 officials 10 kids",   0,   10, 759,  1576, 1790, 12922, 13014},
        {"100 officials 0 kids",  100, 0,  5459, 6276, 6280, 17412, 17504},
    };
    // clang-format on
    for (const Row& row : rows) {
        CAPTURE(row.name);
        const int officials = row.officials, children = row.children;
        SaveContents contents = DefaultSave(officials, children);
        contents.troops.centralSoldiers = 12345;
        contents.troops.equipment = {1, 2, 3, 4, 5, 6, -7};
        contents.regions[29].wealthLevel = 4;
        contents.regions[29].values[20] = -99;
        const SaveDocument save = Load(BuildSave(contents), 29);

        REQUIRE(save.stage() == LoadStage::kComplete);
        CHECK(save.layout().officialCount == officials);
        CHECK(save.layout().consortBase == row.consortBase);
        CHECK(save.layout().childCount == children);
        CHECK(save.layout().childBase == row.childBase);
        CHECK(save.layout().regionBase == row.regionBase);
        CHECK(save.layout().troopsOffset == row.troopsOffset);
        CHECK(save.layout().equipmentOffset == row.equipmentOffset);

        CHECK(save.officialsRead() == officials);
        CHECK(save.consortsRead() == 28);
        CHECK(save.childrenRead() == children);
        if (officials > 0) {
            CHECK(NameOf(save.Official(0)) == std::string("房玄龄"));
            CHECK(save.Official(officials - 1).At(0) == 758 + 47 * (officials - 1));
        }
        CHECK(NameOf(save.Consort(27)) == contents.consorts[27].name);
        CHECK(save.Consort(27).At(0) == row.consortBase + 24 * 27);
        if (children > 0) {
            CHECK(int(*save.Child(children - 1).U8(7)) == contents.children.back().age);
            CHECK(save.Child(children - 1).At(0) == row.childBase + 21 * (children - 1));
        }
        const RecordView troops = *save.Troops();
        CHECK(troops.At(0) == row.troopsOffset);
        CHECK(*troops.I16(0) == std::int16_t{12345});
        CHECK(*troops.I16(kEquipmentAfterTroops + 12) == std::int16_t{-7});
        const RecordView region = *save.Region(29);
        CHECK(region.At(0) == row.regionBase + 370 * 29);
        CHECK(*region.I16(94) == std::int16_t{4});     // wealth level
        CHECK(*region.I16(136) == std::int16_t{-99});  // training
        CHECK(Utf8(save.Head().NameText(17, 2).value()) == std::string("世民"));
        CHECK(int(*save.Head().I16(44)) == contents.head.attributes[10]);
    }
}

// A negative count places nothing after it: the load stops right after reading it.
TEST_CASE("stops at a negative count") {
    struct Row {
        const char* name;
        bool officialCount;
        LoadStage stage;
    };
    const Row rows[] = {{"officials -1", true, LoadStage::kHead},
                        {"children -1", false, LoadStage::kConsorts}};
    for (const Row& row : rows) {
        CAPTURE(row.name);
        const SaveContents contents = DefaultSave(3, 2);
        std::vector<std::uint8_t> bytes = BuildSave(contents);
        PutI16(bytes, row.officialCount ? 756 : BuiltConsortBase(contents) + 815, -1);
        const SaveDocument save = Load(bytes);
        CHECK(save.stage() == row.stage);
        CHECK(int(*save.Head().I16(44)) == contents.head.attributes[10]);
        CHECK(save.officialsRead() == (row.officialCount ? 0 : 3));
        CHECK(save.consortsRead() == (row.officialCount ? 0 : 28));
        CHECK(save.childrenRead() == 0);
        CHECK(save.layout().regionBase == 0);
        CHECK(!save.Troops());
    }
}

// A file that ends inside a section stops the load at that section; nothing is invented. A roster
// keeps the records whose bytes the editor reads all lie in the file, front to back.
TEST_CASE("stops where the file ends") {
    struct Row {
        const char* name;
        int length;
        LoadStage stage;
        int officials, consorts, children;  // records read of each roster
    };
    const SaveContents contents = DefaultSave(3, 2);
    const int consortBase = BuiltConsortBase(contents), childBase = BuiltChildBase(contents);
    const int regionBase = BuiltRegionBase(contents);
    // clang-format off
    const Row rows[] = {
        {"empty",                   0,                          LoadStage::kNothing,   0, 0,  0},
        {"inside the head",         154,                        LoadStage::kNothing,   0, 0,  0},
        {"inside the count",        757,                        LoadStage::kHead,      0, 0,  0},
        {"official 0's post",       758 + 21,                   LoadStage::kHead,      0, 0,  0},
        {"after official 0's post", 758 + 22,                   LoadStage::kHead,      1, 0,  0},
        {"inside official 2",       758 + 47 * 2 + 21,          LoadStage::kHead,      2, 0,  0},
        {"inside consort 27",       consortBase + 24 * 27 + 13, LoadStage::kOfficials, 3, 27, 0},
        {"inside child count",      consortBase + 816,          LoadStage::kConsorts,  3, 28, 0},
        {"inside child 1",          childBase + 21 + 14,        LoadStage::kConsorts,  3, 28, 1},
        {"after child 1's mother",  childBase + 21 + 15,        LoadStage::kChildren,  3, 28, 2},
        {"inside the regions",      regionBase + 370 * 10,      LoadStage::kChildren,  3, 28, 2},
        {"inside the troops",       regionBase + 11133,         LoadStage::kChildren,  3, 28, 2},
        {"inside the training",     regionBase + 11237,         LoadStage::kChildren,  3, 28, 2},
        {"just long enough",        regionBase + 11238,         LoadStage::kComplete,  3, 28, 2},
    };
    // clang-format on
    for (const Row& row : rows) {
        CAPTURE(row.name);
        std::vector<std::uint8_t> bytes = BuildSave(DefaultSave(3, 2));
        bytes.resize(static_cast<std::size_t>(row.length));
        const SaveDocument save = Load(bytes);
        CHECK(save.stage() == row.stage);
        CHECK(save.officialsRead() == row.officials);
        CHECK(save.consortsRead() == row.consorts);
        CHECK(save.childrenRead() == row.children);
    }
}

// A name of one-byte characters ends before its field's full width; a record cut inside that field
// is still not placed, so that no write can reach past the end of the file.
TEST_CASE("a record cut inside its last name is not placed") {
    struct Row {
        const char* name;
        const char* mother;
        int kept;  // bytes of the mother's field in the file
        int children;
    };
    const Row rows[] = {{"one-byte characters, cut after them", "abc", 3, 0},
                        {"two-byte characters, cut in the last", "长孙氏", 5, 0},
                        {"whole field", "abc", 6, 1}};
    for (const Row& row : rows) {
        CAPTURE(row.name);
        SaveContents contents = DefaultSave(0, 1);
        contents.children[0].motherName = row.mother;
        std::vector<std::uint8_t> bytes = BuildSave(contents);
        bytes.resize(static_cast<std::size_t>(BuiltChildBase(contents) + 9 + row.kept));
        const SaveDocument save = Load(bytes);
        CHECK(save.childrenRead() == row.children);
        CHECK(save.stage() == (row.children ? LoadStage::kChildren : LoadStage::kConsorts));
    }
}

// Only bytes below offset 32767 can be addressed, however long the file is: official 681 would
// end at 32787.
TEST_CASE("stops at the offset limit") {
    struct Row {
        const char* name;
        int officials, children;
        LoadStage stage;
        int officialsRead, childrenRead;
    };
    // clang-format off
    const Row rows[] = {
        {"official records cross it",  690, 0,    LoadStage::kHead,     681, 0},
        {"700 officials",              700, 0,    LoadStage::kHead,     681, 0},
        {"troops beyond it",           600, 0,    LoadStage::kChildren, 600, 0},
        {"child records cross it",     100, 1300, LoadStage::kConsorts, 100, 1261},
        {"equipment beyond it",        100, 1200, LoadStage::kChildren, 100, 1200},
        {"training's last byte 32766", 424, 1,    LoadStage::kComplete, 424, 1},
        {"training's last byte 32787", 424, 2,    LoadStage::kChildren, 424, 2},
    };
    // clang-format on
    for (const Row& row : rows) {
        CAPTURE(row.name);
        const std::vector<std::uint8_t> bytes = BuildSave(DefaultSave(row.officials, row.children));
        REQUIRE(bytes.size() > 32767);
        const SaveDocument save = Load(bytes);
        CHECK(save.stage() == row.stage);
        CHECK(save.officialsRead() == row.officialsRead);
        CHECK(save.childrenRead() == row.childrenRead);
    }
}

// An edit of a number goes into the document's bytes at once and shows when the record is read
// again; an edit of a name is held as typed, the stored bytes untouched; typing the stored name
// back drops the edit.
TEST_CASE("holds the edits of a record") {
    const std::vector<std::uint8_t> bytes = BuildSave(DefaultSave(3, 2));
    SaveDocument save = Load(bytes);
    const int age = save.Official(1).At(9);
    const int force = save.Official(1).At(12);
    const int name = save.Official(1).At(0);
    const std::string stored = *save.Official(1).BlankMiddleNameText(0);

    REQUIRE(save.PutNumber(age, FieldKind::kU8, 77));
    REQUIRE(save.PutNumber(force, FieldKind::kI16, -2));
    save.PutName(name, FieldKind::kName3, Gb("张 三"));
    CHECK(int(*save.Official(1).U8(9)) == 77);
    CHECK(int(*save.Official(1).I16(12)) == -2);
    CHECK(*save.Official(1).BlankMiddleNameText(0) == Gb("张 三"));
    REQUIRE(save.EditedName(name));
    CHECK(*save.EditedName(name) == Gb("张 三"));
    CHECK(!save.EditedName(save.Official(0).At(0)));
    CHECK(Listed(ChangedOffsets(bytes, save.file().bytes())) ==
          Listed(Union({Span(age, 1), Span(force, 2)})));

    save.PutName(name, FieldKind::kName3, stored);
    CHECK(!save.EditedName(name));
    CHECK(*save.Official(1).BlankMiddleNameText(0) == stored);
}

// A number past the end of the file or reaching the offset limit is refused whole: not one byte of
// it goes in.
TEST_CASE("refuses a number outside the file") {
    struct Row {
        const char* name;
        int tailBytes;
        bool fromLimit;  // `back` counts from the offset limit, else the end
        int back;
        FieldKind kind;
    };
    const Row rows[] = {{"i16 over the end", 300, false, 1, FieldKind::kI16},
                        {"i32 over the end", 300, false, 3, FieldKind::kI32},
                        {"u8 past the end", 300, false, 0, FieldKind::kU8},
                        {"i16 over the limit", 30000, true, 1, FieldKind::kI16},
                        {"u8 at the limit", 30000, true, 0, FieldKind::kU8}};
    for (const Row& row : rows) {
        CAPTURE(row.name);
        SaveContents contents = DefaultSave(3, 2);
        contents.tailBytes = row.tailBytes;
        const std::vector<std::uint8_t> bytes = BuildSave(contents);
        REQUIRE((bytes.size() > std::size_t{kOffsetLimit} + 4 || !row.fromLimit));
        SaveDocument save = Load(bytes);
        const int at = (row.fromLimit ? kOffsetLimit : static_cast<int>(bytes.size())) - row.back;
        CHECK(!save.PutNumber(at, row.kind, -1));
        CHECK(save.file().bytes() == bytes);
        CHECK(save.PutNumber(at - 4, row.kind, -1));
    }
}

// A written patch is the document's: its bytes go in, the names it wrote are stored, and the edits
// it did not write stay.
TEST_CASE("takes a written patch in") {
    SaveDocument save = Load(BuildSave(DefaultSave(3, 2)));
    const int written = save.Official(0).At(0);
    const int kept = save.Consort(4).At(0);
    save.PutName(written, FieldKind::kName3, Gb("王 五"));
    save.PutName(kept, FieldKind::kName3, Gb("赵飞燕"));

    SavePatch patch;
    patch.PutBytes(written, "\xA4\xFD");
    patch.PutBytes(written + 2, "  ");
    patch.PutBytes(written + 4, "\xA4\xAD");
    save.Written(patch);
    CHECK(!save.EditedName(written));
    REQUIRE(save.EditedName(kept));
    CHECK(*save.EditedName(kept) == Gb("赵飞燕"));
    CHECK(Hex(save.file().bytes(), written, 6) == std::string("a4 fd 20 20 a4 ad"));
    CHECK(*save.Official(0).BlankMiddleNameText(0) == Gb("王 五"));
}

// An edit is what differs from the file: a number whose bytes changed, a name held as typed, a text
// no number can be. A number put back as the file holds it is no edit any more.
TEST_CASE("knows where its edits are") {
    const std::vector<std::uint8_t> bytes = BuildSave(DefaultSave(3, 2));
    SaveDocument save = Load(bytes);
    const int age = save.Official(1).At(9);
    const int name = save.Consort(2).At(0);
    const int cash = head::kTreasuryCash;
    CHECK(!save.HasEdits());

    REQUIRE(save.PutNumber(age, FieldKind::kU8, 77));
    CHECK(save.HasEdits());
    CHECK(save.EditedWithin(age, age + 1));
    CHECK(!save.EditedWithin(0, age));
    CHECK(!save.EditedWithin(age + 1, int(bytes.size())));
    REQUIRE(save.PutNumber(age, FieldKind::kU8, bytes[std::size_t(age)]));
    CHECK(!save.HasEdits());

    save.PutName(name, FieldKind::kName3, Gb("赵飞燕"));
    CHECK(save.EditedWithin(name, name + 1));
    CHECK(!save.EditedWithin(name + 1, name + 6));
    save.PutName(name, FieldKind::kName3, *save.StoredNameText(name, FieldKind::kName3));
    CHECK(!save.HasEdits());

    save.PutNumberText(cash, FieldKind::kI32, "12abc");
    CHECK(save.EditedWithin(cash, cash + 1));
    CHECK(save.file().bytes() == bytes);
    save.PutNumberText(cash, FieldKind::kI32, " 1500000 ");  // the value the file holds
    CHECK(!save.HasEdits());
    save.PutNumberText(cash, FieldKind::kI32, "7");
    CHECK(*save.Head().I32(cash) == 7);
    CHECK(save.EditedWithin(cash + 2, cash + 3));  // 0x16 of 1500000
}

// What a view puts while it shows a record is no edit, the value the rule gives a stored one
// included; it does not hide an edit the player made before.
TEST_CASE("what is shown is no edit") {
    const std::vector<std::uint8_t> bytes = BuildSave(DefaultSave(3, 2));
    SaveDocument save = Load(bytes);
    const int wit = save.Official(0).At(10);
    const int force = save.Official(1).At(12);
    {
        const SaveDocument::Showing showing(save);
        CHECK(save.PutNumber(wit, FieldKind::kI16, 99));
        save.PutNumberText(force, FieldKind::kI16, "abc");
    }
    CHECK(int(*save.Official(0).I16(10)) == 99);
    CHECK(!save.HasEdits());

    CHECK(save.PutNumber(force, FieldKind::kI16, 50));
    {
        const SaveDocument::Showing showing(save);
        CHECK(save.PutNumber(force, FieldKind::kI16, 50));
    }
    CHECK(save.EditedWithin(force, force + 2));
    CHECK(save.PutNumber(wit, FieldKind::kI16, 12));  // the player's again
    CHECK(save.EditedWithin(wit, wit + 2));
    CHECK(save.PutNumber(wit, FieldKind::kI16, 99));  // back to what was shown
    CHECK(!save.EditedWithin(wit, wit + 2));
}

// Written edits and dropped edits are no edits; dropping puts the file's bytes back exactly and
// only in the span dropped.
TEST_CASE("writes and drops edits") {
    const std::vector<std::uint8_t> bytes = BuildSave(DefaultSave(3, 2));
    SaveDocument save = Load(bytes);
    const int first = save.Official(0).At(0), second = save.Official(1).At(0);
    REQUIRE(save.PutNumber(first + 10, FieldKind::kI16, 3));
    REQUIRE(save.PutNumber(second + 10, FieldKind::kI16, 4));
    save.PutName(second, FieldKind::kName3, Gb("张 三"));
    save.PutNumberText(second + 12, FieldKind::kI16, "x");

    SavePatch patch;
    patch.PutI16(first + 10, 3);
    save.Written(patch);
    CHECK(!save.EditedWithin(first, second));
    CHECK(save.EditedWithin(second, second + 47));

    save.DropEdits(second, second + 47);
    CHECK(!save.HasEdits());
    CHECK(!save.EditedName(second));
    std::vector<std::uint8_t> expected = bytes;
    PutI16(expected, first + 10, 3);
    CHECK(save.file().bytes() == expected);
}

// 冇 has no GB2312 form: the stored name reads with a blank in its place, and shown again that text
// is no edit, so no write re-encodes the name and loses the character.
TEST_CASE("a name that does not encode back stays stored") {
    std::vector<std::uint8_t> bytes = BuildSave(DefaultSave(3, 2));
    const int name = Load(bytes).Official(2).At(0);
    const std::string field = "\xA4\xFD\xC9\x4E\xA9\xFA";
    std::copy(field.begin(), field.end(), bytes.begin() + name);
    SaveDocument save = Load(bytes);
    const std::string shown = *save.Official(2).BlankMiddleNameText(0);
    CHECK(EncodeName(shown) != field);
    save.PutName(name, FieldKind::kName3, shown);
    CHECK(!save.EditedName(name));
}
