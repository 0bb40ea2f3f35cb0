// The officials' rules without a window: reading the roster from the document, post and title
// names, the box rules run on every change and the edits they put into the document, best values,
// and the write-back of the selected official, byte for byte.
#include <doctest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <variant>

#include "core/roster.h"
#include "core/save_layout.h"
#include "panels/officials/official_roster.h"
#include "tests/support/byte_diff.h"
#include "tests/support/round_trip.h"
#include "tests/support/save_builder.h"
#include "tests/support/test_text.h"

using namespace velmora;
using namespace velmora::testing;

namespace {

using Bytes = std::vector<std::uint8_t>;
using B = OfficialBox;

int RecordStart(int i) {
    return 758 + 47 * i;  // the format's own numbers, independent of the program's constants
}

SaveDocument Load(const Bytes& bytes) {
    return SaveDocument(SaveFile(bytes), 0);
}

// Sets a box's text as the window does: the rule runs, and a text it puts back runs it again.
// Returns what the box shows in the end.
std::string SetBox(SaveDocument& document, int selected, OfficialBox box, std::string text) {
    for (int run = 0; run < 3; ++run) {
        auto replacement = EditOfficialField(document, selected, box, text).boxText;
        if (!replacement) return text;
        text = *replacement;
    }
    return "<rule does not settle>";
}

// What the text boxes show for official `i`, in table order.
OfficialTexts ShownOfficial(const SaveDocument& document, int i) {
    OfficialTexts texts;
    for (const OfficialField& field : kOfficialFields) {
        if (HasTextBox(field))
            texts.emplace_back(field.box, OfficialBoxText(document, i, field.box));
    }
    return texts;
}

// Shows official `selected` as the frame does: every text box is filled, and the title is chosen.
void Show(SaveDocument& document, int selected) {
    for (const auto& [box, text] : ShownOfficial(document, selected)) {
        SetBox(document, selected, box, text);
    }
    const auto entry = TitleEntryOf(OfficialNumber(document, selected, B::kTitle));
    SelectOfficialTitle(document, selected, entry.value_or(-1));
}

// The numbers of official `i`, by box (the name's is left 0).
std::vector<int> Numbers(const SaveDocument& document, int i) {
    std::vector<int> numbers;
    for (const OfficialField& field : kOfficialFields) {
        numbers.push_back(IsName(field.kind) ? 0 : OfficialNumber(document, i, field.box));
    }
    return numbers;
}

// The name offsets of every official of `document` that hold an edit.
std::set<int> EditedNames(const SaveDocument& document) {
    std::set<int> edited;
    for (int i = 0; i < document.officialsRead(); ++i) {
        if (document.EditedName(RecordStart(i))) edited.insert(RecordStart(i));
    }
    return edited;
}

// Box texts as "box=text", in the order given.
std::string BoxTexts(const OfficialTexts& texts) {
    std::string boxes;
    for (const auto& [box, text] : texts)
        boxes += (boxes.empty() ? "" : " ") + std::to_string(int(box)) + "=" + text;
    return boxes;
}
// What "最佳值" puts into the boxes.
const std::string kBestBoxes = "1=99 2=99 3=99 4=99 5=99";

// The patch "修改" answers; nullopt when it answers nothing or a refusal.
std::optional<SavePatch> PatchOf(const std::optional<WriteAnswer>& answer) {
    if (!answer || !std::holds_alternative<SavePatch>(*answer)) return std::nullopt;
    return std::get<SavePatch>(*answer);
}

Bytes Applied(const Bytes& before, const std::optional<SavePatch>& patch) {
    if (!patch || !patch->FitsFileOf(before.size())) return {};
    Bytes after = before;
    patch->ApplyTo(after);
    return after;
}

Bytes Written(const Bytes& before, const SaveDocument& document, int selected) {
    return Applied(before, PatchOf(WriteOfficial(document, selected)));
}

// Every byte the write-back may change in official i's record: name, age, five numbers, title.
std::set<int> WritableBytes(int i) {
    const int r = RecordStart(i);
    return Union({Span(r, 6), {r + 9}, Span(r + 10, 10), {r + 20}});
}
// The same without the name, which is written only when edited.
std::set<int> NumberBytes(int i) {
    const int r = RecordStart(i);
    return Union({{r + 9}, Span(r + 10, 10), {r + 20}});
}

// One row of the field table on RoundTripSave(): what a load holds for it, shown as the panel shows
// it; a new value entered through the row's rule; what a reload then shows; and the bytes of
// official 2's record (first, count) that writing the new value changes.
struct OfficialRoundTrip {
    const char* name;
    OfficialBox box;
    const char* shown;
    const char* entered;
    const char* reshown;
    std::vector<int> changed;
};

// Official 2 of four holds a distinct value in every field; each i16 lies outside 0-99 so that a
// new value in range changes both of its bytes.
SaveContents RoundTripSave() {
    SaveContents contents = DefaultSave(4, 1);
    contents.officials[2] = {"房玄龄", 41, 300, 1000, -2, 513, 30000, 3, 16};
    return contents;
}

// clang-format off
const std::vector<OfficialRoundTrip> kRoundTrips{
    {"age",          B::kAge,          "41",       "99",    "99",    {9, 1}},
    {"intelligence", B::kIntelligence, "300",      "62",    "62",    {10, 2}},
    {"force",        B::kForce,        "1000",     "98",    "98",    {12, 2}},
    {"integrity",    B::kIntegrity,    "-2",       "7",     "7",     {14, 2}},
    {"loyalty",      B::kLoyalty,      "513",      "12.5",  "12",    {16, 2}},
    {"experience",   B::kExperience,   "30000",    "13.5",  "14",    {18, 2}},
    {"name",         B::kName,         "房玄龄",   "李 靖", "李 靖", {0, 6}},
    {"title",        B::kTitle,        "侯",       "王",    "王",    {20, 1}},
    {"post",         B::kPost,         "领南刺史", "5",     "领南刺史", {}},
};
// clang-format on

// What the panel shows for `box` of official `i` (UTF-8): a text box's text, the title's entry (or
// its number when it names none), the post's name.
std::string ShownText(const SaveDocument& document, int i, OfficialBox box) {
    switch (OfficialFieldOf(box).rule) {
        case OfficialRule::kDropDown: {
            const int number = OfficialNumber(document, i, box);
            const auto title = TitleEntryOf(number);
            return title ? std::string(NobleTitle[std::size_t(*title)]) : std::to_string(number);
        }
        case OfficialRule::kShownPost:
            return std::string(PostName(OfficialNumber(document, i, box)));
        case OfficialRule::kZeroTo99:
        case OfficialRule::kRefill:
            break;
    }
    for (const auto& [b, text] : ShownOfficial(document, i)) {
        if (b == box) return Utf8(text);
    }
    return "<not shown>";
}

// Enters `text` (UTF-8) as the player would through `box`'s rule: typed into a text box, taken from
// the title's list. The post has no control that edits it: its number is put into the document
// instead, which the write-back must ignore.
void Enter(SaveDocument& document, int selected, OfficialBox box, const std::string& text) {
    switch (OfficialFieldOf(box).rule) {
        case OfficialRule::kDropDown: {
            const auto* found = std::find(NobleTitle.begin(), NobleTitle.end(), text);
            SelectOfficialTitle(document, selected, int(found - NobleTitle.begin()));
            return;
        }
        case OfficialRule::kShownPost:
            if (!document.PutNumber(RecordStart(selected) + OfficialFieldOf(box).offset,
                                    FieldKind::kU8, std::stoi(text)))
                throw std::logic_error("the post is outside the file");
            return;
        case OfficialRule::kZeroTo99:
        case OfficialRule::kRefill:
            SetBox(document, selected, box, Gb(text));
            return;
    }
}

std::set<int> Spans(int first, const std::vector<int>& spans) {
    std::set<int> offsets;
    for (std::size_t k = 0; k + 1 < spans.size(); k += 2)
        offsets.merge(Span(first + spans[k], spans[k + 1]));
    return offsets;
}

}  // namespace

