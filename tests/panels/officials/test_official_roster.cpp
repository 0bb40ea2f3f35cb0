// The officials' rules without a window: reading the roster, post and title names, the box rules
// run on every change, best values, and the write-back of the selected official, byte for byte.
#include <QTest>

#include <algorithm>
#include <variant>

#include "core/save_layout.h"
#include "panels/officials/official_roster.h"
#include "tests/support/byte_diff.h"
#include "tests/support/save_builder.h"
#include "tests/support/test_text.h"

using namespace velmora;
using namespace velmora::testing;

namespace {

using Bytes = std::vector<std::uint8_t>;
using B = OfficialBox;

OfficialTable LoadTable(const Bytes& bytes) {
    return ReadOfficials(SaveDocument(SaveFile(bytes), 0));
}

// Sets a box's text as the window does: the rule runs, and a text it puts back runs it again.
// Returns what the box shows in the end.
std::string SetBox(OfficialTable& table, int selected, OfficialBox box, std::string text) {
    for (int run = 0; run < 3; ++run) {
        auto replacement = EditOfficialField(table, selected, box, text).boxText;
        if (!replacement) return text;
        text = *replacement;
    }
    return "<rule does not settle>";
}

// Shows official `selected` as the frame does: every text box is filled, and the title is chosen.
void Show(OfficialTable& table, int selected) {
    for (const auto& [box, text] : ShownOfficial(table[static_cast<std::size_t>(selected)])) {
        SetBox(table, selected, box, text);
    }
    const auto entry = TitleEntryOf(table[static_cast<std::size_t>(selected)].Number(B::kTitle));
    SelectOfficialTitle(table, selected, entry.value_or(-1));
}

// Box texts as "box=text", in the order given.
QStringList Listed(const OfficialTexts& texts) {
    QStringList boxes;
    for (const auto& [box, text] : texts)
        boxes << QString::number(int(box)) + "=" + QString::fromStdString(text);
    return boxes;
}
// What "最佳值" puts into the boxes.
const QStringList kBestBoxes = {"1=99", "2=99", "3=99", "4=99", "5=99"};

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

Bytes Written(const Bytes& before, const OfficialTable& table, int selected) {
    return Applied(before, PatchOf(WriteOfficial(table, selected)));
}

int RecordStart(int i) {
    return 758 + 47 * i;  // the format's own numbers, independent of the program's constants
}

// Every byte the write-back may change in official i's record: name, age, five numbers, title.
std::set<int> WritableBytes(int i) {
    const int r = RecordStart(i);
    return Union({Span(r, 6), {r + 9}, Span(r + 10, 10), {r + 20}});
}

// One row of the field table on RoundTripSave(): what a load holds for it, shown as the panel shows
// it; a new value entered through the row's rule; what a reload then shows; and the bytes of
// official 2's record (first, count) that writing the new value changes.
struct RoundTrip {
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
const std::vector<RoundTrip> kRoundTrips{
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

// What the panel shows for `box` of `entry` (UTF-8): a text box's text, the title's entry (or its
// number when it names none), the post's name.
QString ShownText(const OfficialEntry& entry, OfficialBox box) {
    switch (OfficialFieldOf(box).rule) {
        case OfficialRule::kDropDown: {
            const auto title = TitleEntryOf(entry.Number(box));
            return title ? QString::fromUtf8(NobleTitle[std::size_t(*title)])
                         : QString::number(entry.Number(box));
        }
        case OfficialRule::kShownPost:
            return QString::fromUtf8(PostName(entry.Number(box)));
        case OfficialRule::kZeroTo99:
        case OfficialRule::kRefill:
            break;
    }
    for (const auto& [b, text] : ShownOfficial(entry)) {
        if (b == box) return QString::fromStdString(Utf8(text));
    }
    return "<not shown>";
}

// Enters `text` as the player would through `box`'s rule: typed into a text box, taken from the
// title's list. The post has no control that edits it: the held value is changed instead, which the
// write-back must ignore.
void Enter(OfficialTable& table, int selected, OfficialBox box, const QString& text) {
    switch (OfficialFieldOf(box).rule) {
        case OfficialRule::kDropDown: {
            const auto* found = std::find(NobleTitle.begin(), NobleTitle.end(), text.toStdString());
            SelectOfficialTitle(table, selected, int(found - NobleTitle.begin()));
            return;
        }
        case OfficialRule::kShownPost:
            table[std::size_t(selected)].Number(box) = text.toInt();
            return;
        case OfficialRule::kZeroTo99:
        case OfficialRule::kRefill:
            SetBox(table, selected, box, Gb(text.toStdString()));
            return;
    }
}

}  // namespace

Q_DECLARE_METATYPE(std::vector<int>)

class OfficialRosterTest : public QObject {
    Q_OBJECT

