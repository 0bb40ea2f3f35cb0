// The emperor panel's rules on built saves: what the boxes show, the best values, and the checked
// write-back of the editable fields.
#include <QTest>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "core/save_document.h"
#include "panels/emperor/emperor_block.h"
#include "tests/support/byte_diff.h"
#include "tests/support/save_builder.h"

using namespace velmora;
using namespace velmora::testing;

Q_DECLARE_METATYPE(velmora::EmperorBox)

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

}  // namespace

Q_DECLARE_METATYPE(std::vector<int>)

class EmperorBlockTest : public QObject {
    Q_OBJECT

  private slots:
    void showsTheDateAsThePlayerReadsIt_data() {
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("shownIndex");
        QTest::addColumn<QString>("tenDayPeriod");
        QTest::newRow("0") << 0 << "1"
                           << "上旬";
        QTest::newRow("1") << 1 << "2"
                           << "下旬";
        QTest::newRow("2") << 2 << "3"
                           << "下旬";
        QTest::newRow("255") << 255 << "256"
                             << "下旬";
    }
    void showsTheDateAsThePlayerReadsIt() {
        QFETCH(int, stored);
        QFETCH(QString, shownIndex);
        QFETCH(QString, tenDayPeriod);
        SaveContents contents = DefaultSave(0, 0);
        contents.head.yearIndex = stored;
        contents.head.monthIndex = stored;
        contents.head.tenDayPeriod = stored;
        const EmperorTexts texts = HeadTextsOf(contents);
        QCOMPARE(QString::fromStdString(Text(texts, EmperorBox::kYear)), shownIndex);
        QCOMPARE(QString::fromStdString(Text(texts, EmperorBox::kMonth)), shownIndex);
        QCOMPARE(QString::fromStdString(Utf8(Text(texts, EmperorBox::kTenDayPeriod))),
                 tenDayPeriod);
    }

    void showsEveryHeadField() {
        SaveContents contents = DefaultSave(0, 0);
        contents.head.attributes = {-5, 7, 70, 300, 280, 180, 160, 150, 120, 90, 80};
        contents.head.prestige = -420;
        contents.head.treasuryCash = -2147483647 - 1;
        const EmperorTexts texts = HeadTextsOf(contents);
        QCOMPARE(Utf8(Text(texts, EmperorBox::kEraName)), std::string("贞观"));
        QCOMPARE(Utf8(Text(texts, EmperorBox::kEmperorName)), std::string("世民"));
        QCOMPARE(Text(texts, EmperorBox::kAge), std::string("-5"));
        QCOMPARE(Text(texts, EmperorBox::kUnlabelled), std::string("7"));
        QCOMPARE(Text(texts, EmperorBox::kHappiness), std::string("80"));
        QCOMPARE(Text(texts, EmperorBox::kPrestige), std::string("-420"));
        QCOMPARE(Text(texts, EmperorBox::kTreasuryCash), std::string("-2147483648"));
        QCOMPARE(Text(texts, EmperorBox::kTaxRevenue), std::string("320000"));
        QCOMPARE(Text(texts, EmperorBox::kOfficialSalaries), std::string("90000"));
        QCOMPARE(Text(texts, EmperorBox::kSoldierPay), std::string("150000"));
        QCOMPARE(Text(texts, EmperorBox::kLabourers), std::string("5000"));
    }

