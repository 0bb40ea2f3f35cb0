// The emperor panel's rules on built saves: what the boxes show, the best values, and the checked
// write-back of the editable fields.
#include <doctest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/save_document.h"
#include "panels/emperor/emperor_block.h"
#include "tests/support/byte_diff.h"
#include "tests/support/save_builder.h"
#include "tests/support/test_text.h"

using namespace velmora;
using namespace velmora::testing;

namespace {

std::size_t At(EmperorBox box) {
    return static_cast<std::size_t>(box);
}

// The text of the name in `box` as the file of `document` stores it; nullopt when the load did not
// read it.
std::optional<std::string> StoredText(const SaveDocument& document, EmperorBox box) {
    const EmperorField& field = EmperorFieldOf(box);
    return document.StoredNameText(field.offset, field.kind);
}

// The boxes as a load fills them.
EmperorInput ShownInput(const SaveDocument& document) {
    EmperorInput input;
    for (const auto& texts : {ReadEmperorHead(document.Head()), TroopsTexts(*document.Troops())}) {
        for (const auto& [box, text] : texts) input[At(box)] = text;
    }
    return input;
}

struct Loaded {
    std::vector<std::uint8_t> bytes;
    SaveDocument document;
};

Loaded Load(std::vector<std::uint8_t> bytes) {
    SaveDocument document(SaveFile(bytes), 0);
    return Loaded{std::move(bytes), std::move(document)};
}

Loaded LoadBuilt(const SaveContents& contents) {
    return Load(BuildSave(contents));
}

EmperorTexts HeadTextsOf(const SaveContents& contents) {
    return ReadEmperorHead(LoadBuilt(contents).document.Head());
}

// `gbText` typed into `box`, as the view takes it: the box's text, and for a name the document's
// edit.
void Type(Loaded& loaded, EmperorInput& input, EmperorBox box, const std::string& gbText) {
    input[static_cast<std::size_t>(box)] = gbText;
    if (IsName(EmperorFieldOf(box).kind)) EditEmperorName(loaded.document, box, gbText);
}

WriteAnswer Answer(const Loaded& loaded, const EmperorInput& input) {
    return WriteEmperor(loaded.document, input);
}

// The file after `input` was written; an empty optional when the write was refused.
std::optional<std::vector<std::uint8_t>> Written(const Loaded& loaded, const EmperorInput& input) {
    const WriteAnswer answer = Answer(loaded, input);
    const auto* patch = std::get_if<SavePatch>(&answer);
    if (!patch) return std::nullopt;
    std::vector<std::uint8_t> bytes = loaded.bytes;
    if (!patch->FitsFileOf(bytes.size())) return std::nullopt;
    patch->ApplyTo(bytes);
    return bytes;
}

// The refusal `input` meets; a refusal naming no box when the write was not refused.
Refusal Refused(const Loaded& loaded, const EmperorInput& input) {
    const WriteAnswer answer = Answer(loaded, input);
    const auto* refusal = std::get_if<Refusal>(&answer);
    return refusal ? *refusal : Refusal{-1, "<written>"};
}

// True when every changed offset is one the write may touch.
bool Within(const std::set<int>& changed, const std::set<int>& allowed) {
    return std::includes(allowed.begin(), allowed.end(), changed.begin(), changed.end());
}

std::string Text(const EmperorTexts& texts, EmperorBox box) {
    for (const auto& [b, text] : texts) {
        if (b == box) return text;
    }
    return "<not set>";
}

// One field on DefaultSave(0, 0), a save whose every emperor field holds a distinct value (no
// officials and no children: the troops at 12712, the equipment at 12804): the text a load shows,
// a new text, and the spans (first offset, byte count) writing it changes.
struct RoundTrip {
    const char* name;
    EmperorBox box;
    const char* shown;
    const char* typed;
    std::vector<int> changed;
};

using B = EmperorBox;
// clang-format off
const std::vector<RoundTrip> kRoundTrips{
    {"era name",          B::kEraName,          "贞观",    "开元",     {0, 4, 10, 4}},
    {"year",              B::kYear,             "3",       "9",        {}},
    {"month",             B::kMonth,            "5",       "9",        {}},
    {"ten-day period",    B::kTenDayPeriod,     "上旬",    "下旬",     {}},
    {"emperor name",      B::kEmperorName,      "世民",    "隆基",     {17, 4}},
    {"age",               B::kAge,              "28",      "285",      {24, 2}},
    {"unlabelled",        B::kUnlabelled,       "7",       "264",      {26, 2}},
    {"lifespan",          B::kLifespan,         "70",      "327",      {28, 2}},
    {"stamina",           B::kStamina,          "300",     "557",      {30, 2}},
    {"current stamina",   B::kCurrentStamina,   "280",     "537",      {32, 2}},
    {"wisdom",            B::kWisdom,           "180",     "437",      {34, 2}},
    {"charm",             B::kCharm,            "160",     "417",      {36, 2}},
    {"martial arts",      B::kMartialArts,      "150",     "407",      {38, 2}},
    {"talent",            B::kTalent,           "120",     "377",      {40, 2}},
    {"health",            B::kHealth,           "90",      "347",      {42, 2}},
    {"happiness",         B::kHappiness,        "80",      "337",      {44, 2}},
    {"prestige",          B::kPrestige,         "420",     "677",      {}},
    {"treasury cash",     B::kTreasuryCash,     "1500000", "18343009", {72, 4}},
    {"tax revenue",       B::kTaxRevenue,       "320000",  "17163009", {}},
    {"official salaries", B::kOfficialSalaries, "90000",   "16933009", {}},
    {"soldier pay",       B::kSoldierPay,       "150000",  "16993009", {}},
    {"labourers",         B::kLabourers,        "5000",    "5257",     {153, 2}},
    {"central soldiers",  B::kCentralSoldiers,  "30000",   "30257",    {12712, 2}},
    {"swords",            B::kSwords,           "2000",    "2257",     {12804, 2}},
    {"spears",            B::kSpears,           "1800",    "2057",     {12806, 2}},
    {"war horses",        B::kWarHorses,        "900",     "1157",     {12808, 2}},
    {"helmets",           B::kHelmets,          "1500",    "1757",     {12810, 2}},
    {"leather armour",    B::kLeatherArmour,    "1200",    "1457",     {12812, 2}},
    {"leather shields",   B::kLeatherShields,   "1100",    "1357",     {12814, 2}},
    {"training",          B::kTraining,         "60",      "317",      {12816, 2}},
};
// clang-format on

std::set<int> Spans(const std::vector<int>& spans) {
    std::set<int> offsets;
    for (std::size_t k = 0; k + 1 < spans.size(); k += 2)
        offsets.merge(Span(spans[k], spans[k + 1]));
    return offsets;
}

}  // namespace