TEST_CASE("post names") {
    struct Row {
        const char* name;
        int code;
        const char* post;
    };
    // clang-format off
    const Row rows[] = {
        {"chancellor",     0,   "宰相"},
        {"central army",   12,  "中央将军"},
        {"Lingnan",        16,  "领南刺史"},
        {"gap governors",  33,  "无"},
        {"Kucha",          34,  "龟茲刺史"},
        {"gap generals",   63,  "无"},
        {"Rome",           72,  "罗马将军"},
        {"first unnamed",  73,  "无"},
        {"last code",      255, "无"},
        {"works minister", 10,  "工部尚书"},
    };
    // clang-format on
    for (const Row& row : rows) {
        CAPTURE(row.name);
        CHECK(std::string(PostName(row.code)) == row.post);
    }
}

TEST_CASE("every governor has the general of the same region") {
    const std::string governor = "刺史", general = "将军";
    for (int code = 13; code <= 42; ++code) {
        CAPTURE(code);
        const std::string g(PostName(code));
        const std::string army(PostName(code + 30));
        if (code == 33) {
            CHECK(g + army == "无无");
            continue;
        }
        REQUIRE(g.size() > governor.size());
        CHECK(g.substr(g.size() - governor.size()) == governor);
        CHECK(army == g.substr(0, g.size() - governor.size()) + general);
    }
}

