// The children's rules on built saves: reading, what the frame shows, the change rule of each box
// with its refills, and the write-back of one child, compared byte by byte with the whole file,
// with a round trip over every row of the field table.
#include <doctest.h>

#include <stdexcept>

#include "core/save_layout.h"
#include "panels/children/child_roster.h"
#include "tests/panels/children/stored_names.h"
#include "tests/support/byte_diff.h"
#include "tests/support/round_trip.h"
#include "tests/support/save_builder.h"
#include "tests/support/test_text.h"

using namespace velmora;
using namespace velmora::testing;

namespace {

// Child 0 is 承乾, five years old, a son of 王明 (stored with the blank slot); child 1 a daughter.
SaveContents ChildrenSave() {
    SaveContents contents = DefaultSave(3, 3);
    contents.children[0] = ChildData{"承乾", 5, 0, "王明"};
    contents.children[1] = ChildData{"高阳", 9, 1, "长孙氏"};
    return contents;
}

using B = ChildBox;

// A built save and the document its load gives; edits go into the document, `bytes` stay as built.
struct Loaded {
    std::vector<std::uint8_t> bytes;
    int childBase = 0;
    SaveDocument document;

    explicit Loaded(const SaveContents& contents, std::vector<std::uint8_t> built = {})
        : bytes(built.empty() ? BuildSave(contents) : std::move(built)),
          childBase(BuiltChildBase(contents)),
          document(SaveFile(bytes), 0) {
        if (document.childrenRead() != int(contents.children.size()))
            throw std::logic_error("not placed");
    }
    // The file offset of byte `field` of child `c`'s record.
    int At(int c, int field) const { return childBase + kChildRecordSize * c + field; }
    // The stored number of box `box` of child `c` as the document holds it.
    int Number(int c, ChildBox box) const {
        return ReadNumber(document.Child(c), ChildFieldOf(box).offset, ChildFieldOf(box).kind)
            .value();
    }
};

// What the frame's boxes show for child `c`, by ChildBox.
ChildBoxTexts Shown(const SaveDocument& document, int c) {
    ChildBoxTexts texts;
    for (int box = 0; box < kChildBoxCount; ++box) {
        texts[std::size_t(box)] = ChildBoxText(document, c, ChildBox(box));
    }
    return texts;
}

// What "修改" answers for child `c` while its age box shows `ageBoxText` and the other boxes what
// the document holds.
WriteAnswer Write(const SaveDocument& document, int c, std::string_view ageBoxText) {
    ChildBoxTexts texts = Shown(document, c);
    texts[std::size_t(B::kAge)] = ageBoxText;
    return WriteChild(document, c, texts);
}

// The patch of `answer`; a refusal fails the test.
const SavePatch& PatchOf(const WriteAnswer& answer) {
    if (const auto* refusal = std::get_if<Refusal>(&answer)) {
        throw std::logic_error("refused: " + refusal->message);
    }
    return std::get<SavePatch>(answer);
}

std::vector<std::uint8_t> Applied(const std::vector<std::uint8_t>& bytes,
                                  const WriteAnswer& answer) {
    const SavePatch& patch = PatchOf(answer);
    std::vector<std::uint8_t> after = bytes;
    if (!patch.FitsFileOf(after.size())) throw std::logic_error("patch outside the file");
    patch.ApplyTo(after);
    return after;
}

std::string BoxText(const SaveDocument& document, int c, ChildBox box) {
    return Utf8(ChildBoxText(document, c, box));
}

// Types `text` (UTF-8) into box `box` of the selected child the way the window does: a refill
// answer is set into the box, which runs the rule again.
void Type(SaveDocument& document, int selected, ChildBox box, const std::string& text) {
    const EditAnswer answer = EditChildField(document, selected, box, Gb(text));
    if (answer.boxText) EditChildField(document, selected, box, *answer.boxText);
}

// Record offsets `offsets` of child `c` as file offsets, listed.
std::string OffsetsOf(const Loaded& loaded, int c, const std::vector<int>& offsets) {
    std::set<int> out;
    for (int offset : offsets) out.insert(loaded.At(c, offset));
    return Listed(out);
}

// Every field of child 2 of ChildrenSave() (李治, seven, a daughter of 韦珪), whose fields hold
// distinct values: the text a load shows, a new text, and the bytes of the record writing it
// changes (first, count).

// clang-format off
constexpr RoundTrip<ChildBox> kRoundTrips[] = {
    {"age",    B::kAge,    "7",     "200",    7, 1},
    {"sex",    B::kSex,    "女",    "男",     8, 1},
    {"mother", B::kMother, "韦 珪", "长孙氏", 9, 6},
    {"name",   B::kName,   "李治",  "承乾",   0, 4},
};
// clang-format on

}  // namespace