TEST_CASE("shows the date as the player reads it") {
    struct Row {
        int stored;
        const char* shownIndex;
        const char* tenDayPeriod;
    };
    const Row rows[] = {{0, "1", "上旬"}, {1, "2", "下旬"}, {2, "3", "下旬"}, {255, "256", "下旬"}};
    for (const Row& row : rows) {
        CAPTURE(row.stored);
        SaveContents contents = DefaultSave(0, 0);
        contents.head.yearIndex = row.stored;
        contents.head.monthIndex = row.stored;
        contents.head.tenDayPeriod = row.stored;
        const EmperorTexts texts = HeadTextsOf(contents);
        CHECK(Text(texts, EmperorBox::kYear) == row.shownIndex);
        CHECK(Text(texts, EmperorBox::kMonth) == row.shownIndex);
        CHECK(Utf8(Text(texts, EmperorBox::kTenDayPeriod)) == row.tenDayPeriod);
    }
}

TEST_CASE("shows every head field") {
    SaveContents contents = DefaultSave(0, 0);
    contents.head.attributes = {-5, 7, 70, 300, 280, 180, 160, 150, 120, 90, 80};
    contents.head.prestige = -420;
    contents.head.treasuryCash = -2147483647 - 1;
    const EmperorTexts texts = HeadTextsOf(contents);
    CHECK(Utf8(Text(texts, EmperorBox::kEraName)) == std::string("贞观"));
    CHECK(Utf8(Text(texts, EmperorBox::kEmperorName)) == std::string("世民"));
    CHECK(Text(texts, EmperorBox::kAge) == std::string("-5"));
    CHECK(Text(texts, EmperorBox::kUnlabelled) == std::string("7"));
    CHECK(Text(texts, EmperorBox::kHappiness) == std::string("80"));
    CHECK(Text(texts, EmperorBox::kPrestige) == std::string("-420"));
    CHECK(Text(texts, EmperorBox::kTreasuryCash) == std::string("-2147483648"));
    CHECK(Text(texts, EmperorBox::kTaxRevenue) == std::string("320000"));
    CHECK(Text(texts, EmperorBox::kOfficialSalaries) == std::string("90000"));
    CHECK(Text(texts, EmperorBox::kSoldierPay) == std::string("150000"));
    CHECK(Text(texts, EmperorBox::kLabourers) == std::string("5000"));
}