  private slots:
    void postNames_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("name");
        // clang-format off
        QTest::newRow("chancellor")     << 0   << "宰相";
        QTest::newRow("central army")   << 12  << "中央将军";
        QTest::newRow("Lingnan")        << 16  << "领南刺史";
        QTest::newRow("gap governors")  << 33  << "无";
        QTest::newRow("Kucha")          << 34  << "龟茲刺史";
        QTest::newRow("gap generals")   << 63  << "无";
        QTest::newRow("Rome")           << 72  << "罗马将军";
        QTest::newRow("first unnamed")  << 73  << "无";
        QTest::newRow("last code")      << 255 << "无";
        QTest::newRow("works minister") << 10  << "工部尚书";
        // clang-format on
    }
    void postNames() {
        QFETCH(int, code);
        QFETCH(QString, name);
        QCOMPARE(QString::fromUtf8(PostName(code)), name);
    }

    void everyGovernorHasTheGeneralOfTheSameRegion() {
        const QString governor = QStringLiteral("刺史"), general = QStringLiteral("将军");
        for (int code = 13; code <= 42; ++code) {
            const QString g = QString::fromUtf8(PostName(code));
            const QString army = QString::fromUtf8(PostName(code + 30));
            if (code == 33) {
                QCOMPARE(g + army, QStringLiteral("无无"));
                continue;
            }
            QVERIFY2(g.endsWith(governor), qPrintable(g));
            QCOMPARE(army, g.chopped(2) + general);
        }
    }

    void readsTheRecordsOfABuiltSave_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("title");
        QTest::addColumn<int>("titleEntry");  // -1: no entry of the title box
        QTest::addColumn<int>("post");
        // clang-format off
        QTest::newRow("two characters") << "王明"   << "王 明"  << 2 << 2  << 16;
        QTest::newRow("three")          << "房玄龄" << "房玄龄" << 6 << 6  << 34;
        QTest::newRow("title above 6")  << "李靖"   << "李 靖"  << 9 << -1 << 255;
        // clang-format on
    }
    void readsTheRecordsOfABuiltSave() {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        QFETCH(int, title);
        QFETCH(int, titleEntry);
        QFETCH(int, post);
        SaveContents contents = DefaultSave(3, 0);
        contents.officials[2] = {name.toStdString(), 41, 62, 53, 74, 85, 36, title, post};
        const OfficialTable table = LoadTable(BuildSave(contents));

        QCOMPARE(int(table.size()), 3);
        const OfficialEntry& entry = table[2];
        QCOMPARE(QString::fromStdString(Utf8(entry.name)), shown);
        QStringList shownTexts;
        for (const auto& [box, text] : ShownOfficial(entry))
            shownTexts << QString::number(int(box)) + "=" + QString::fromStdString(Utf8(text));
        QCOMPARE(shownTexts,
                 QStringList({"0=41", "1=62", "2=53", "3=74", "4=85", "5=36", "6=" + shown}));
        QCOMPARE(TitleEntryOf(entry.Number(B::kTitle)).value_or(-1), titleEntry);
        QCOMPARE(entry.Number(B::kTitle), title);
        QCOMPARE(entry.Number(B::kPost), post);
    }

    void titleEntries() {
        QCOMPARE(QString::fromUtf8(NobleTitle[2]), QStringLiteral("伯"));
        QCOMPARE(QString::fromUtf8(NobleTitle[3]), QStringLiteral("侯"));
        QCOMPARE(QString::fromUtf8(NobleTitle[6]), QStringLiteral("无"));
        QCOMPARE(TitleEntryOf(7).has_value(), false);
    }

    void showingANumberOutsideTheRangeStores99_data() {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("kept");
        QTest::newRow("120") << 120 << 99;
        QTest::newRow("-3") << -3 << 99;
        QTest::newRow("0") << 0 << 0;
        QTest::newRow("99") << 99 << 99;
    }
    void showingANumberOutsideTheRangeStores99() {
        QFETCH(int, stored);
        QFETCH(int, kept);
        SaveContents contents = DefaultSave(1, 0);
        contents.officials[0].intelligence = stored;
        OfficialTable table = LoadTable(BuildSave(contents));
        const std::string text = ShownOfficial(table[0])[1].second;
        QCOMPARE(SetBox(table, 0, B::kIntelligence, text), std::to_string(kept));
        QCOMPARE(table[0].Number(B::kIntelligence), kept);
    }