TEST_CASE("reads and shows children") {
    const Loaded loaded(ChildrenSave());
    CHECK(loaded.document.childrenRead() == 3);
    CHECK(kChildRoster.count(loaded.document) == 3);
    CHECK(kChildRoster.section == LoadStage::kChildren);
    const int p = loaded.childBase;
    CHECK(Hex(loaded.bytes, p, 4) == "a9 d3 b0 ae");            // 承 乾
    CHECK(Hex(loaded.bytes, p + 9, 6) == "a4 fd 20 20 a9 fa");  // 王, blank, 明

    CHECK(loaded.Number(0, B::kAge) == 5);
    CHECK(loaded.Number(0, B::kSex) == 0);
    const ChildBoxTexts son = Shown(loaded.document, 0);
    CHECK(Utf8(son[0]) == "5");
    CHECK(Utf8(son[1]) == "男");
    CHECK(Utf8(son[2]) == "王 明");
    CHECK(Utf8(son[3]) == "承乾");
    CHECK(Utf8(ChildListLine(loaded.document, 0)) == "承乾");

    const ChildBoxTexts daughter = Shown(loaded.document, 1);
    CHECK(Utf8(daughter[1]) == "女");
    CHECK(Utf8(daughter[2]) == "长孙氏");
    CHECK(Utf8(daughter[3]) == "高阳");
    CHECK(Utf8(ChildListLine(loaded.document, 1)) == "高阳");
}

TEST_CASE("any non-zero sex shows female") {
    for (int sex : {1, 2, 255}) {
        CAPTURE(sex);
        SaveContents contents = ChildrenSave();
        contents.children[1].sex = sex;
        CHECK(BoxText(Loaded(contents).document, 1, B::kSex) == "女");
    }
}

TEST_CASE("the change rules") {
    struct Row {
        const char* name;
        ChildBox box;
        const char* text;
        const char* refill;  // "-" for none
        int age, sex;
        const char* mother;
        const char* childName;
    };
    // Child 0, selected, holds 5, 男, 王 明, 承乾.
    // clang-format off
    const Row rows[] = {
        {"age typed",        B::kAge,    "12",   "-",    12, 0, "王 明", "承乾"},
        {"age half to even", B::kAge,    "12.5", "-",    12, 0, "王 明", "承乾"},
        {"age rounds up",    B::kAge,    "13.5", "-",    14, 0, "王 明", "承乾"},
        {"age too big",      B::kAge,    "300",  "-",    5,  0, "王 明", "承乾"},
        {"age negative",     B::kAge,    "-1",   "-",    5,  0, "王 明", "承乾"},
        {"age not a number", B::kAge,    "abc",  "-",    5,  0, "王 明", "承乾"},
        {"age emptied",      B::kAge,    "",     "1",    1,  0, "王 明", "承乾"},
        {"sex 女",           B::kSex,    "女",   "-",    5,  1, "王 明", "承乾"},
        {"sex other text",   B::kSex,    "x",    "-",    5,  0, "王 明", "承乾"},
        {"sex 男 and blank", B::kSex,    "男 ",  "-",    5,  0, "王 明", "承乾"},
        {"sex 男孩",         B::kSex,    "男孩", "-",    5,  0, "王 明", "承乾"},
        {"sex emptied",      B::kSex,    "",     "男",   5,  0, "王 明", "承乾"},
        {"mother typed",     B::kMother, "杨妃", "-",    5,  0, "杨妃",  "承乾"},
        {"mother emptied",   B::kMother, "",     "-",    5,  0, "",      "承乾"},
        {"name typed",       B::kName,   "李",   "-",    5,  0, "王 明", "李"},
        {"name emptied",     B::kName,   "",     "承乾", 5,  0, "王 明", "承乾"},
    };
    // clang-format on
    for (const Row& row : rows) {
        CAPTURE(row.name);
        Loaded loaded(ChildrenSave());
        const ChildBoxTexts other = Shown(loaded.document, 1);
        const EditAnswer answer = EditChildField(loaded.document, 0, row.box, Gb(row.text));
        CHECK((answer.boxText ? Utf8(*answer.boxText) : std::string("-")) == row.refill);
        // The name box renames the list line, but for the refill, which is the name it showed.
        CHECK(answer.listLineChanged == (row.box == B::kName && !answer.boxText));
        CHECK(loaded.Number(0, B::kAge) == row.age);
        CHECK(loaded.Number(0, B::kSex) == row.sex);
        CHECK(BoxText(loaded.document, 0, B::kMother) == row.mother);
        CHECK(BoxText(loaded.document, 0, B::kName) == row.childName);
        CHECK(Utf8(ChildListLine(loaded.document, 0)) == row.childName);
        // A number goes into the document's bytes at once, a name is held as typed: the bytes
        // change only at the age or the sex of the selected child.
        std::set<int> numbers;
        if (row.age != 5) numbers.insert(loaded.At(0, 7));
        if (row.sex != 0) numbers.insert(loaded.At(0, 8));
        CHECK(Listed(ChangedOffsets(loaded.bytes, loaded.document.file().bytes())) ==
              Listed(numbers));
        CHECK(Shown(loaded.document, 1) == other);  // only child 0 changes
    }
}