// A file cut inside the head shows its fields in the order the load reads them (the era name
// first, then the date), up to the first it cannot read.
TEST_CASE("shows the head up to the first field it cannot read") {
    struct Row {
        const char* name;
        int length, shown;
        int last;  // the box of the last text shown
    };
    // clang-format off
    const Row rows[] = {
        {"era name cut",     13,  0,  -1},
        {"emperor name cut", 20,  4,  int(EmperorBox::kTenDayPeriod)},
        {"attributes cut",   27,  6,  int(EmperorBox::kAge)},
        {"100 bytes",        100, 21, int(EmperorBox::kSoldierPay)},
        {"labourers cut",    154, 21, int(EmperorBox::kSoldierPay)},
        {"whole head",       155, 22, int(EmperorBox::kLabourers)},
    };
    // clang-format on
    for (const Row& row : rows) {
        CAPTURE(row.name);
        std::vector<std::uint8_t> bytes = BuildSave(DefaultSave(0, 0));
        const EmperorTexts whole = ReadEmperorHead(Load(bytes).document.Head());
        bytes.resize(static_cast<std::size_t>(row.length));
        const Loaded cut = Load(bytes);
        const EmperorTexts texts = ReadEmperorHead(cut.document.Head());
        REQUIRE(int(texts.size()) == row.shown);
        CHECK(std::equal(texts.begin(), texts.end(), whole.begin()));
        if (row.shown > 0) CHECK(int(texts.back().first) == row.last);
        CHECK(StoredText(cut.document, EmperorBox::kEraName).has_value() == (row.shown >= 1));
        CHECK(StoredText(cut.document, EmperorBox::kEmperorName).has_value() == (row.shown >= 5));
    }
}

// The troops block shows the soldiers, then the equipment, up to the first value cut off.
TEST_CASE("shows the troops up to the first value it cannot read") {
    struct Row {
        const char* name;
        int after;  // bytes kept after the troops offset
        int shown;
    };
    const Row rows[] = {{"soldiers cut", 1, 0},
                        {"soldiers only", 2, 1},
                        {"two equipment values", 92 + 5, 3},
                        {"training cut", 92 + 13, 7},
                        {"whole block", 92 + 14, 8}};
    for (const Row& row : rows) {
        CAPTURE(row.name);
        const SaveContents contents = DefaultSave(0, 0);
        std::vector<std::uint8_t> bytes = BuildSave(contents);
        const int troops = BuiltRegionBase(contents) + 11132;
        bytes.resize(static_cast<std::size_t>(troops + row.after));
        const EmperorTexts texts = TroopsTexts(*Load(bytes).document.Troops());
        REQUIRE(int(texts.size()) == row.shown);
        const std::vector<int> values = {
            contents.troops.centralSoldiers, contents.troops.equipment[0],
            contents.troops.equipment[1],    contents.troops.equipment[2],
            contents.troops.equipment[3],    contents.troops.equipment[4],
            contents.troops.equipment[5],    contents.troops.equipment[6]};
        for (int k = 0; k < row.shown; ++k) {
            CHECK(int(texts[std::size_t(k)].first) == int(EmperorBox::kCentralSoldiers) + k);
            CHECK(texts[std::size_t(k)].second == std::to_string(values[std::size_t(k)]));
        }
    }
}