TEST_CASE("reads the records of a built save") {
    struct Row {
        const char* name;
        const char* officialName;
        const char* shown;
        int title;
        int titleEntry;  // -1: no entry of the title box
        int post;
    };
    // clang-format off
    const Row rows[] = {
        {"two characters", "王明",   "王 明",  2, 2,  16},
        {"three",          "房玄龄", "房玄龄", 6, 6,  34},
        {"title above 6",  "李靖",   "李 靖",  9, -1, 255},
    };
    // clang-format on
    for (const Row& row : rows) {
        CAPTURE(row.name);
        SaveContents contents = DefaultSave(3, 0);
        contents.officials[2] = {row.officialName, 41, 62, 53, 74, 85, 36, row.title, row.post};
        const SaveDocument document = Load(BuildSave(contents));

        CHECK(document.officialsRead() == 3);
        CHECK(IsOfficialOf(document, 2));
        CHECK(!IsOfficialOf(document, 3));
        CHECK(!IsOfficialOf(document, -1));
        const std::string shown = row.shown;
        CHECK(Utf8(OfficialName(document, 2)) == shown);
        CHECK(Utf8(FrameCaption(OfficialName(document, 2))) == shown + "属性:");
        std::string shownTexts;
        for (const auto& [box, text] : ShownOfficial(document, 2))
            shownTexts += std::to_string(int(box)) + "=" + Utf8(text) + ";";
        CHECK(shownTexts == "0=41;1=62;2=53;3=74;4=85;5=36;6=" + shown + ";");
        CHECK(TitleEntryOf(OfficialNumber(document, 2, B::kTitle)).value_or(-1) == row.titleEntry);
        CHECK(OfficialNumber(document, 2, B::kTitle) == row.title);
        CHECK(OfficialNumber(document, 2, B::kPost) == row.post);
    }
}

TEST_CASE("title entries") {
    CHECK(std::string(NobleTitle[2]) == "伯");
    CHECK(std::string(NobleTitle[3]) == "侯");
    CHECK(std::string(NobleTitle[6]) == "无");
    CHECK(!TitleEntryOf(7).has_value());
}

TEST_CASE("showing a number outside the range stores 99") {
    const std::pair<int, int> rows[] = {{120, 99}, {-3, 99}, {0, 0}, {99, 99}};
    for (const auto& [stored, kept] : rows) {
        CAPTURE(stored);
        SaveContents contents = DefaultSave(1, 0);
        contents.officials[0].intelligence = stored;
        SaveDocument document = Load(BuildSave(contents));
        const std::string text = ShownOfficial(document, 0)[1].second;
        CHECK(SetBox(document, 0, B::kIntelligence, text) == std::to_string(kept));
        CHECK(OfficialNumber(document, 0, B::kIntelligence) == kept);
    }
}

