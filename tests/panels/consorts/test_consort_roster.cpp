// The consort roster without a window: the 28 records read from the document, what the frame
// shows, the per-keystroke rule of the boxes putting edits into the document, and the write-back
// of one consort checked byte by byte, with a round trip over every row of the field table.
#include <doctest.h>

#include <algorithm>
#include <string>
#include <variant>

#include "core/save_layout.h"
#include "core/save_session.h"
#include "panels/consorts/consort_roster.h"
#include "tests/panels/consorts/consort_names.h"
#include "tests/support/byte_diff.h"
#include "tests/support/round_trip.h"
#include "tests/support/save_builder.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_text.h"

using namespace velmora;
using namespace velmora::testing;

namespace {

using B = ConsortBox;

// The applied patch of `answer`; a refusal fails the test.
std::vector<std::uint8_t> Applied(const std::vector<std::uint8_t>& bytes,
                                  const WriteAnswer& answer) {
    const auto* patch = std::get_if<SavePatch>(&answer);
    if (!patch) FAIL("refused: " << std::get<Refusal>(answer).message);
    if (!patch->FitsFileOf(bytes.size())) FAIL("patch outside the file");
    std::vector<std::uint8_t> after = bytes;
    patch->ApplyTo(after);
    return after;
}

// What the frame shows for consort `k` of `document`, box by box.
ConsortBoxTexts Shown(const SaveDocument& document, int k) {
    ConsortBoxTexts texts;
    for (int box = 0; box < kConsortBoxCount; ++box) {
        texts[std::size_t(box)] = ConsortBoxText(document, k, B(box));
    }
    return texts;
}

// Every field of the last consort of DefaultSave(5, 2): the text a load shows, a new text, and the
// bytes of the record writing it changes (first, count).

// clang-format off
constexpr RoundTrip<ConsortBox> kRoundTrips[] = {
    {"name",       B::kName,       "曹采女", "王 明", 0,  6},
    {"age",        B::kAge,        "28",     "200",   8,  1},
    {"appearance", B::kAppearance, "61",     "7",     9,  1},
    {"experience", B::kExperience, "39",     "250",   10, 1},
    {"ability",    B::kAbility,    "74",     "-2",    12, 2},
};
// clang-format on

// A built save on disk and its document, as a load leaves them.
struct SavedGame {
    TempFolder dir;
    SaveContents contents = DefaultSave(5, 2);
    std::filesystem::path path;
    std::vector<std::uint8_t> before;
    SaveDocument document;

    // The save of `contents`, with `edit` run on its bytes when given.
    explicit SavedGame(void (*edit)(std::vector<std::uint8_t>&, const SaveContents&) = nullptr) {
        path = dir.path() / "king1.sav";
        before = BuildSave(contents);
        if (edit) edit(before, contents);
        WriteBytes(path, before);
        document = SaveDocument(SaveFile(before), 0);
    }
    int RecordStart(int k) const { return BuiltConsortBase(contents) + 24 * k; }
    // Types `utf8` into box `box` while consort `k` is selected.
    EditAnswer Type(int k, ConsortBox box, std::string_view utf8) {
        return EditConsortField(document, k, box, Gb(utf8));
    }
    // The write of consort `k` with the boxes showing `texts`.
    WriteAnswer Write(int k, const ConsortBoxTexts& texts) const {
        return WriteConsort(document, k, texts);
    }
    // The write of consort `k` with the boxes showing what the document holds.
    WriteAnswer Write(int k) const { return Write(k, Shown(document, k)); }
    // Applies the answer's patch through the guarded write, hands it to the document as the
    // window does, and returns the offsets that changed since the load.
    std::set<int> Commit(const WriteAnswer& answer) {
        const auto* patch = std::get_if<SavePatch>(&answer);
        if (!patch) return {-2};
        SaveSession session{path, LoadStage::kConsorts, document.layout(),
                            SaveFile::Read(path)->stamp()};
        if (!CommitPatch(session, LoadStage::kConsorts, *patch).ok()) return {-1};
        document.Written(*patch);
        return ChangedOffsets(before, ReadBytes(path));
    }
};

}  // namespace