    void boxRules_data() {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");  // what the box shows once the rule has settled
        QTest::addColumn<int>("stored");
        // clang-format off
        QTest::newRow("half to even down") << 5 << "12.5"   << "12.5"  << 12;
        QTest::newRow("half to even up")   << 5 << "13.5"   << "13.5"  << 14;
        QTest::newRow("just below zero")   << 5 << "-0.4"   << "99"    << 99;
        QTest::newRow("minus zero")        << 4 << "-0"     << "-0"    << 0;
        QTest::newRow("cleared")           << 3 << ""       << "99"    << 99;
        QTest::newRow("letters")           << 2 << "abc"    << "99"    << 99;
        QTest::newRow("above 99")          << 1 << "99.5"   << "99"    << 99;
        QTest::newRow("rounds up to 99")   << 1 << "98.6"   << "98.6"  << 99;
        QTest::newRow("blanks around")     << 0 << " 7 "    << " 7 "   << 7;
        QTest::newRow("age 0")             << 0 << "0"      << "0"     << 0;
        QTest::newRow("age too old")       << 0 << "100"    << "99"    << 99;
        QTest::newRow("exponent")          << 0 << "1e1"    << "99"    << 99;
        // clang-format on
    }
    void boxRules() {
        QFETCH(int, box);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QFETCH(int, stored);
        OfficialTable table = LoadTable(BuildSave(DefaultSave(2, 0)));
        const OfficialTable before = table;
        QCOMPARE(QString::fromStdString(SetBox(table, 1, B(box), text.toStdString())), shown);
        OfficialEntry expected = before[1];
        expected.Number(B(box)) = stored;
        QVERIFY(table[1].numbers == expected.numbers);   // that box's number and no other
        QVERIFY(table[0].numbers == before[0].numbers);  // only the selected entry changes
    }

    void typingStoresEveryKeystroke() {
        OfficialTable table = LoadTable(BuildSave(DefaultSave(1, 0)));
        QList<int> stored;
        QStringList shown;
        for (const std::string text : {"1", "15", "150"}) {
            shown << QString::fromStdString(SetBox(table, 0, B::kIntelligence, text));
            stored << table[0].Number(B::kIntelligence);
        }
        QCOMPARE(stored, QList<int>({1, 15, 99}));
        QCOMPARE(shown, QStringList({"1", "15", "99"}));
    }

    void nameBox() {
        OfficialTable table = LoadTable(BuildSave(DefaultSave(3, 0)));
        const std::string loaded = table[2].name;
        QCOMPARE(SetBox(table, 2, B::kName, ""), loaded);  // an emptied box gets the name back
        QVERIFY(!EditOfficialField(table, 2, B::kName, "").listLineChanged);
        const EditAnswer renamed = EditOfficialField(table, 2, B::kName, Gb("王"));
        QVERIFY(!renamed.boxText);  // stored as typed, checked only on write
        QVERIFY(renamed.listLineChanged);
        QCOMPARE(table[2].name, Gb("王"));
        QCOMPARE(SetBox(table, 2, B::kName, ""), Gb("王"));
        QCOMPARE(table[1].name, Gb("杜如晦"));
        QVERIFY(!EditOfficialField(table, 2, B::kAge, "7").listLineChanged);
    }

    // The number boxes still keep to 0-99 and "最佳值" still answers the five boxes' texts.
    void nothingIsStoredWithoutASelection() {
        OfficialTable table = LoadTable(BuildSave(DefaultSave(2, 0)));
        const OfficialTable before = table;
        for (int selected : {-1, 2}) {
            QCOMPARE(SetBox(table, selected, B::kIntelligence, "abc"), "99");
            QCOMPARE(SetBox(table, selected, B::kAge, "100"), "99");
            QCOMPARE(SetBox(table, selected, B::kExperience, "12.5"), "12.5");
            const EditAnswer name = EditOfficialField(table, selected, B::kName, "");
            QVERIFY(!name.boxText && !name.listLineChanged);
            QVERIFY(!EditOfficialField(table, selected, B::kName, Gb("王")).listLineChanged);
            SelectOfficialTitle(table, selected, 1);
            QCOMPARE(Listed(ApplyOfficialBestValues(table, selected)), kBestBoxes);
            QVERIFY(!WriteOfficial(table, selected));
        }
        for (std::size_t i = 0; i < table.size(); ++i) {
            QVERIFY(table[i].numbers == before[i].numbers);
            QCOMPARE(table[i].name, before[i].name);
        }
        OfficialTable empty;
        QVERIFY(!WriteOfficial(empty, 0));
        QCOMPARE(Listed(ApplyOfficialBestValues(empty, 0)), kBestBoxes);
    }