TEST_CASE("a daughter's stored sex is kept until she is made a son") {
    struct Row {
        const char* name;
        int stored;
        const char* text;
        int sex;
    };
    // clang-format off
    const Row rows[] = {
        {"5 shown as 女",   5,   "女", 5},
        {"255, other text", 255, "x",  255},
        {"2 made a son",    2,   "男", 0},
        {"son made 女",     0,   "女", 1},
    };
    // clang-format on
    for (const Row& row : rows) {
        CAPTURE(row.name);
        SaveContents contents = ChildrenSave();
        contents.children[1].sex = row.stored;
        Loaded loaded(contents);
        Type(loaded.document, 1, B::kSex, row.text);
        CHECK(loaded.Number(1, B::kSex) == row.sex);
        const auto after = Applied(loaded.bytes, Write(loaded.document, 1, "9"));
        CHECK(int(after[std::size_t(loaded.At(1, 8))]) == row.sex);
    }
}

// The sex box stores only "男" or "女": any other text stores nothing while typed and "修改"
// refuses it, naming the sex box; an emptied box shows the held sex again, which "修改" writes.
TEST_CASE("the sex box takes only male or female") {
    struct Row {
        const char* name;
        int child;  // 0: the son 承乾 (0), 1: a daughter (stored 2)
        std::string text;
        int stored;           // the byte in the file after "修改"
        std::string message;  // "" when written
    };
    const std::string refused = "性别：只能是“男”或“女”";
    // clang-format off
    const Row rows[] = {
        {"son 男孩",         0, "男孩", 0, refused},
        {"son 女士",         0, "女士", 0, refused},
        {"son emptied",      0, "",     0, ""},
        {"son 男",           0, "男",   0, ""},
        {"son 女",           0, "女",   1, ""},
        {"son blank 男",     0, " 男",  0, refused},
        {"daughter 男孩",    1, "男孩", 2, refused},
        {"daughter 女士",    1, "女士", 2, refused},
        {"daughter emptied", 1, "",     2, ""},
        {"daughter 女",      1, "女",   2, ""},
        {"daughter 男",      1, "男",   0, ""},
    };
    // clang-format on
    for (const Row& row : rows) {
        CAPTURE(row.name);
        SaveContents contents = ChildrenSave();
        contents.children[1].sex = 2;
        Loaded loaded(contents);
        const int before = loaded.Number(row.child, B::kSex);
        // The box shows the refill of an emptied box, else the text typed.
        const EditAnswer answer = EditChildField(loaded.document, row.child, B::kSex, Gb(row.text));
        const std::string shown = answer.boxText ? *answer.boxText : Gb(row.text);
        if (answer.boxText) EditChildField(loaded.document, row.child, B::kSex, *answer.boxText);
        CHECK(Utf8(shown) ==
              (row.text.empty() ? BoxText(loaded.document, row.child, B::kSex) : row.text));
        if (!row.message.empty()) CHECK(loaded.Number(row.child, B::kSex) == before);

        ChildBoxTexts texts = Shown(loaded.document, row.child);
        texts[std::size_t(B::kSex)] = shown;
        const WriteAnswer write = WriteChild(loaded.document, row.child, texts);
        if (const auto* refusal = std::get_if<Refusal>(&write)) {
            CHECK(refusal->message == row.message);
            CHECK(refusal->field == int(B::kSex));
            continue;
        }
        CHECK(row.message == "");
        const auto after = Applied(loaded.bytes, write);
        CHECK(int(after[std::size_t(loaded.At(row.child, 8))]) == row.stored);
        const std::set<int> changed = ChangedOffsets(loaded.bytes, after);
        CHECK(Listed(changed) == Listed(before == row.stored
                                            ? std::set<int>{}
                                            : std::set<int>{loaded.At(row.child, 8)}));
    }
}