TEST_CASE("reads all 28 records wherever the officials end") {
    for (const int officials : {0, 5, 100}) {
        CAPTURE(officials);
        const SaveContents contents = DefaultSave(officials, 1);
        const SaveDocument document(SaveFile(BuildSave(contents)), 0);
        CHECK(kConsortRoster.count(document) == 28);
        for (int k : {0, 1, 27}) {
            const ConsortData& data = contents.consorts[std::size_t(k)];
            const ConsortBoxTexts texts = Shown(document, k);
            CHECK(texts[std::size_t(B::kAge)] == std::to_string(data.age));
            CHECK(texts[std::size_t(B::kAppearance)] == std::to_string(data.appearance));
            CHECK(texts[std::size_t(B::kExperience)] == std::to_string(data.experience));
            CHECK(texts[std::size_t(B::kAbility)] == std::to_string(data.ability));
        }
        CHECK(Utf8(ConsortName(document, 0)) == "长孙氏");
        CHECK(Utf8(ConsortName(document, 27)) == "曹采女");
        CHECK(Utf8(ConsortName(document, 1)) == "杨 妃");  // blank middle
    }
}

// The section has no count: whatever the name fields hold, all 28 records are read.
TEST_CASE("odd name bytes still give 28 entries") {
    SaveContents contents = DefaultSave(2, 0);
    std::vector<std::uint8_t> bytes = BuildSave(contents);
    const std::string odd[] = {std::string(6, '\0'), std::string(6, '\xFF'), "      ",
                               "A  B\x81\x40", std::string("\xA4\xFD\x20\x20\x20\x20", 6)};
    for (std::size_t i = 0; i < std::size(odd); ++i)
        PutConsortName(bytes, contents, int(i), odd[i]);
    const SaveDocument document(SaveFile(bytes), 0);
    CHECK(kConsortRoster.count(document) == 28);
    CHECK(ConsortName(document, 2) == std::string(" ") + " " + " ");  // blank slots: spaces
    CHECK(ConsortBoxText(document, 5, B::kAge) ==
          std::to_string(contents.consorts[5].age));  // later records in place
}

TEST_CASE("shows the caption and the box texts") {
    SavedGame game([](std::vector<std::uint8_t>& bytes, const SaveContents& contents) {
        const int p = BuiltConsortBase(contents) + 24 * 3;
        PutConsortName(bytes, contents, 3, Big5("杨") + "  " + Big5("妃"));
        bytes[std::size_t(p + 8)] = 19;
        bytes[std::size_t(p + 9)] = 255;
        bytes[std::size_t(p + 10)] = 0;
        bytes[std::size_t(p + 12)] = 0xD4;  // -300
        bytes[std::size_t(p + 13)] = 0xFE;
    });
    CHECK(Utf8(FrameCaption(kConsortRoster.listLine(game.document, 3))) == "杨 妃属性:");
    const ConsortBoxTexts texts = Shown(game.document, 3);
    CHECK(Utf8(texts[std::size_t(B::kName)]) == "杨 妃");
    const std::array<std::string, 4> numbers = {"19", "255", "0", "-300"};
    for (int k = 0; k < 4; ++k) CHECK(texts[std::size_t(k)] == numbers[std::size_t(k)]);
}