    // A file cut inside the head shows its fields in the order the load reads them (the era name
    // first, then the date), up to the first it cannot read.
    void showsTheHeadUpToTheFirstFieldItCannotRead_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("last");  // the box of the last text shown
        // clang-format off
        QTest::newRow("era name cut")     << 13  << 0  << -1;
        QTest::newRow("emperor name cut") << 20  << 4  << int(EmperorBox::kTenDayPeriod);
        QTest::newRow("attributes cut")   << 27  << 6  << int(EmperorBox::kAge);
        QTest::newRow("100 bytes")        << 100 << 21 << int(EmperorBox::kSoldierPay);
        QTest::newRow("labourers cut")    << 154 << 21 << int(EmperorBox::kSoldierPay);
        QTest::newRow("whole head")       << 155 << 22 << int(EmperorBox::kLabourers);
        // clang-format on
    }
    void showsTheHeadUpToTheFirstFieldItCannotRead() {
        QFETCH(int, length);
        QFETCH(int, shown);
        QFETCH(int, last);
        std::vector<std::uint8_t> bytes = BuildSave(DefaultSave(0, 0));
        const EmperorTexts whole = ReadEmperorHead(Load(bytes).document.Head());
        bytes.resize(static_cast<std::size_t>(length));
        const Loaded cut = Load(bytes);
        const EmperorTexts texts = ReadEmperorHead(cut.document.Head());
        QCOMPARE(int(texts.size()), shown);
        QVERIFY(std::equal(texts.begin(), texts.end(), whole.begin()));
        if (shown > 0) QCOMPARE(int(texts.back().first), last);
        QCOMPARE(StoredText(cut.document, EmperorBox::kEraName).has_value(), shown >= 1);
        QCOMPARE(StoredText(cut.document, EmperorBox::kEmperorName).has_value(), shown >= 5);
    }

    // The troops block shows the soldiers, then the equipment, up to the first value cut off.
    void showsTheTroopsUpToTheFirstValueItCannotRead_data() {
        QTest::addColumn<int>("after");  // bytes kept after the troops offset
        QTest::addColumn<int>("shown");
        QTest::newRow("soldiers cut") << 1 << 0;
        QTest::newRow("soldiers only") << 2 << 1;
        QTest::newRow("two equipment values") << 92 + 5 << 3;
        QTest::newRow("training cut") << 92 + 13 << 7;
        QTest::newRow("whole block") << 92 + 14 << 8;
    }
    void showsTheTroopsUpToTheFirstValueItCannotRead() {
        QFETCH(int, after);
        QFETCH(int, shown);
        const SaveContents contents = DefaultSave(0, 0);
        std::vector<std::uint8_t> bytes = BuildSave(contents);
        const int troops = BuiltRegionBase(contents) + 11132;
        bytes.resize(static_cast<std::size_t>(troops + after));
        const EmperorTexts texts = TroopsTexts(*Load(bytes).document.Troops());
        QCOMPARE(int(texts.size()), shown);
        const std::vector<int> values = {
            contents.troops.centralSoldiers, contents.troops.equipment[0],
            contents.troops.equipment[1],    contents.troops.equipment[2],
            contents.troops.equipment[3],    contents.troops.equipment[4],
            contents.troops.equipment[5],    contents.troops.equipment[6]};
        for (int k = 0; k < shown; ++k) {
            QCOMPARE(int(texts[std::size_t(k)].first), int(EmperorBox::kCentralSoldiers) + k);
            QCOMPARE(texts[std::size_t(k)].second, std::to_string(values[std::size_t(k)]));
        }
    }

    // With no officials and no children the troops lie at 12712 and the equipment at 12804. Each
    // box with a best value keeps a number above it and gets it otherwise, a text that is not a
    // number included; "修改" then writes exactly the fields whose values changed.
    void bestValuesNeverLower_data() {
        QTest::addColumn<QList<int>>("attributes");  // Text1(0) to Text1(10)
        QTest::addColumn<QList<int>>("troops");      // the soldiers, then the equipment
        QTest::addColumn<int>("notANumber");         // a box given the text "abc", or -1
        QTest::addColumn<QStringList>("shown");      // Text1(3) to Text1(10), then the troops
        QTest::addColumn<QList<int>>("changed");     // the changed offsets, in pairs: offset, width
        const QList<int> age{28, 7, 70};
        const QStringList best{"999",  "999",  "500",  "500",  "500",  "500",  "100",  "100",
                               "8000", "8000", "8000", "8000", "8000", "8000", "8000", "100"};
        // Below: every byte differs from its best value's (-5 is FB FF, 100 is 64 00).
        QTest::newRow("all below") << (age + QList<int>{300, 280, 180, 160, 150, 120, -1, -5})
                                   << QList<int>{2000, 2000, 1800, 900, 1500, 1200, 1100, -1} << -1
                                   << best << QList<int>{30, 16, 12712, 2, 12804, 14};
        // The saves: 30000 and 24000 soldiers, training 244, the attributes above.
        QTest::newRow("all above")
            << (age + QList<int>{1000, 1200, 501, 32767, 600, 999, 101, 200})
            << QList<int>{30000, 24000, 8001, 9000, 32000, 8500, 10000, 244} << -1
            << QStringList{"1000",  "1200",  "501",  "32767", "600",   "999",  "101",   "200",
                           "30000", "24000", "8001", "9000",  "32000", "8500", "10000", "244"}
            << QList<int>{};
        QTest::newRow("equal stay") << (age + QList<int>{999, 999, 500, 500, 500, 500, 100, 100})
                                    << QList<int>{8000, 8000, 8000, 8000, 8000, 8000, 8000, 100}
                                    << -1 << best << QList<int>{};
        // Stamina, charm, health, the soldiers and the training above; the rest below; the talent
        // box holds a text that is not a number.
        QTest::newRow("mixed") << (age + QList<int>{1200, 280, 180, 600, 150, 32767, 300, -5})
                               << QList<int>{30000, 2000, 1800, 900, 1500, 1200, 1100, 244}
                               << int(EmperorBox::kTalent)
                               << QStringList{"1200", "999",  "500",   "600",  "500",  "500",
                                              "300",  "100",  "30000", "8000", "8000", "8000",
                                              "8000", "8000", "8000",  "244"}
                               << QList<int>{32, 4, 38, 4, 44, 2, 12804, 12};
    }
    void bestValuesNeverLower() {
        QFETCH(QList<int>, attributes);
        QFETCH(QList<int>, troops);
        QFETCH(int, notANumber);
        QFETCH(QStringList, shown);
        QFETCH(QList<int>, changed);
        SaveContents contents = DefaultSave(0, 0);
        for (std::size_t i = 0; i < contents.head.attributes.size(); ++i) {
            contents.head.attributes[i] = attributes[int(i)];
        }
        contents.troops.centralSoldiers = troops[0];
        for (std::size_t j = 0; j < contents.troops.equipment.size(); ++j) {
            contents.troops.equipment[j] = troops[int(j) + 1];
        }
        const Loaded loaded = LoadBuilt(contents);
        EmperorInput input = ShownInput(loaded.document);
        if (notANumber >= 0) input[std::size_t(notANumber)] = "abc";
        const EmperorTexts best = EmperorBestValues(input);

        // Text1(3) to Text1(10), then the troops: each box once, with the text expected.
        std::map<int, QString> byBox;
        for (const auto& [box, text] : best) byBox[int(box)] = QString::fromStdString(text);
        QCOMPARE(int(byBox.size()), int(best.size()));
        QStringList inBoxOrder;
        for (int b = int(EmperorBox::kStamina); b <= int(EmperorBox::kHappiness); ++b)
            inBoxOrder << byBox[b];
        for (int b = int(EmperorBox::kCentralSoldiers); b <= int(EmperorBox::kTraining); ++b)
            inBoxOrder << byBox[b];
        QCOMPARE(int(byBox.size()), shown.size());
        QCOMPARE(inBoxOrder, shown);

        for (const auto& [box, text] : best) input[At(box)] = text;
        const auto after = Written(loaded, input);
        QVERIFY(after);
        std::set<int> expected;
        for (int k = 0; k + 1 < changed.size(); k += 2)
            expected.merge(Span(changed[k], changed[k + 1]));
        QCOMPARE(ChangedOffsets(loaded.bytes, *after), expected);
        const SaveFile file(*after);
        for (const auto& [box, text] : best) {
            const EmperorField& field = EmperorFieldOf(box);
            const int offset = field.base == EmperorBase::kHead     ? field.offset
                               : field.base == EmperorBase::kTroops ? 12712
                                                                    : 12804 + field.offset;
            QCOMPARE(QString::number(*file.I16(offset)), QString::fromStdString(text));
        }
    }

    // Every editable box goes to its own offset; the shown-only boxes are never stored.
    void writesEachBoxAtItsOffset_data() {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("value");
        const int equipment = BuiltRegionBase(DefaultSave(5, 3)) + 11224;
        // clang-format off
        QTest::newRow("age 12.5 to even") << int(EmperorBox::kAge)          << "12.5"   << 24  << 2 << 12;
        QTest::newRow("age 13.5 to even") << int(EmperorBox::kAge)          << "13.5"   << 24  << 2 << 14;
        QTest::newRow("unlabelled")       << int(EmperorBox::kUnlabelled)   << "-3"     << 26  << 2 << -3;
        QTest::newRow("lifespan")         << int(EmperorBox::kLifespan)     << " 81 "   << 28  << 2 << 81;
        QTest::newRow("happiness")        << int(EmperorBox::kHappiness)    << "32767"  << 44  << 2 << 32767;
        QTest::newRow("treasury")         << int(EmperorBox::kTreasuryCash) << "-2147483648" << 72 << 4 << -2147483647 - 1;
        QTest::newRow("labourers")        << int(EmperorBox::kLabourers)    << "-32768" << 153 << 2 << -32768;
        QTest::newRow("training")         << int(EmperorBox::kTraining)     << "77"     << equipment + 12 << 2 << 77;
        QTest::newRow("prestige shown only")  << int(EmperorBox::kPrestige)     << "1" << 47 << 0 << 0;
        QTest::newRow("tax shown only")       << int(EmperorBox::kTaxRevenue)   << "1" << 76 << 0 << 0;
        QTest::newRow("year shown only")      << int(EmperorBox::kYear)         << "9" << 7  << 0 << 0;
        QTest::newRow("period shown only")    << int(EmperorBox::kTenDayPeriod) << "x" << 9  << 0 << 0;
        // clang-format on
    }
    void writesEachBoxAtItsOffset() {
        QFETCH(int, box);
        QFETCH(QString, text);
        QFETCH(int, offset);
        QFETCH(int, width);
        QFETCH(int, value);
        const Loaded loaded = LoadBuilt(DefaultSave(5, 3));
        EmperorInput input = ShownInput(loaded.document);
        input[static_cast<std::size_t>(box)] = text.toStdString();
        const auto after = Written(loaded, input);
        QVERIFY(after);
        const std::set<int> changed = ChangedOffsets(loaded.bytes, *after);
        if (width == 0) {
            QCOMPARE(changed, std::set<int>{});
            return;
        }
        QVERIFY(!changed.empty());
        QVERIFY(Within(changed, Span(offset, width)));
        const SaveFile file(*after);
        QCOMPARE(width == 4 ? *file.I32(offset) : *file.I16(offset), value);
    }

    void aBadNumberWritesNothingAndNamesItsField_data() {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // clang-format off
        QTest::newRow("too big")   << int(EmperorBox::kAge)           << "40000" << "年龄: 必须是 -32768 到 32767 之间的整数";
        QTest::newRow("no number") << int(EmperorBox::kTreasuryCash)  << "12abc" << "国库现金: 必须是 -2147483648 到 2147483647 之间的整数";
        QTest::newRow("empty")     << int(EmperorBox::kTraining)      << ""      << "训练值: 必须是 -32768 到 32767 之间的整数";
        QTest::newRow("exponent")  << int(EmperorBox::kCentralSoldiers) << "1e3" << "中央士兵: 必须是 -32768 到 32767 之间的整数";
        QTest::newRow("unlabelled") << int(EmperorBox::kUnlabelled)   << "-40000" << "年龄右侧的数值: 必须是 -32768 到 32767 之间的整数";
        // clang-format on
    }
    void aBadNumberWritesNothingAndNamesItsField() {
        QFETCH(int, box);
        QFETCH(QString, text);
        QFETCH(QString, message);
        const Loaded loaded = LoadBuilt(DefaultSave(2, 1));
        EmperorInput input = ShownInput(loaded.document);
        for (const auto& [b, best] : EmperorBestValues(input)) input[At(b)] = best;
        input[static_cast<std::size_t>(box)] = text.toStdString();
        const Refusal refusal = Refused(loaded, input);
        QCOMPARE(refusal.field, box);
        QCOMPARE(QString::fromStdString(refusal.message), message);
        QVERIFY(refusal.character.empty());
    }

    void namesAreFittedToTwoCharacters_data() {
        QTest::addColumn<QString>("era");
        QTest::addColumn<QString>("emperor");
        QTest::addColumn<QByteArray>("eraBytes");
        QTest::addColumn<QByteArray>("emperorBytes");
        // clang-format off
        QTest::newRow("new era")         << "开元"   << "世民"   << QByteArray("\xB6\x7D\xA4\xB8") << QByteArray("\xA5\x40\xA5\xC1");  // 開 元 | 世 民
        QTest::newRow("three chars cut") << "贞观"   << "李世民" << QByteArray("\xAD\x73\xC6\x5B") << QByteArray("\xA7\xF5\xA5\x40");  // 貞 觀 | 李 世
        QTest::newRow("one char")        << "贞观"   << "治"     << QByteArray("\xAD\x73\xC6\x5B") << QByteArray("\xAA\x76\x20\x20");  // 治, a blank slot
        QTest::newRow("empty")           << ""       << "世民"   << QByteArray("\x20\x20\x20\x20") << QByteArray("\xA5\x40\xA5\xC1");
        // clang-format on
    }
    void namesAreFittedToTwoCharacters() {
        QFETCH(QString, era);
        QFETCH(QString, emperor);
        QFETCH(QByteArray, eraBytes);
        QFETCH(QByteArray, emperorBytes);
        Loaded loaded = LoadBuilt(DefaultSave(0, 0));
        EmperorInput input = ShownInput(loaded.document);
        Type(loaded, input, EmperorBox::kEraName, Gb(era.toStdString()));
        Type(loaded, input, EmperorBox::kEmperorName, Gb(emperor.toStdString()));
        const auto after = Written(loaded, input);
        QVERIFY(after);
        const SaveFile file(*after);
        const auto eraSize = static_cast<int>(eraBytes.size());
        const auto emperorSize = static_cast<int>(emperorBytes.size());
        QCOMPARE(QByteArray::fromStdString(*file.Bytes(0, eraSize)), eraBytes);
        QCOMPARE(QByteArray::fromStdString(*file.Bytes(10, eraSize)), eraBytes);
        QCOMPARE(QByteArray::fromStdString(*file.Bytes(17, emperorSize)), emperorBytes);
        // The date between the two copies of the era name stays.
        QVERIFY(Within(ChangedOffsets(loaded.bytes, *after),
                       Union({Span(0, eraSize), Span(10, eraSize), Span(17, emperorSize)})));
    }

    // 冇 (Big5 0xC94E) has no GB2312 form and reads as two blanks, which would be written back as
    // two blank bytes pairs: a name left as shown, or typed over and typed back, keeps its bytes,
    // whatever the box holds; another name is written in its place.
    void aNameNotEditedKeepsItsBytes_data() {
        QTest::addColumn<int>("box");
        QTest::addColumn<QStringList>("typed");  // the box's texts one after the other
        QTest::addColumn<bool>("written");
        // clang-format off
        QTest::newRow("untouched")           << int(B::kEmperorName) << QStringList{}                 << false;
        QTest::newRow("typed back")          << int(B::kEmperorName) << QStringList{"王治", "王  "} << false;
        QTest::newRow("typed back, era")     << int(B::kEraName)     << QStringList{"开元", "王  "} << false;
        QTest::newRow("emptied, typed back") << int(B::kEmperorName) << QStringList{"", "王  "}     << false;
        QTest::newRow("another name")        << int(B::kEmperorName) << QStringList{"王治"}         << true;
        QTest::newRow("another era")         << int(B::kEraName)     << QStringList{"王治"}         << true;
        // clang-format on
    }
    void aNameNotEditedKeepsItsBytes() {
        QFETCH(int, box);
        QFETCH(QStringList, typed);
        QFETCH(bool, written);
        const int offset = box == int(B::kEraName) ? 10 : 17;
        std::vector<std::uint8_t> bytes = BuildSave(DefaultSave(0, 0));
        const std::string lossy = "\xA4\xFD\xC9\x4E";  // 王 冇
        std::copy(lossy.begin(), lossy.end(), bytes.begin() + offset);
        if (box == int(B::kEraName)) std::copy(lossy.begin(), lossy.end(), bytes.begin());
        Loaded loaded = Load(bytes);
        EmperorInput input = ShownInput(loaded.document);
        QCOMPARE(QString::fromStdString(Utf8(input[std::size_t(box)])), QStringLiteral("王  "));
        for (const QString& text : typed)
            Type(loaded, input, EmperorBox(box), Gb(text.toStdString()));

        const auto after = Written(loaded, input);
        QVERIFY(after);
        if (!written) {
            QCOMPARE(ChangedOffsets(bytes, *after), std::set<int>{});
            return;
        }
        std::set<int> expected = Span(offset + 2, 2);
        if (box == int(B::kEraName)) expected.merge(Span(2, 2));  // the copy at the file's start
        QCOMPARE(ChangedOffsets(bytes, *after), expected);
        QCOMPARE(QByteArray::fromStdString(*SaveFile(*after).Bytes(offset, 4)),
                 QByteArray("\xA4\xFD\xAA\x76"));  // 王 治
    }

    void aNameTheSaveCannotHoldIsRefused_data() {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("badChar");
        QTest::newRow("gbk only") << int(EmperorBox::kEmperorName) << "王堃"
                                  << QByteArray("\x88\xD2");
        QTest::newRow("no big5 form")
            << int(EmperorBox::kEraName) << "硅元" << QByteArray("\xB9\xE8");
    }
    void aNameTheSaveCannotHoldIsRefused() {
        QFETCH(int, box);
        QFETCH(QString, text);
        QFETCH(QByteArray, badChar);
        Loaded loaded = LoadBuilt(DefaultSave(0, 0));
        EmperorInput input = ShownInput(loaded.document);
        Type(loaded, input, EmperorBox(box), Gb(text.toStdString()));
        const Refusal refusal = Refused(loaded, input);
        QCOMPARE(refusal.field, box);
        QCOMPARE(QString::fromStdString(refusal.message),
                 QStringLiteral("名字中的“%1”无法存入存档"));
        QCOMPARE(QByteArray::fromStdString(refusal.character), badChar);
    }

    // Every row of the field table: the load shows the field's own value; writing the texts as
    // shown gives the file back byte for byte; a new value in the box changes exactly the field's
    // bytes, and nothing for a field that is only shown.
    void everyFieldRoundTrips_data() {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<std::vector<int>>("changed");
        for (const RoundTrip& row : kRoundTrips) {
            QTest::newRow(row.name) << int(row.box) << QString::fromUtf8(row.shown)
                                    << QString::fromUtf8(row.typed) << row.changed;
        }
    }
    void everyFieldRoundTrips() {
        QFETCH(int, box);
        QFETCH(QString, shown);
        QFETCH(QString, typed);
        QFETCH(std::vector<int>, changed);
        Loaded loaded = LoadBuilt(DefaultSave(0, 0));
        EmperorInput input = ShownInput(loaded.document);
        QCOMPARE(QString::fromStdString(Utf8(input[std::size_t(box)])), shown);

        const auto unchanged = Written(loaded, input);
        QVERIFY(unchanged);
        QVERIFY(*unchanged == loaded.bytes);

        Type(loaded, input, EmperorBox(box), Gb(typed.toStdString()));
        const auto after = Written(loaded, input);
        QVERIFY(after);
        std::set<int> expected;
        for (std::size_t k = 0; k < changed.size(); k += 2) {
            const std::set<int> span = Span(changed[k], changed[k + 1]);
            expected.insert(span.begin(), span.end());
        }
        QCOMPARE(ChangedOffsets(loaded.bytes, *after), expected);
        if (expected.empty()) return;
        const EmperorInput reread = ShownInput(Load(*after).document);
        QCOMPARE(QString::fromStdString(Utf8(reread[std::size_t(box)])), typed);
    }

    // The round trip names every row of the field table once.
    // A number typed goes into the document at its field's offset, the troops' from the layout;
    // a text no number of the kind can be is held as an edit; a box never written takes nothing.
    void aNumberTypedGoesIntoTheDocument_data() {
        QTest::addColumn<EmperorBox>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("changed");  // the bytes changed, as "offset+count"; "" none
        QTest::addColumn<bool>("edited");
        // clang-format off
        QTest::newRow("age")               << EmperorBox::kAge          << "30"      << "24+1"   << true;
        QTest::newRow("cash, rounded")     << EmperorBox::kTreasuryCash << " 2.5 "   << "72+4"   << true;
        QTest::newRow("cash as stored")    << EmperorBox::kTreasuryCash << "1500000" << ""       << false;
        QTest::newRow("age too big")       << EmperorBox::kAge          << "40000"   << ""       << true;
        QTest::newRow("no number")         << EmperorBox::kAge          << "12abc"   << ""       << true;
        QTest::newRow("central soldiers")  << EmperorBox::kCentralSoldiers << "9"    << "troops+2" << true;
        QTest::newRow("training")          << EmperorBox::kTraining     << "99"      << "equipment+2" << true;
        QTest::newRow("year, never written") << EmperorBox::kYear       << "9"       << ""       << false;
        // clang-format on
    }
    void aNumberTypedGoesIntoTheDocument() {
        QFETCH(EmperorBox, box);
        QFETCH(QString, text);
        QFETCH(QString, changed);
        QFETCH(bool, edited);
        SaveContents contents = DefaultSave(3, 2);
        contents.head.attributes[0] = 28;
        Loaded loaded = LoadBuilt(contents);
        EditEmperorNumber(loaded.document, box, text.toStdString());
        QCOMPARE(loaded.document.HasEdits(), edited);

        std::set<int> expected;
        if (!changed.isEmpty()) {
            const SaveLayout& layout = loaded.document.layout();
            const QString at = changed.section('+', 0, 0);
            const int offset = at == "troops"      ? layout.troopsOffset
                               : at == "equipment" ? layout.equipmentOffset + 12
                                                   : at.toInt();
            expected = Span(offset, changed.section('+', 1).toInt());
        }
        // Only the bytes of the field that changed value differ.
        const std::set<int> diff = ChangedOffsets(loaded.bytes, loaded.document.file().bytes());
        QVERIFY(std::includes(expected.begin(), expected.end(), diff.begin(), diff.end()));
        QCOMPARE(diff.empty(), expected.empty());
    }

    void theRoundTripCoversEveryField() {
        std::set<int> boxes;
        for (const RoundTrip& row : kRoundTrips) boxes.insert(int(row.box));
        QCOMPARE(int(kRoundTrips.size()), int(kEmperorFields.size()));
        for (const EmperorField& field : kEmperorFields) QVERIFY(boxes.count(int(field.box)));
    }
};

QTEST_APPLESS_MAIN(EmperorBlockTest)
#include "test_emperor_block.moc"