TEST_CASE("the emptied sex box of a daughter gets female back") {
    Loaded loaded(ChildrenSave());
    const EditAnswer answer = EditChildField(loaded.document, 1, B::kSex, "");
    REQUIRE(answer.boxText);
    CHECK(Utf8(*answer.boxText) == "女");
    CHECK(loaded.Number(1, B::kSex) == 1);
}

TEST_CASE("deleting the last character of the name brings it back") {
    Loaded loaded(ChildrenSave());
    Type(loaded.document, 0, B::kName, "承");
    const EditAnswer answer = EditChildField(loaded.document, 0, B::kName, "");
    REQUIRE(answer.boxText);
    CHECK(Utf8(*answer.boxText) == "承");
    CHECK(!answer.listLineChanged);
    CHECK(BoxText(loaded.document, 0, B::kName) == "承");
}

TEST_CASE("with nothing selected only the age box is refilled") {
    Loaded loaded(ChildrenSave());
    SaveDocument& document = loaded.document;
    for (int box = 0; box < kChildBoxCount; ++box) {
        CAPTURE(box);
        const EditAnswer answer = EditChildField(document, -1, ChildBox(box), "");
        CHECK(answer.boxText.has_value() == (ChildBox(box) == B::kAge));
        CHECK(!answer.listLineChanged);
        CHECK(!EditChildField(document, -1, ChildBox(box), "7").boxText);
    }
    CHECK(EditChildField(document, 3, B::kAge, "").boxText);  // past the end: no child
    CHECK(!EditChildField(document, 3, B::kName, "x").listLineChanged);
    CHECK(!EditChildField(document, 3, B::kAge, "9").listLineChanged);
    CHECK(document.file().bytes() == loaded.bytes);
    for (int c = 0; c < 3; ++c) {
        for (const ChildField& field : kChildFields) {
            CHECK(!document.EditedName(loaded.At(c, field.offset)));
        }
    }
}