// Each keystroke runs the rule; the document keeps the last value its field could take, in the
// field's bytes and nowhere else.
TEST_CASE("number boxes store valid values only") {
    struct Row {
        const char* name;
        int box;
        std::vector<std::string> keystrokes;
        int stored;  // -1 for the consort's previous value (none of the rows stores -1)
    };
    // clang-format off
    const Row rows[] = {
        {"age 3, 30, 300",   0, {"3", "30", "300"}, 30},
        {"appearance 12.5",  1, {"1", "12", "12.", "12.5"}, 12},
        {"13.5 to even",     1, {"13.5"}, 14},
        {"cleared",          2, {""}, -1},
        {"negative age",     0, {"-", "-1"}, -1},
        {"u8 top",           2, {"255"}, 255},
        {"blanks around",    2, {" 7 "}, 7},
        {"exponent",         0, {"1e2"}, -1},
        {"ability low",      3, {"-32768"}, -32768},
        {"ability -0.5",     3, {"-0.5"}, 0},
        {"ability too high", 3, {"32767", "327670"}, 32767},
        {"ability 300",      3, {"300"}, 300},
    };
    // clang-format on
    for (const Row& row : rows) {
        const std::string name = row.name;
        CAPTURE(name);
        SavedGame game;
        const ConsortBoxTexts previous = Shown(game.document, 1);
        for (const std::string& text : row.keystrokes) {
            const EditAnswer answer = EditConsortField(game.document, 1, ConsortBox(row.box), text);
            CHECK(!answer.boxText);
            CHECK(!answer.listLineChanged);
        }
        const ConsortBoxTexts now = Shown(game.document, 1);
        for (int k = 0; k < 4; ++k) {
            const std::string expected = k == row.box && row.stored != -1
                                             ? std::to_string(row.stored)
                                             : previous[std::size_t(k)];
            CHECK(now[std::size_t(k)] == expected);
        }
        const ConsortField& field = ConsortFieldOf(ConsortBox(row.box));
        const std::set<int> changed = ChangedOffsets(game.before, game.document.file().bytes());
        const std::set<int> fieldBytes =
            Span(game.RecordStart(1) + field.offset, FieldBytes(field.kind));
        CHECK(std::includes(fieldBytes.begin(), fieldBytes.end(), changed.begin(), changed.end()));
        CHECK(changed.empty() == (now == previous));
    }
}

TEST_CASE("the name box holds text and gives the list line") {
    SavedGame game;
    const int p = game.RecordStart(1);
    EditAnswer answer = game.Type(1, B::kName, "王 明");
    CHECK(answer.listLineChanged);
    CHECK(!answer.boxText);
    CHECK(Utf8(ConsortName(game.document, 1)) == "王 明");
    CHECK(game.document.EditedName(p));
    answer = game.Type(1, B::kName, "");
    CHECK(answer.listLineChanged);
    CHECK(!answer.boxText);
    CHECK(ConsortName(game.document, 1) == std::string());
    CHECK(Utf8(ConsortName(game.document, 0)) == "长孙氏");
    CHECK(!game.document.EditedName(game.RecordStart(0)));
    CHECK(!game.Type(1, B::kAge, "x").listLineChanged);
    // A name is held, never put into the bytes before a write.
    CHECK(Listed(ChangedOffsets(game.before, game.document.file().bytes())) == Listed({}));
    // Typing the stored name back drops the edit.
    game.Type(1, B::kName, "杨 妃");
    CHECK(!game.document.EditedName(p));
}

TEST_CASE("nothing is stored without a selection") {
    struct Row {
        const char* name;
        int selected;
        ConsortBox box;
    };
    const Row rows[] = {{"none selected", -1, B::kAge},
                        {"past the roster", 28, B::kName},
                        {"none, name box", -1, B::kName},
                        {"past, ability", 28, B::kAbility}};
    for (const Row& row : rows) {
        const std::string name = row.name;
        CAPTURE(name);
        SavedGame game;
        const EditAnswer answer = EditConsortField(game.document, row.selected, row.box, "7");
        CHECK(!answer.boxText);
        CHECK(!answer.listLineChanged);
        CHECK(game.document.file().bytes() == game.before);
        for (int k = 0; k < 28; ++k) CHECK(!game.document.EditedName(game.RecordStart(k)));
    }
}

TEST_CASE("a write changes exactly the record's fields") {
    SavedGame game;
    game.Type(27, B::kName, "王 明");
    game.Type(27, B::kAge, "99");
    game.Type(27, B::kAppearance, "12.5");
    game.Type(27, B::kExperience, "201");
    game.Type(27, B::kAbility, "-2");
    const WriteAnswer write = game.Write(27, {"99", "12.5", "201", "-2", ""});
    REQUIRE(std::holds_alternative<SavePatch>(write));
    const int p = game.RecordStart(27);
    CHECK(Listed(game.Commit(write)) ==
          Listed(Union({Span(p, 6), {p + 8, p + 9, p + 10, p + 12, p + 13}})));
    const auto after = ReadBytes(game.path);
    CHECK(Hex(after, p, 6) == "a4 fd 20 20 a9 fa");  // 王, blank slot, 明
    CHECK(Hex(after, p + 8, 3) == "63 0c c9");       // 99, 12, 201
    CHECK(Hex(after, p + 12, 2) == "fe ff");         // -2
}