// With no officials and no children the troops lie at 12712 and the equipment at 12804. Each box
// with a best value keeps a number above it and gets it otherwise, a text that is not a number
// included; "修改" then writes exactly the fields whose values changed.
TEST_CASE("the best values never lower") {
    struct Row {
        const char* name;
        std::vector<int> attributes;     // Text1(0) to Text1(10)
        std::vector<int> troops;         // the soldiers, then the equipment
        int notANumber;                  // a box given the text "abc", or -1
        std::vector<std::string> shown;  // Text1(3) to Text1(10), then the troops
        std::vector<int> changed;        // the changed offsets, in pairs: offset, width
    };
    const std::vector<std::string> bestTexts{"999",  "999",  "500",  "500",  "500",  "500",
                                             "100",  "100",  "8000", "8000", "8000", "8000",
                                             "8000", "8000", "8000", "100"};
    // clang-format off
    const Row rows[] = {
        // Below: every byte differs from its best value's (-5 is FB FF, 100 is 64 00).
        {"all below", {28, 7, 70, 300, 280, 180, 160, 150, 120, -1, -5},
         {2000, 2000, 1800, 900, 1500, 1200, 1100, -1}, -1, bestTexts, {30, 16, 12712, 2, 12804, 14}},
        // The saves: 30000 and 24000 soldiers, training 244, the attributes above.
        {"all above", {28, 7, 70, 1000, 1200, 501, 32767, 600, 999, 101, 200},
         {30000, 24000, 8001, 9000, 32000, 8500, 10000, 244}, -1,
         {"1000", "1200", "501", "32767", "600", "999", "101", "200",
          "30000", "24000", "8001", "9000", "32000", "8500", "10000", "244"}, {}},
        {"equal stay", {28, 7, 70, 999, 999, 500, 500, 500, 500, 100, 100},
         {8000, 8000, 8000, 8000, 8000, 8000, 8000, 100}, -1, bestTexts, {}},
        // Stamina, charm, health, the soldiers and the training above; the rest below; the talent
        // box holds a text that is not a number.
        {"mixed", {28, 7, 70, 1200, 280, 180, 600, 150, 32767, 300, -5},
         {30000, 2000, 1800, 900, 1500, 1200, 1100, 244}, int(EmperorBox::kTalent),
         {"1200", "999", "500", "600", "500", "500", "300", "100",
          "30000", "8000", "8000", "8000", "8000", "8000", "8000", "244"},
         {32, 4, 38, 4, 44, 2, 12804, 12}},
    };
    // clang-format on
    for (const Row& row : rows) {
        CAPTURE(row.name);
        SaveContents contents = DefaultSave(0, 0);
        for (std::size_t i = 0; i < contents.head.attributes.size(); ++i)
            contents.head.attributes[i] = row.attributes[i];
        contents.troops.centralSoldiers = row.troops[0];
        for (std::size_t j = 0; j < contents.troops.equipment.size(); ++j)
            contents.troops.equipment[j] = row.troops[j + 1];
        const Loaded loaded = LoadBuilt(contents);
        EmperorInput input = ShownInput(loaded.document);
        if (row.notANumber >= 0) input[std::size_t(row.notANumber)] = "abc";
        const EmperorTexts best = EmperorBestValues(input);

        // Text1(3) to Text1(10), then the troops: each box once, with the text expected.
        std::map<int, std::string> byBox;
        for (const auto& [box, text] : best) byBox[int(box)] = text;
        CHECK(byBox.size() == best.size());
        std::vector<std::string> inBoxOrder;
        for (int b = int(EmperorBox::kStamina); b <= int(EmperorBox::kHappiness); ++b)
            inBoxOrder.push_back(byBox[b]);
        for (int b = int(EmperorBox::kCentralSoldiers); b <= int(EmperorBox::kTraining); ++b)
            inBoxOrder.push_back(byBox[b]);
        CHECK(byBox.size() == row.shown.size());
        CHECK(inBoxOrder == row.shown);

        for (const auto& [box, text] : best) input[At(box)] = text;
        const auto after = Written(loaded, input);
        REQUIRE(after);
        CHECK(Listed(ChangedOffsets(loaded.bytes, *after)) == Listed(Spans(row.changed)));
        const SaveFile file(*after);
        for (const auto& [box, text] : best) {
            const EmperorField& field = EmperorFieldOf(box);
            const int offset = field.base == EmperorBase::kHead     ? field.offset
                               : field.base == EmperorBase::kTroops ? 12712
                                                                    : 12804 + field.offset;
            CHECK(std::to_string(*file.I16(offset)) == text);
        }
    }
}