TEST_CASE("the box rules") {
    struct Row {
        const char* name;
        int box;
        const char* text;
        const char* shown;  // what the box shows once the rule has settled
        int stored;
    };
    // clang-format off
    const Row rows[] = {
        {"half to even down", 5, "12.5", "12.5", 12},
        {"half to even up",   5, "13.5", "13.5", 14},
        {"just below zero",   5, "-0.4", "99",   99},
        {"minus zero",        4, "-0",   "-0",   0},
        {"cleared",           3, "",     "99",   99},
        {"letters",           2, "abc",  "99",   99},
        {"above 99",          1, "99.5", "99",   99},
        {"rounds up to 99",   1, "98.6", "98.6", 99},
        {"blanks around",     0, " 7 ",  " 7 ",  7},
        {"age 0",             0, "0",    "0",    0},
        {"age too old",       0, "100",  "99",   99},
        {"exponent",          0, "1e1",  "99",   99},
    };
    // clang-format on
    for (const Row& row : rows) {
        CAPTURE(row.name);
        const Bytes before = BuildSave(DefaultSave(2, 0));
        SaveDocument document = Load(before);
        const std::vector<int> first = Numbers(document, 0);
        std::vector<int> expected = Numbers(document, 1);
        CHECK(SetBox(document, 1, B(row.box), row.text) == row.shown);
        expected[std::size_t(row.box)] = row.stored;
        CHECK(Numbers(document, 1) == expected);  // that box's number and no other
        CHECK(Numbers(document, 0) == first);     // only the selected official changes
        const OfficialField& field = OfficialFieldOf(B(row.box));
        const std::set<int> fieldBytes =
            Span(RecordStart(1) + field.offset, FieldBytes(field.kind));
        const std::set<int> changed = ChangedOffsets(before, document.file().bytes());
        CHECK(!changed.empty());  // the builder's numbers are none of the stored ones
        CHECK(std::includes(fieldBytes.begin(), fieldBytes.end(), changed.begin(), changed.end()));
        CHECK(Listed(EditedNames(document)) == "");
    }
}

TEST_CASE("typing stores every keystroke") {
    SaveDocument document = Load(BuildSave(DefaultSave(1, 0)));
    std::vector<int> stored;
    std::vector<std::string> shown;
    for (const std::string text : {"1", "15", "150"}) {
        shown.push_back(SetBox(document, 0, B::kIntelligence, text));
        stored.push_back(OfficialNumber(document, 0, B::kIntelligence));
    }
    CHECK(stored == std::vector<int>({1, 15, 99}));
    CHECK(shown == std::vector<std::string>({"1", "15", "99"}));
}

TEST_CASE("the name box") {
    SaveDocument document = Load(BuildSave(DefaultSave(3, 0)));
    const std::string loaded = OfficialName(document, 2);
    CHECK(SetBox(document, 2, B::kName, "") == loaded);  // an emptied box gets the name back
    CHECK(!EditOfficialField(document, 2, B::kName, "").listLineChanged);
    CHECK(Listed(EditedNames(document)) == "");
    const EditAnswer renamed = EditOfficialField(document, 2, B::kName, Gb("王"));
    CHECK(!renamed.boxText);  // held as typed, checked only on write
    CHECK(renamed.listLineChanged);
    CHECK(OfficialName(document, 2) == Gb("王"));
    CHECK(Listed(EditedNames(document)) == Listed({RecordStart(2)}));
    CHECK(SetBox(document, 2, B::kName, "") == Gb("王"));
    CHECK(OfficialName(document, 1) == Gb("杜如晦"));
    CHECK(!EditOfficialField(document, 2, B::kAge, "7").listLineChanged);
    // Typed back to the stored text, the name is no edit any more.
    SetBox(document, 2, B::kName, loaded);
    CHECK(Listed(EditedNames(document)) == "");
}