// An edit lives in the document: another consort shown meanwhile, the first still shows it and
// "修改" on her writes exactly its bytes.
TEST_CASE("an edit outlives another selection") {
    SavedGame game;
    game.Type(9, B::kAbility, "-7");
    game.Type(9, B::kName, "王 明");
    CHECK(Shown(game.document, 10)[std::size_t(B::kAbility)] ==
          std::to_string(game.contents.consorts[10].ability));
    const ConsortBoxTexts texts = Shown(game.document, 9);
    CHECK(texts[std::size_t(B::kAbility)] == "-7");
    CHECK(Utf8(texts[std::size_t(B::kName)]) == "王 明");
    const int p = game.RecordStart(9);  // 萧美人: every byte of the name changes
    CHECK(Listed(game.Commit(game.Write(9))) == Listed(Union({Span(p, 6), {p + 12, p + 13}})));
    CHECK(Hex(ReadBytes(game.path), p, 6) == "a4 fd 20 20 a9 fa");
}

// An untouched name is not in the patch: its six bytes, the blank slot in the middle, stay because
// nothing rewrites them.
TEST_CASE("an untouched name is not written") {
    SavedGame game;
    CHECK(Utf8(ConsortName(game.document, 1)) == "杨 妃");
    game.Type(1, B::kAge, "40");
    const WriteAnswer write = game.Write(1);
    const int p = game.RecordStart(1);
    CHECK(Listed(std::get<SavePatch>(write).Offsets()) ==
          Listed({p + 8, p + 9, p + 10, p + 12, p + 13}));
    CHECK(Listed(game.Commit(write)) == Listed({p + 8}));
}

// A name typed over and then typed back to the stored text is not encoded again.
TEST_CASE("a name typed back keeps its bytes") {
    SavedGame game([](std::vector<std::uint8_t>& bytes, const SaveContents& contents) {
        PutConsortName(bytes, contents, 2, kReencodedName);
    });
    CHECK(Utf8(ConsortName(game.document, 2)) == "于 妃");
    CHECK(Big5("于 妃") != kReencodedName);  // a new encoding would change the bytes
    game.Type(2, B::kName, "王 明");
    game.Type(2, B::kName, "于 妃");
    game.Type(2, B::kAge, "41");
    const int p = game.RecordStart(2);
    CHECK(Listed(game.Commit(game.Write(2))) == Listed({p + 8}));
}

// After a write the document holds what was written: a second write without an edit changes
// nothing, and the name written is no longer an edit, so typing the old name back writes it.
TEST_CASE("a write is taken into the document") {
    SavedGame game;
    game.Type(9, B::kName, "王 明");
    game.Type(9, B::kAbility, "-2");
    const int p = game.RecordStart(9);  // 萧美人
    CHECK(Listed(game.Commit(game.Write(9))) == Listed(Union({Span(p, 6), {p + 12, p + 13}})));
    CHECK(!game.document.EditedName(p));
    const auto once = ReadBytes(game.path);
    const WriteAnswer again = game.Write(9);
    CHECK(Listed(std::get<SavePatch>(again).Offsets()) ==
          Listed({p + 8, p + 9, p + 10, p + 12, p + 13}));
    game.Commit(again);
    CHECK(ReadBytes(game.path) == once);

    game.Type(9, B::kName, "萧美人");
    CHECK(game.document.EditedName(p));
    CHECK(Listed(game.Commit(game.Write(9))) == Listed({p + 12, p + 13}));
    CHECK(Hex(ReadBytes(game.path), p, 6) == Hex(game.before, p, 6));
}