TEST_CASE("writes only the changed bytes of the selected record") {
    struct Row {
        const char* name;
        int child;
        const char *age, *sex, *mother, *childName;
        std::string nameBytes;     // bytes 0-3 afterwards, in hexadecimal
        std::string motherBytes;   // bytes 9-14 afterwards
        std::vector<int> changed;  // record offsets that change
        int storedAge;             // byte 7 afterwards
        std::vector<int> written;  // record offsets the patch names
    };
    const std::string chengqian = "a9 d3 b0 ae";       // 承 乾
    const std::string wangMing = "a4 fd 20 20 a9 fa";  // 王, blank, 明
    const std::string changsun = "aa f8 ae 5d a4 f3";  // 長 孫 氏
    const std::string gaoyang = "b0 aa b6 a7";         // 高 陽
    const std::vector<int> all{0, 1, 2, 3, 7, 8, 9, 10, 11, 12, 13, 14};
    const std::vector<int> numbers{7, 8};
    const std::vector<int> mother{7, 8, 9, 10, 11, 12, 13, 14};
    // clang-format off
    const Row rows[] = {
        {"untouched",         0, "5",    "男", "王 明",  "承乾", chengqian,     wangMing, {},  5, numbers},
        {"everything",        0, "12",   "女", "长孙氏", "李治", "a7 f5 aa 76", changsun, all, 12, all},  // 李 治
        {"half to even",      0, "12.5", "男", "王 明",  "承乾", chengqian,     wangMing, {7}, 12, numbers},
        {"blank slot kept",   0, "5",    "男", "杨 妃",  "承乾", chengqian,
                              "b7 a8 20 20 a6 6d", {9, 10, 13, 14}, 5, mother},  // 楊, blank, 妃
        {"ideographic space", 1, "9",    "女", "王　明", "高阳", gaoyang, wangMing, {9, 10, 11, 12, 13, 14}, 9, mother},
        {"two blanks mother", 1, "9",    "女", "王 明",  "高阳", gaoyang, wangMing, {9, 10, 11, 12, 13, 14}, 9, mother},
    };
    // clang-format on
    for (const Row& row : rows) {
        CAPTURE(row.name);
        Loaded loaded(ChildrenSave());
        SaveDocument& document = loaded.document;
        Type(document, row.child, B::kAge, row.age);
        Type(document, row.child, B::kSex, row.sex);
        Type(document, row.child, B::kMother, row.mother);
        Type(document, row.child, B::kName, row.childName);

        const WriteAnswer write = Write(document, row.child, Gb(row.age));
        const int p = loaded.At(row.child, 0);
        const auto after = Applied(loaded.bytes, write);
        CHECK(Hex(after, p, 4) == row.nameBytes);
        CHECK(Hex(after, p + 9, 6) == row.motherBytes);
        CHECK(int(after[std::size_t(p + 7)]) == row.storedAge);
        CHECK(int(after[std::size_t(p + 8)]) == (std::string(row.sex) == "男" ? 0 : 1));
        CHECK(Listed(ChangedOffsets(loaded.bytes, after)) ==
              OffsetsOf(loaded, row.child, row.changed));
        // The numbers are always written; a name only when it was edited.
        CHECK(Listed(PatchOf(write).Offsets()) == OffsetsOf(loaded, row.child, row.written));
    }
}

TEST_CASE("untouched names keep bytes without a GB form") {
    // 冇 (C9 4E) has no GB2312 form: it reads as two blanks, so neither name would pass the length
    // checks, and neither may change in the file while untouched.
    SaveContents contents = ChildrenSave();
    std::vector<std::uint8_t> bytes = BuildSave(contents);
    const int p = BuiltChildBase(contents);
    const std::string name = "\xC9\x4E\xB0\xAE";            // 冇 乾
    const std::string mother = "\xA4\xFD\xC9\x4E\xA9\xFA";  // 王 冇 明
    std::copy(name.begin(), name.end(), bytes.begin() + p);
    std::copy(mother.begin(), mother.end(), bytes.begin() + p + 9);
    Loaded loaded(contents, bytes);
    Type(loaded.document, 0, B::kAge, "6");
    const WriteAnswer write = Write(loaded.document, 0, "6");
    CHECK(Listed(ChangedOffsets(loaded.bytes, Applied(loaded.bytes, write))) == Listed({p + 7}));
}

// A name typed over and then typed back to the text its stored bytes read as is no edit: the write
// leaves its bytes, though encoding that text would give other bytes.
TEST_CASE("a name typed back to the stored text keeps its bytes") {
    for (const StoredChildName& row : kStoredNames) {
        CAPTURE(row.name);
        const SaveContents contents = ChildrenSave();
        const int at = StoredNameAt(contents, row.box);
        Loaded loaded(contents, BuildWithStoredName(contents, row.box, row.stored));
        CHECK(BoxText(loaded.document, 0, row.box) == row.shown);
        CHECK(Big5(row.shown) != row.stored);  // re-encoding would show

        Type(loaded.document, 0, row.box, row.other);
        CHECK(loaded.document.EditedName(at));
        Type(loaded.document, 0, row.box, row.shown);
        CHECK(!loaded.document.EditedName(at));
        Type(loaded.document, 0, B::kAge, "6");
        const auto after = Applied(loaded.bytes, Write(loaded.document, 0, "6"));
        CHECK(Listed(ChangedOffsets(loaded.bytes, after)) == Listed({loaded.At(0, 7)}));
    }
}