// The number boxes still keep to 0-99 and "最佳值" still answers the five boxes' texts.
TEST_CASE("nothing is stored without a selection") {
    const Bytes before = BuildSave(DefaultSave(2, 0));
    SaveDocument document = Load(before);
    for (int selected : {-1, 2}) {
        CAPTURE(selected);
        CHECK(SetBox(document, selected, B::kIntelligence, "abc") == "99");
        CHECK(SetBox(document, selected, B::kAge, "100") == "99");
        CHECK(SetBox(document, selected, B::kExperience, "12.5") == "12.5");
        const EditAnswer name = EditOfficialField(document, selected, B::kName, "");
        CHECK((!name.boxText && !name.listLineChanged));
        CHECK(!EditOfficialField(document, selected, B::kName, Gb("王")).listLineChanged);
        SelectOfficialTitle(document, selected, 1);
        CHECK(BoxTexts(ApplyOfficialBestValues(document, selected)) == kBestBoxes);
        CHECK(!WriteOfficial(document, selected));
    }
    CHECK(document.file().bytes() == before);
    CHECK(Listed(EditedNames(document)) == "");
    SaveDocument empty;
    CHECK(!WriteOfficial(empty, 0));
    CHECK(BoxTexts(ApplyOfficialBestValues(empty, 0)) == kBestBoxes);
    CHECK(SetBox(empty, 0, B::kForce, "100") == "99");
}

TEST_CASE("a typed title text stores nothing") {
    SaveDocument document = Load(BuildSave(DefaultSave(2, 0)));
    SelectOfficialTitle(document, 1, 2);
    CHECK(OfficialNumber(document, 1, B::kTitle) == 2);
    SelectOfficialTitle(document, 1, -1);
    CHECK(OfficialNumber(document, 1, B::kTitle) == 2);
    SelectOfficialTitle(document, 1, kTitleCount);
    CHECK(OfficialNumber(document, 1, B::kTitle) == 2);
}

TEST_CASE("the best values, then a write, change the five numbers only") {
    const Bytes before = BuildSave(DefaultSave(4, 2));
    SaveDocument document = Load(before);
    Show(document, 3);
    CHECK(BoxTexts(ApplyOfficialBestValues(document, 3)) == kBestBoxes);
    const auto patch = PatchOf(WriteOfficial(document, 3));
    REQUIRE(patch);
    CHECK(Listed(patch->Offsets()) == Listed(NumberBytes(3)));  // the untouched name is not written
    const Bytes after = Applied(before, patch);
    // The builder's numbers are below 99, so the low byte of each changes.
    const int r = RecordStart(3);
    CHECK(Listed(ChangedOffsets(before, after)) ==
          Listed({r + 10, r + 12, r + 14, r + 16, r + 18}));
    CHECK(Hex(after, r + 10, 10) == "63 00 63 00 63 00 63 00 63 00");
    CHECK(OfficialNumber(document, 3, B::kAge) == OfficialNumber(Load(before), 3, B::kAge));
}

TEST_CASE("the write reaches every field of the selected official") {
    SaveContents contents = DefaultSave(3, 1);
    contents.officials[1] = {"魏征", 120, -3, -300, 1000, -1, 30000, 9, 7};
    const Bytes before = BuildSave(contents);
    SaveDocument document = Load(before);
    Show(document, 1);
    SetBox(document, 1, B::kName, Gb("李世民"));
    SelectOfficialTitle(document, 1, 2);
    const auto patch = PatchOf(WriteOfficial(document, 1));
    REQUIRE(patch);
    CHECK(Listed(patch->Offsets()) == Listed(WritableBytes(1)));
    const Bytes after = Applied(before, patch);
    CHECK(Listed(ChangedOffsets(before, after)) == Listed(WritableBytes(1)));
    const int r = RecordStart(1);
    CHECK(Hex(after, r, 22) == std::string("a7 f5 a5 40 a5 c1")  // 李 世 民
                                   + " " + Hex(before, r + 6, 3) +
                                   " 63 63 00 63 00 63 00 63 00 63 00 02 07");
}