    void typedTitleTextStoresNothing() {
        OfficialTable table = LoadTable(BuildSave(DefaultSave(2, 0)));
        SelectOfficialTitle(table, 1, 2);
        QCOMPARE(table[1].Number(B::kTitle), 2);
        SelectOfficialTitle(table, 1, -1);
        QCOMPARE(table[1].Number(B::kTitle), 2);
        SelectOfficialTitle(table, 1, kTitleCount);
        QCOMPARE(table[1].Number(B::kTitle), 2);
    }

    void bestValuesThenWriteChangeTheFiveNumbersOnly() {
        const Bytes before = BuildSave(DefaultSave(4, 2));
        OfficialTable table = LoadTable(before);
        Show(table, 3);
        QCOMPARE(Listed(ApplyOfficialBestValues(table, 3)), kBestBoxes);
        const auto patch = PatchOf(WriteOfficial(table, 3));
        QVERIFY(patch);
        QCOMPARE(patch->Offsets(), WritableBytes(3));
        const Bytes after = Applied(before, patch);
        // The builder's numbers are below 99, so the low byte of each changes.
        const int r = RecordStart(3);
        QCOMPARE(ChangedOffsets(before, after),
                 std::set<int>({r + 10, r + 12, r + 14, r + 16, r + 18}));
        QCOMPARE(Hex(after, r + 10, 10), QByteArray("63 00 63 00 63 00 63 00 63 00"));
        QCOMPARE(table[3].Number(B::kAge), LoadTable(before)[3].Number(B::kAge));
    }

    void writeReachesEveryFieldOfTheSelectedOfficial() {
        SaveContents contents = DefaultSave(3, 1);
        contents.officials[1] = {"魏征", 120, -3, -300, 1000, -1, 30000, 9, 7};
        const Bytes before = BuildSave(contents);
        OfficialTable table = LoadTable(before);
        Show(table, 1);
        SetBox(table, 1, B::kName, Gb("李世民"));
        SelectOfficialTitle(table, 1, 2);
        const Bytes after = Written(before, table, 1);
        QCOMPARE(ChangedOffsets(before, after), WritableBytes(1));
        const int r = RecordStart(1);
        QCOMPARE(Hex(after, r, 22),
                 QByteArray("a7 f5 a5 40 a5 c1")  // 李 世 民
                     + " " + Hex(before, r + 6, 3) + " 63 63 00 63 00 63 00 63 00 63 00 02 07");
    }

    void namesAsWritten_data() {
        QTest::addColumn<QString>("typed");  // empty: the name is left as loaded
        QTest::addColumn<QByteArray>("field");
        // clang-format off
        QTest::newRow("two characters") << "王 明"  << QByteArray("a4 fd 20 20 a9 fa");
        QTest::newRow("three")          << "李世民" << QByteArray("a7 f5 a5 40 a5 c1");
        QTest::newRow("untouched")      << ""       << QByteArray("a4 fd c9 4e a9 fa");  // 王 冇 明
        // clang-format on
    }
    void namesAsWritten() {
        QFETCH(QString, typed);
        QFETCH(QByteArray, field);
        // 冇 has no GB2312 form: converting the name there and back would lose it.
        Bytes before = BuildSave(DefaultSave(1, 0));
        const std::string lossy = "\xA4\xFD\xC9\x4E\xA9\xFA";
        std::copy(lossy.begin(), lossy.end(), before.begin() + 758);
        OfficialTable table = LoadTable(before);
        Show(table, 0);
        if (!typed.isEmpty()) SetBox(table, 0, B::kName, Gb(typed.toStdString()));
        const Bytes after = Written(before, table, 0);
        QCOMPARE(Hex(after, 758, 6), field);
        const std::set<int> changed = ChangedOffsets(before, after);
        const std::set<int> nameBytes = Span(758, 6);
        QVERIFY(std::includes(nameBytes.begin(), nameBytes.end(), changed.begin(), changed.end()));
    }