// The write answers the names first, the mother's before the child's, then the age and the sex; a
// name not edited is left out.
TEST_CASE("writes the mother, then the name, then the age, then the sex") {
    struct Row {
        const char* name;
        const char* mother;
        const char* childName;
        std::vector<int> order;  // record offsets of the writes
    };
    const Row rows[] = {{"both names", "长孙氏", "李治", {9, 0, 7, 8}},
                        {"mother only", "长孙氏", "承乾", {9, 7, 8}},
                        {"name only", "王 明", "李治", {0, 7, 8}},
                        {"no name", "王 明", "承乾", {7, 8}}};
    for (const Row& row : rows) {
        CAPTURE(row.name);
        Loaded loaded(ChildrenSave());
        Type(loaded.document, 0, B::kMother, row.mother);
        Type(loaded.document, 0, B::kName, row.childName);
        const SavePatch patch = PatchOf(Write(loaded.document, 0, "5"));
        std::vector<int> written;
        for (const auto& [offset, bytes] : patch.writes())
            written.push_back(offset - loaded.childBase);
        CHECK(written == row.order);
    }
}

TEST_CASE("a blank-middle mother is written in pieces") {
    Loaded loaded(ChildrenSave());
    Type(loaded.document, 1, B::kMother, "王 明");
    const SavePatch patch = PatchOf(Write(loaded.document, 1, "9"));
    const int q = loaded.At(1, 9);
    REQUIRE(patch.writes().size() == std::size_t(5));  // three pieces, age, sex
    CHECK(patch.writes()[0] == std::make_pair(q, std::string("\xA4\xFD")));
    CHECK(patch.writes()[1] == std::make_pair(q + 2, std::string("  ")));
    CHECK(patch.writes()[2] == std::make_pair(q + 4, std::string("\xA9\xFA")));
}

// Edits of two children live side by side in the document; the write of one writes its own.
TEST_CASE("the edits of another child stay out of the write") {
    Loaded loaded(ChildrenSave());
    SaveDocument& document = loaded.document;
    Type(document, 0, B::kAge, "12");
    Type(document, 0, B::kName, "李治");
    Type(document, 1, B::kAge, "30");
    Type(document, 1, B::kName, "太平");
    Type(document, 1, B::kMother, "杨妃");
    CHECK(Shown(document, 0) == (ChildBoxTexts{Gb("12"), Gb("男"), Gb("王 明"), Gb("李治")}));
    const auto after = Applied(loaded.bytes, Write(document, 0, "12"));
    CHECK(Listed(ChangedOffsets(loaded.bytes, after)) ==
          Listed(Union({Span(loaded.At(0, 0), 4), {loaded.At(0, 7)}})));
    CHECK(Shown(document, 1) == (ChildBoxTexts{Gb("30"), Gb("女"), Gb("杨妃"), Gb("太平")}));
}

// Once the document took a written patch, its names are stored: a second write with no edit writes
// the same bytes and no name, and the name typed back to its text before the write is an edit
// again.
TEST_CASE("a written patch is stored") {
    Loaded loaded(ChildrenSave());
    SaveDocument& document = loaded.document;
    Type(document, 0, B::kName, "李治");
    Type(document, 0, B::kMother, "长孙氏");
    const WriteAnswer first = Write(document, 0, "5");
    const auto written = Applied(loaded.bytes, first);
    document.Written(PatchOf(first));
    CHECK(BoxText(document, 0, B::kName) == "李治");

    const WriteAnswer again = Write(document, 0, "5");
    CHECK(Listed(PatchOf(again).Offsets()) == Listed({loaded.At(0, 7), loaded.At(0, 8)}));
    CHECK(Applied(written, again) == written);

    Type(document, 0, B::kName, "承乾");
    CHECK(document.EditedName(loaded.At(0, 0)));
    const auto back = Applied(written, Write(document, 0, "5"));
    CHECK(Listed(ChangedOffsets(written, back)) == Listed(Span(loaded.At(0, 0), 4)));
    CHECK(Hex(back, loaded.At(0, 0), 4) == "a9 d3 b0 ae");  // 承 乾
}