// Every editable box goes to its own offset; the shown-only boxes are never stored.
TEST_CASE("writes each box at its offset") {
    struct Row {
        const char* name;
        EmperorBox box;
        const char* text;
        int offset, width, value;
    };
    const int equipment = BuiltRegionBase(DefaultSave(5, 3)) + 11224;
    // clang-format off
    const Row rows[] = {
        {"age 12.5 to even",    EmperorBox::kAge,          "12.5",        24,  2, 12},
        {"age 13.5 to even",    EmperorBox::kAge,          "13.5",        24,  2, 14},
        {"unlabelled",          EmperorBox::kUnlabelled,   "-3",          26,  2, -3},
        {"lifespan",            EmperorBox::kLifespan,     " 81 ",        28,  2, 81},
        {"happiness",           EmperorBox::kHappiness,    "32767",       44,  2, 32767},
        {"treasury",            EmperorBox::kTreasuryCash, "-2147483648", 72,  4, -2147483647 - 1},
        {"labourers",           EmperorBox::kLabourers,    "-32768",      153, 2, -32768},
        {"training",            EmperorBox::kTraining,     "77",          equipment + 12, 2, 77},
        {"prestige shown only", EmperorBox::kPrestige,     "1",           47,  0, 0},
        {"tax shown only",      EmperorBox::kTaxRevenue,   "1",           76,  0, 0},
        {"year shown only",     EmperorBox::kYear,         "9",           7,   0, 0},
        {"period shown only",   EmperorBox::kTenDayPeriod, "x",           9,   0, 0},
    };
    // clang-format on
    for (const Row& row : rows) {
        CAPTURE(row.name);
        const Loaded loaded = LoadBuilt(DefaultSave(5, 3));
        EmperorInput input = ShownInput(loaded.document);
        input[At(row.box)] = row.text;
        const auto after = Written(loaded, input);
        REQUIRE(after);
        const std::set<int> changed = ChangedOffsets(loaded.bytes, *after);
        if (row.width == 0) {
            CHECK(Listed(changed) == "");
            continue;
        }
        CHECK(!changed.empty());
        CHECK(Within(changed, Span(row.offset, row.width)));
        const SaveFile file(*after);
        CHECK((row.width == 4 ? *file.I32(row.offset) : *file.I16(row.offset)) == row.value);
    }
}

TEST_CASE("a bad number writes nothing and names its field") {
    struct Row {
        const char* name;
        EmperorBox box;
        const char* text;
        const char* message;
    };
    // clang-format off
    const Row rows[] = {
        {"too big",    EmperorBox::kAge,             "40000",  "年龄: 必须是 -32768 到 32767 之间的整数"},
        {"no number",  EmperorBox::kTreasuryCash,    "12abc",  "国库现金: 必须是 -2147483648 到 2147483647 之间的整数"},
        {"empty",      EmperorBox::kTraining,        "",       "训练值: 必须是 -32768 到 32767 之间的整数"},
        {"exponent",   EmperorBox::kCentralSoldiers, "1e3",    "中央士兵: 必须是 -32768 到 32767 之间的整数"},
        {"unlabelled", EmperorBox::kUnlabelled,      "-40000", "年龄右侧的数值: 必须是 -32768 到 32767 之间的整数"},
    };
    // clang-format on
    for (const Row& row : rows) {
        CAPTURE(row.name);
        const Loaded loaded = LoadBuilt(DefaultSave(2, 1));
        EmperorInput input = ShownInput(loaded.document);
        for (const auto& [b, best] : EmperorBestValues(input)) input[At(b)] = best;
        input[At(row.box)] = row.text;
        const Refusal refusal = Refused(loaded, input);
        CHECK(refusal.field == int(row.box));
        CHECK(refusal.message == row.message);
        CHECK(refusal.character.empty());
    }
}