// "<stored>" stands for the text the name reads as before any edit.
TEST_CASE("names as written") {
    struct Row {
        const char* name;
        std::vector<std::string> typed;  // in turn; none: the name is left as loaded
        std::string field;
    };
    const std::string lossy = "a4 fd c9 4e a9 fa";  // 王 冇 明
    // clang-format off
    const Row rows[] = {
        {"two characters", {"王 明"},               "a4 fd 20 20 a9 fa"},
        {"three",          {"李世民"},              "a7 f5 a5 40 a5 c1"},
        {"untouched",      {},                      lossy},
        {"typed back",     {"李世民", "<stored>"},  lossy},
        {"emptied",        {""},                    lossy},
        {"typed, emptied", {"李世民", ""},          "a7 f5 a5 40 a5 c1"},
    };
    // clang-format on
    for (const Row& row : rows) {
        CAPTURE(row.name);
        // 冇 has no GB2312 form: converting the name there and back would lose it.
        Bytes before = BuildSave(DefaultSave(1, 0));
        const std::string lossyBytes = "\xA4\xFD\xC9\x4E\xA9\xFA";
        std::copy(lossyBytes.begin(), lossyBytes.end(), before.begin() + 758);
        SaveDocument document = Load(before);
        const std::string stored = OfficialName(document, 0);
        // Encoded again, the text it reads as would be refused or give other bytes.
        const NameWrite reencoded = PlanBlankMiddleName(stored, 758);
        Bytes rewritten = before;
        for (const auto& [at, bytes] : reencoded.pieces)
            std::copy(bytes.begin(), bytes.end(), rewritten.begin() + at);
        CHECK((reencoded.problem != NameProblem::kNone || rewritten != before));
        Show(document, 0);
        for (const std::string& text : row.typed) {
            SetBox(document, 0, B::kName, text == "<stored>" ? stored : Gb(text));
        }
        const auto patch = PatchOf(WriteOfficial(document, 0));
        REQUIRE(patch);
        const Bytes after = Applied(before, patch);
        CHECK(Hex(after, 758, 6) == row.field);
        const std::set<int> nameBytes = Span(758, 6);
        const bool written = row.field != Hex(before, 758, 6);
        CHECK(Listed(patch->Offsets()) == Listed(written ? WritableBytes(0) : NumberBytes(0)));
        const std::set<int> changed = ChangedOffsets(before, after);
        CHECK(std::includes(nameBytes.begin(), nameBytes.end(), changed.begin(), changed.end()));
    }
}

TEST_CASE("refused names write nothing") {
    struct Row {
        const char* name;
        const char* typed;
        const char* message;
        const char* character;  // the character the save cannot hold, if any
    };
    const char* const tooShort = "名字不能少于三个,两个字请补空格";
    const char* const tooLong = "姓名最多三个字";
    // clang-format off
    const Row rows[] = {
        {"two without space", "王明",     tooShort,                    ""},
        {"one",               "王",       tooShort,                    ""},
        {"four",              "欧阳修文", tooLong,                     ""},
        {"long second part",  "王 明明",  tooLong,                     ""},
        {"no big5 form",      "硅王明",   "名字中的“%1”无法存入存档", "硅"},
    };
    // clang-format on
    for (const Row& row : rows) {
        CAPTURE(row.name);
        SaveDocument document = Load(BuildSave(DefaultSave(2, 0)));
        Show(document, 1);
        ApplyOfficialBestValues(document, 1);
        SetBox(document, 1, B::kName, Gb(row.typed));
        const auto answer = WriteOfficial(document, 1);
        REQUIRE(answer);
        const auto* refusal = std::get_if<Refusal>(&*answer);
        REQUIRE(refusal);
        CHECK(refusal->field == int(B::kName));
        CHECK(refusal->message == row.message);
        CHECK(Utf8(refusal->character) == row.character);
    }
}

TEST_CASE("a title above six is written back unchanged") {
    SaveContents contents = DefaultSave(1, 0);
    contents.officials[0].title = 9;
    const Bytes before = BuildSave(contents);
    SaveDocument document = Load(before);
    Show(document, 0);
    CHECK(OfficialNumber(document, 0, B::kTitle) == 9);
    const Bytes after = Written(before, document, 0);
    REQUIRE(!after.empty());
    CHECK(Listed(ChangedOffsets(before, after)) == "");
    SelectOfficialTitle(document, 0, 6);  // "无" chosen
    const Bytes chosen = Written(before, document, 0);
    CHECK(Listed(ChangedOffsets(before, chosen)) == Listed({758 + 20}));
    CHECK(int(chosen.at(758 + 20)) == 6);
}