    void refusedNamesWriteNothing_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("character");  // the character the save cannot hold, if any
        const QString tooLong = QStringLiteral("姓名最多三个字");
        // clang-format off
        QTest::newRow("two without space") << "王明"     << "名字不能少于三个,两个字请补空格" << "";
        QTest::newRow("one")               << "王"       << "名字不能少于三个,两个字请补空格" << "";
        QTest::newRow("four")              << "欧阳修文" << tooLong                           << "";
        QTest::newRow("long second part")  << "王 明明"  << tooLong                           << "";
        QTest::newRow("no big5 form")      << "硅王明"   << "名字中的“%1”无法存入存档"        << "硅";
        // clang-format on
    }
    void refusedNamesWriteNothing() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, character);
        OfficialTable table = LoadTable(BuildSave(DefaultSave(2, 0)));
        Show(table, 1);
        ApplyOfficialBestValues(table, 1);
        SetBox(table, 1, B::kName, Gb(typed.toStdString()));
        const auto answer = WriteOfficial(table, 1);
        QVERIFY(answer);
        const auto* refusal = std::get_if<Refusal>(&*answer);
        QVERIFY(refusal);
        QCOMPARE(refusal->field, int(B::kName));
        QCOMPARE(QString::fromStdString(refusal->message), message);
        QCOMPARE(QString::fromStdString(Utf8(refusal->character)), character);
    }

    void aTitleAboveSixIsWrittenBackUnchanged() {
        SaveContents contents = DefaultSave(1, 0);
        contents.officials[0].title = 9;
        const Bytes before = BuildSave(contents);
        OfficialTable table = LoadTable(before);
        Show(table, 0);
        QCOMPARE(table[0].Number(B::kTitle), 9);
        const Bytes after = Written(before, table, 0);
        QCOMPARE(ChangedOffsets(before, after), std::set<int>());
        SelectOfficialTitle(table, 0, 6);  // "无" chosen
        const Bytes chosen = Written(before, table, 0);
        QCOMPARE(ChangedOffsets(before, chosen), std::set<int>({758 + 20}));
        QCOMPARE(int(chosen[758 + 20]), 6);
    }

    void onlyTheSelectedOfficialIsWritten() {
        const Bytes before = BuildSave(DefaultSave(6, 1));
        OfficialTable table = LoadTable(before);
        Show(table, 3);
        SetBox(table, 3, B::kForce, "7");
        Show(table, 5);
        const Bytes afterFive = Written(before, table, 5);
        QCOMPARE(ChangedOffsets(before, afterFive), std::set<int>());
        Show(table, 3);  // the edit is still in the table
        QCOMPARE(table[3].Number(B::kForce), 7);
        const Bytes afterThree = Written(afterFive, table, 3);
        QCOMPARE(ChangedOffsets(before, afterThree), std::set<int>({RecordStart(3) + 12}));
        QCOMPARE(int(afterThree[static_cast<std::size_t>(RecordStart(3) + 12)]), 7);
    }

    // Every row of the field table: the load shows the field's own value; writing the record back
    // as loaded gives the file back byte for byte; a new value entered through the row's rule
    // changes exactly the field's bytes (none for the post, which is only shown), and a reload
    // shows it.
    void everyFieldRoundTrips_data() {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("entered");
        QTest::addColumn<QString>("reshown");
        QTest::addColumn<std::vector<int>>("changed");
        for (const RoundTrip& row : kRoundTrips) {
            QTest::newRow(row.name)
                << int(row.box) << QString::fromUtf8(row.shown) << QString::fromUtf8(row.entered)
                << QString::fromUtf8(row.reshown) << row.changed;
        }
    }
    void everyFieldRoundTrips() {
        QFETCH(int, box);
        QFETCH(QString, shown);
        QFETCH(QString, entered);
        QFETCH(QString, reshown);
        QFETCH(std::vector<int>, changed);
        const Bytes before = BuildSave(RoundTripSave());
        OfficialTable table = LoadTable(before);
        QCOMPARE(ShownText(table[2], B(box)), shown);
        QCOMPARE(Written(before, table, 2), before);

        Enter(table, 2, B(box), entered);
        const Bytes after = Written(before, table, 2);
        QVERIFY(!after.empty());
        std::set<int> expected;
        for (std::size_t k = 0; k < changed.size(); k += 2) {
            expected.merge(Span(RecordStart(2) + changed[k], changed[k + 1]));
        }
        QCOMPARE(ChangedOffsets(before, after), expected);
        QCOMPARE(ShownText(LoadTable(after)[2], B(box)), reshown);
    }

    // The round trip names every row of the field table once.
    void theRoundTripCoversEveryField() {
        std::set<int> boxes;
        for (const RoundTrip& row : kRoundTrips) boxes.insert(int(row.box));
        QCOMPARE(int(kRoundTrips.size()), int(kOfficialFields.size()));
        for (const OfficialField& field : kOfficialFields) QVERIFY(boxes.count(int(field.box)));
    }
};

QTEST_APPLESS_MAIN(OfficialRosterTest)
#include "test_official_roster.moc"