TEST_CASE("names are fitted to two characters") {
    struct Row {
        const char* name;
        const char* era;
        const char* emperor;
        std::string eraBytes, emperorBytes;
    };
    // clang-format off
    const Row rows[] = {
        {"new era",         "开元", "世民",   "\xB6\x7D\xA4\xB8", "\xA5\x40\xA5\xC1"},  // 開 元 | 世 民
        {"three chars cut", "贞观", "李世民", "\xAD\x73\xC6\x5B", "\xA7\xF5\xA5\x40"},  // 貞 觀 | 李 世
        {"one char",        "贞观", "治",     "\xAD\x73\xC6\x5B", "\xAA\x76\x20\x20"},  // 治, a blank slot
        {"empty",           "",     "世民",   "\x20\x20\x20\x20", "\xA5\x40\xA5\xC1"},
    };
    // clang-format on
    for (const Row& row : rows) {
        CAPTURE(row.name);
        Loaded loaded = LoadBuilt(DefaultSave(0, 0));
        EmperorInput input = ShownInput(loaded.document);
        Type(loaded, input, EmperorBox::kEraName, Gb(row.era));
        Type(loaded, input, EmperorBox::kEmperorName, Gb(row.emperor));
        const auto after = Written(loaded, input);
        REQUIRE(after);
        const SaveFile file(*after);
        const auto eraSize = static_cast<int>(row.eraBytes.size());
        const auto emperorSize = static_cast<int>(row.emperorBytes.size());
        CHECK(Hex(*file.Bytes(0, eraSize)) == Hex(row.eraBytes));
        CHECK(Hex(*file.Bytes(10, eraSize)) == Hex(row.eraBytes));
        CHECK(Hex(*file.Bytes(17, emperorSize)) == Hex(row.emperorBytes));
        // The date between the two copies of the era name stays.
        CHECK(Within(ChangedOffsets(loaded.bytes, *after),
                     Union({Span(0, eraSize), Span(10, eraSize), Span(17, emperorSize)})));
    }
}

// 冇 (Big5 0xC94E) has no GB2312 form and reads as two blanks, which would be written back as two
// blank bytes pairs: a name left as shown, or typed over and typed back, keeps its bytes, whatever
// the box holds; another name is written in its place.
TEST_CASE("a name not edited keeps its bytes") {
    struct Row {
        const char* name;
        EmperorBox box;
        std::vector<const char*> typed;  // the box's texts one after the other
        bool written;
    };
    // clang-format off
    const Row rows[] = {
        {"untouched",           B::kEmperorName, {},               false},
        {"typed back",          B::kEmperorName, {"王治", "王  "}, false},
        {"typed back, era",     B::kEraName,     {"开元", "王  "}, false},
        {"emptied, typed back", B::kEmperorName, {"", "王  "},     false},
        {"another name",        B::kEmperorName, {"王治"},         true},
        {"another era",         B::kEraName,     {"王治"},         true},
    };
    // clang-format on
    for (const Row& row : rows) {
        CAPTURE(row.name);
        const int offset = row.box == B::kEraName ? 10 : 17;
        std::vector<std::uint8_t> bytes = BuildSave(DefaultSave(0, 0));
        const std::string lossy = "\xA4\xFD\xC9\x4E";  // 王 冇
        std::copy(lossy.begin(), lossy.end(), bytes.begin() + offset);
        if (row.box == B::kEraName) std::copy(lossy.begin(), lossy.end(), bytes.begin());
        Loaded loaded = Load(bytes);
        EmperorInput input = ShownInput(loaded.document);
        CHECK(Utf8(input[At(row.box)]) == "王  ");
        for (const char* text : row.typed) Type(loaded, input, row.box, Gb(text));

        const auto after = Written(loaded, input);
        REQUIRE(after);
        if (!row.written) {
            CHECK(Listed(ChangedOffsets(bytes, *after)) == "");
            continue;
        }
        std::set<int> expected = Span(offset + 2, 2);
        if (row.box == B::kEraName) expected.merge(Span(2, 2));  // the copy at the file's start
        CHECK(Listed(ChangedOffsets(bytes, *after)) == Listed(expected));
        CHECK(Hex(*SaveFile(*after).Bytes(offset, 4)) == "a4 fd aa 76");  // 王 治
    }
}