// The edits of an official live in the document: another official shown and written meanwhile
// leaves them, showing the first again shows them, and its "修改" writes exactly their bytes.
TEST_CASE("an edit lasts while another official is shown") {
    const Bytes before = BuildSave(DefaultSave(6, 1));
    SaveDocument document = Load(before);
    Show(document, 3);
    SetBox(document, 3, B::kForce, "7");
    SetBox(document, 3, B::kName, Gb("赵 云"));
    Show(document, 5);
    const Bytes afterFive = Written(before, document, 5);
    REQUIRE(!afterFive.empty());
    CHECK(Listed(ChangedOffsets(before, afterFive)) == "");
    Show(document, 3);
    CHECK(ShownText(document, 3, B::kForce) == "7");
    CHECK(ShownText(document, 3, B::kName) == "赵 云");
    CHECK(Utf8(OfficialName(document, 3)) == std::string("赵 云"));
    const Bytes afterThree = Written(afterFive, document, 3);
    const int r = RecordStart(3);
    CHECK(Listed(ChangedOffsets(before, afterThree)) ==
          Listed(Union({Span(r, 2), Span(r + 4, 2), {r + 12}})));
    CHECK(Hex(afterThree, r, 6) == "bb af 20 20 b6 b3");  // 趙, blank, 雲
    CHECK(int(afterThree.at(static_cast<std::size_t>(r + 12))) == 7);
}

// Once the file took a write, the document holds what was written: the name is no edit any more, a
// second "修改" writes the same bytes again, and typing back the name read at the load is an edit
// that writes it.
TEST_CASE("a write taken in leaves nothing to write") {
    const Bytes before = BuildSave(DefaultSave(3, 1));
    SaveDocument document = Load(before);
    const std::string loaded = OfficialName(document, 1);
    Show(document, 1);
    SetBox(document, 1, B::kName, Gb("王 明"));
    SetBox(document, 1, B::kLoyalty, "9");
    const auto first = PatchOf(WriteOfficial(document, 1));
    REQUIRE(first);
    const Bytes once = Applied(before, first);
    const int r = RecordStart(1);
    CHECK(Listed(ChangedOffsets(before, once)) == Listed(Union({Span(r, 6), {r + 16}})));
    document.Written(*first);
    CHECK(document.file().bytes() == once);
    CHECK(Listed(EditedNames(document)) == "");

    const auto second = PatchOf(WriteOfficial(document, 1));
    REQUIRE(second);
    CHECK(Listed(second->Offsets()) == Listed(NumberBytes(1)));
    CHECK(Applied(once, second) == once);

    SetBox(document, 1, B::kName, loaded);
    CHECK(Listed(EditedNames(document)) == Listed({r}));
    const Bytes back = Applied(once, PatchOf(WriteOfficial(document, 1)));
    CHECK(Listed(ChangedOffsets(before, back)) == Listed({r + 16}));
}

// Every row of the field table: the load shows the field's own value; writing the record back as
// loaded gives the file back byte for byte; a new value entered through the row's rule changes
// exactly the field's bytes (none for the post, which is only shown), and a reload shows it.
TEST_CASE("every field round-trips") {
    for (const OfficialRoundTrip& row : kRoundTrips) {
        CAPTURE(row.name);
        const Bytes before = BuildSave(RoundTripSave());
        SaveDocument document = Load(before);
        CHECK(ShownText(document, 2, row.box) == row.shown);
        CHECK(Written(before, document, 2) == before);

        Enter(document, 2, row.box, row.entered);
        const Bytes after = Written(before, document, 2);
        REQUIRE(!after.empty());
        CHECK(Listed(ChangedOffsets(before, after)) == Listed(Spans(RecordStart(2), row.changed)));
        CHECK(ShownText(Load(after), 2, row.box) == row.reshown);
    }
}

// The round trip names every row of the field table once.
TEST_CASE("the round trip covers every field") {
    CHECK(CoversEveryRow(kRoundTrips, kOfficialFields));
}