// The name is checked before the numbers, the numbers in box order; the refusal names the box it
// stopped at.
TEST_CASE("refusals write nothing") {
    struct Row {
        const char* name;
        const char* typedName;
        std::array<const char*, 4> numbers;
        ConsortBox box;
        const char* message;
    };
    const std::array<const char*, 4> ok = {"20", "80", "10", "50"};
    const char* tooShort = "姓名不能少于三个字,两个字的请在中间补空格";
    const char* tooLong = "姓名最多三个字";
    // clang-format off
    const Row rows[] = {
        {"two, no space",  "王明",     ok, B::kName, tooShort},
        {"empty name",     "",         ok, B::kName, tooShort},
        {"four chars",     "欧阳修文", ok, B::kName, tooLong},
        {"long after gap", "王 明明",  ok, B::kName, tooLong},
        {"name first",     "王明",     {"300", "", "", ""}, B::kName, tooShort},
        {"age box 300",    "王 明",    {"300", "80", "10", "50"}, B::kAge, "年龄： 必须是 0 到 255 之间的整数"},
        {"cleared box",    "王 明",    {"20", "", "10", "50"}, B::kAppearance, "外表： 必须是 0 到 255 之间的整数"},
        {"experience 256", "王 明",    {"20", "80", "256", "x"}, B::kExperience, "经验： 必须是 0 到 255 之间的整数"},
        {"ability 40000",  "王 明",    {"20", "80", "10", "40000"}, B::kAbility, "能力： 必须是 -32768 到 32767 之间的整数"},
        {"untouched name", "杨 妃",    {"20", "80", "10", "40000"}, B::kAbility, "能力： 必须是 -32768 到 32767 之间的整数"},
    };
    // clang-format on
    for (const Row& row : rows) {
        const std::string name = row.name;
        CAPTURE(name);
        SavedGame game;
        game.Type(1, B::kName, row.typedName);
        ConsortBoxTexts texts;
        for (int k = 0; k < 4; ++k) texts[std::size_t(k)] = row.numbers[std::size_t(k)];
        const WriteAnswer write = game.Write(1, texts);
        const auto* refusal = std::get_if<Refusal>(&write);
        REQUIRE(refusal);
        CHECK(refusal->field == int(row.box));
        CHECK(refusal->message == row.message);
        CHECK(refusal->character == std::string());
    }
}

// A name character the save cannot hold is refused with that character.
TEST_CASE("a name the save cannot hold is refused with its character") {
    SavedGame game;
    game.Type(0, B::kName, "硅 王");
    const WriteAnswer write = game.Write(0, {"1", "1", "1", "1", ""});
    const auto* refusal = std::get_if<Refusal>(&write);
    REQUIRE(refusal);
    CHECK(refusal->field == int(B::kName));
    CHECK(refusal->message == "名字中的“%1”无法存入存档");
    CHECK(Utf8(refusal->character) == "硅");
}

// Every row of the field table on the last consort of DefaultSave(5, 2), whose fields hold
// distinct values: the load shows the field's value; writing the boxes as shown gives the file
// back byte for byte; a new text in the box changes exactly the field's bytes, and a reload shows
// it.
TEST_CASE("every field round-trips") {
    for (const RoundTrip<ConsortBox>& row : kRoundTrips) {
        const std::string name = row.name;
        CAPTURE(name);
        const int k = 27;
        const std::size_t box = std::size_t(row.box);
        SavedGame game;
        ConsortBoxTexts texts = Shown(game.document, k);
        CHECK(Utf8(texts[box]) == row.shown);
        CHECK(Applied(game.before, game.Write(k)) == game.before);

        texts[box] = Gb(row.typed);
        EditConsortField(game.document, k, row.box, texts[box]);
        const auto after = Applied(game.before, game.Write(k, texts));
        CHECK(Listed(ChangedOffsets(game.before, after)) ==
              Listed(Span(game.RecordStart(k) + row.first, row.count)));
        const SaveDocument reread(SaveFile(after), 0);
        CHECK(Utf8(ConsortBoxText(reread, k, row.box)) == row.typed);
    }
}

// The round trip names every row of the field table once.
TEST_CASE("the round trip covers every field") {
    CHECK(CoversEveryRow(kRoundTrips, kConsortFields));
}