TEST_CASE("a name the save cannot hold is refused") {
    struct Row {
        const char* name;
        EmperorBox box;
        const char* text;
        std::string badChar;
    };
    const Row rows[] = {{"gbk only", EmperorBox::kEmperorName, "王堃", "\x88\xD2"},
                        {"no big5 form", EmperorBox::kEraName, "硅元", "\xB9\xE8"}};
    for (const Row& row : rows) {
        CAPTURE(row.name);
        Loaded loaded = LoadBuilt(DefaultSave(0, 0));
        EmperorInput input = ShownInput(loaded.document);
        Type(loaded, input, row.box, Gb(row.text));
        const Refusal refusal = Refused(loaded, input);
        CHECK(refusal.field == int(row.box));
        CHECK(refusal.message == "名字中的“%1”无法存入存档");
        CHECK(Hex(refusal.character) == Hex(row.badChar));
    }
}

// Every row of the field table: the load shows the field's own value; writing the texts as shown
// gives the file back byte for byte; a new value in the box changes exactly the field's bytes, and
// nothing for a field that is only shown.
TEST_CASE("every field round-trips") {
    for (const RoundTrip& row : kRoundTrips) {
        CAPTURE(row.name);
        Loaded loaded = LoadBuilt(DefaultSave(0, 0));
        EmperorInput input = ShownInput(loaded.document);
        CHECK(Utf8(input[At(row.box)]) == row.shown);

        const auto unchanged = Written(loaded, input);
        REQUIRE(unchanged);
        CHECK(*unchanged == loaded.bytes);

        Type(loaded, input, row.box, Gb(row.typed));
        const auto after = Written(loaded, input);
        REQUIRE(after);
        const std::set<int> expected = Spans(row.changed);
        CHECK(Listed(ChangedOffsets(loaded.bytes, *after)) == Listed(expected));
        if (expected.empty()) continue;
        const EmperorInput reread = ShownInput(Load(*after).document);
        CHECK(Utf8(reread[At(row.box)]) == row.typed);
    }
}

// A number typed goes into the document at its field's offset, the troops' from the layout; a text
// no number of the kind can be is held as an edit; a box never written takes nothing.
TEST_CASE("a number typed goes into the document") {
    struct Row {
        const char* name;
        EmperorBox box;
        const char* text;
        std::string at;  // the first byte changed: an offset, "troops" or "equipment"; "" none
        int count;
        bool edited;
    };
    // clang-format off
    const Row rows[] = {
        {"age",                 EmperorBox::kAge,             "30",      "24",        1, true},
        {"cash, rounded",       EmperorBox::kTreasuryCash,    " 2.5 ",   "72",        4, true},
        {"cash as stored",      EmperorBox::kTreasuryCash,    "1500000", "",          0, false},
        {"age too big",         EmperorBox::kAge,             "40000",   "",          0, true},
        {"no number",           EmperorBox::kAge,             "12abc",   "",          0, true},
        {"central soldiers",    EmperorBox::kCentralSoldiers, "9",       "troops",    2, true},
        {"training",            EmperorBox::kTraining,        "99",      "equipment", 2, true},
        {"year, never written", EmperorBox::kYear,            "9",       "",          0, false},
    };
    // clang-format on
    for (const Row& row : rows) {
        CAPTURE(row.name);
        SaveContents contents = DefaultSave(3, 2);
        contents.head.attributes[0] = 28;
        Loaded loaded = LoadBuilt(contents);
        EditEmperorNumber(loaded.document, row.box, row.text);
        CHECK(loaded.document.HasEdits() == row.edited);

        std::set<int> expected;
        if (!row.at.empty()) {
            const SaveLayout& layout = loaded.document.layout();
            const int offset = row.at == "troops"      ? layout.troopsOffset
                               : row.at == "equipment" ? layout.equipmentOffset + 12
                                                       : std::stoi(row.at);
            expected = Span(offset, row.count);
        }
        // Only the bytes of the field that changed value differ.
        const std::set<int> diff = ChangedOffsets(loaded.bytes, loaded.document.file().bytes());
        CHECK(std::includes(expected.begin(), expected.end(), diff.begin(), diff.end()));
        CHECK(diff.empty() == expected.empty());
    }
}

// The round trip names every row of the field table once.
TEST_CASE("the round trip covers every field") {
    std::set<int> boxes;
    for (const RoundTrip& row : kRoundTrips) boxes.insert(int(row.box));
    CHECK(kRoundTrips.size() == kEmperorFields.size());
    for (const EmperorField& field : kEmperorFields) CHECK(boxes.count(int(field.box)) == 1);
}