// The age box is checked first, then the child's name, then the mother's; the refusal names the
// box it stopped at.
TEST_CASE("refusals write nothing") {
    struct Row {
        const char* name;
        const char *age, *mother, *childName;
        ChildBox box;
        const char* message;
        const char* badChar;
    };
    const char* const twoChars = "名字要两个字";
    const char* const motherShort = "生母名字不能少于三个字,两个请在中间补空格";
    const char* const tooLong = "姓名最多三个字";
    const char* const ageRange = "年龄： 必须是 0 到 255 之间的整数";
    const char* const unencodable = "名字中的“%1”无法存入存档";
    // clang-format off
    const Row rows[] = {
        {"one-character name",   "5",   "王 明",    "李",     B::kName,   twoChars,    ""},
        {"three-character name", "5",   "王 明",    "李世民", B::kName,   twoChars,    ""},
        {"name of one blank",    "5",   "王 明",    " ",      B::kName,   twoChars,    ""},
        {"mother of two",        "5",   "王明",     "承乾",   B::kMother, motherShort, ""},
        {"mother emptied",       "5",   "",         "承乾",   B::kMother, motherShort, ""},
        {"mother of four",       "5",   "欧阳修文", "承乾",   B::kMother, tooLong,     ""},
        {"long after the blank", "5",   "王 明明",  "承乾",   B::kMother, tooLong,     ""},
        {"name without big5",    "5",   "王 明",    "硅王",   B::kName,   unencodable, "硅"},
        {"mother without big5",  "5",   "硅王明",   "承乾",   B::kMother, unencodable, "硅"},
        {"name before mother",   "5",   "王明",     "李",     B::kName,   twoChars,    ""},
        {"age box 300",          "300", "王 明",    "承乾",   B::kAge,    ageRange,    ""},
        {"age box -1",           "-1",  "王 明",    "承乾",   B::kAge,    ageRange,    ""},
        {"age box text",         "1e2", "王 明",    "承乾",   B::kAge,    ageRange,    ""},
        {"age before names",     "256", "王明",     "李",     B::kAge,    ageRange,    ""},
    };
    // clang-format on
    for (const Row& row : rows) {
        CAPTURE(row.name);
        Loaded loaded(ChildrenSave());
        Type(loaded.document, 0, B::kAge, row.age);
        Type(loaded.document, 0, B::kMother, row.mother);
        Type(loaded.document, 0, B::kName, row.childName);
        const WriteAnswer write = Write(loaded.document, 0, Gb(row.age));
        const auto* refusal = std::get_if<Refusal>(&write);
        REQUIRE(refusal);
        CHECK(refusal->field == int(row.box));
        CHECK(refusal->message == row.message);
        CHECK(Utf8(refusal->character) == row.badChar);
    }
}

// Every row of the field table on child 2 of ChildrenSave(): the load shows the field's value;
// writing the boxes as shown gives the file back byte for byte; a new text in the box changes
// exactly the field's bytes, and a reload shows it.
TEST_CASE("every field round-trips") {
    for (const RoundTrip<ChildBox>& row : kRoundTrips) {
        CAPTURE(row.name);
        const int c = 2;
        Loaded loaded(ChildrenSave());
        ChildBoxTexts texts = Shown(loaded.document, c);
        CHECK(Utf8(texts[std::size_t(row.box)]) == row.shown);
        const WriteAnswer unchanged = WriteChild(loaded.document, c, texts);
        CHECK(Applied(loaded.bytes, unchanged) == loaded.bytes);

        Type(loaded.document, c, row.box, row.typed);
        texts[std::size_t(row.box)] = Gb(row.typed);
        const auto after = Applied(loaded.bytes, WriteChild(loaded.document, c, texts));
        CHECK(Listed(ChangedOffsets(loaded.bytes, after)) ==
              Listed(Span(loaded.At(c, row.first), row.count)));
        const SaveDocument reread{SaveFile(after), 0};
        CHECK(BoxText(reread, c, row.box) == row.typed);
    }
}

// The round trip names every row of the field table once.
TEST_CASE("the round trip covers every field") {
    CHECK(CoversEveryRow(kRoundTrips, kChildFields));
}
