// The officials' rules without a window: reading the roster, post and title names, the box rules
// run on every change, best values, and the write-back of the selected official, byte for byte.
#include <QTest>

#include <algorithm>

#include "core/save_layout.h"
#include "panels/officials/official_roster.h"
#include "tests/support/byte_diff.h"
#include "tests/support/save_builder.h"
#include "tests/support/test_text.h"

using namespace velmora;
using namespace velmora::testing;

namespace {

using Bytes = std::vector<std::uint8_t>;

OfficialTable LoadTable(const Bytes& bytes) {
    return ReadOfficials(SaveDocument(SaveFile(bytes), 0));
}

// Sets a box's text as the window does: the rule runs, and a text it puts back runs it again.
// Returns what the box shows in the end.
std::string SetBox(OfficialTable& table, int selected, int box, std::string text) {
    for (int run = 0; run < 3; ++run) {
        auto replacement = EditOfficialField(table, selected, box, text);
        if (!replacement) return text;
        text = *replacement;
    }
    return "<rule does not settle>";
}

// Shows official `selected` as the frame does: every box is filled, and the title is chosen.
void Show(OfficialTable& table, int selected) {
    const OfficialBoxTexts texts = OfficialTexts(table[static_cast<std::size_t>(selected)]);
    for (int box = 0; box < kOfficialBoxCount; ++box) {
        SetBox(table, selected, box, texts[static_cast<std::size_t>(box)]);
    }
    const auto entry = TitleEntryOf(table[static_cast<std::size_t>(selected)].title);
    SelectOfficialTitle(table, selected, entry.value_or(-1));
}

// Box texts as "box=text", in the order given.
QStringList Listed(const std::vector<BoxText>& texts) {
    QStringList boxes;
    for (const BoxText& t : texts)
        boxes << QString::number(t.box) + "=" + QString::fromStdString(t.text);
    return boxes;
}
// What "最佳值" puts into the boxes.
const QStringList kBestBoxes = {"1=99", "2=99", "3=99", "4=99", "5=99"};

Bytes Applied(const Bytes& before, const SavePatch& patch) {
    Bytes after = before;
    if (!patch.FitsFileOf(after.size())) return {};
    patch.ApplyTo(after);
    return after;
}

int RecordStart(int i) {
    return 758 + 47 * i;  // the format's own numbers, independent of the program's constants
}

// Every byte the write-back may change in official i's record: name, age, five numbers, title.
std::set<int> WritableBytes(int i) {
    const int r = RecordStart(i);
    return Union({Span(r, 6), {r + 9}, Span(r + 10, 10), {r + 20}});
}

}  // namespace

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
        const OfficialBoxTexts texts = OfficialTexts(entry);
        QStringList shownTexts;
        for (const auto& text : texts) shownTexts << QString::fromStdString(Utf8(text));
        QCOMPARE(shownTexts, QStringList({"41", "62", "53", "74", "85", "36", shown}));
        QCOMPARE(TitleEntryOf(entry.title).value_or(-1), titleEntry);
        if (titleEntry >= 0) QCOMPARE(entry.title, titleEntry);
        QCOMPARE(entry.post, post);
        const int r = RecordStart(2);
        const OfficialFieldOffsets& at = entry.officialFieldOffsets;
        QCOMPARE(QList<int>({at.name, at.age, at.intelligence, at.force, at.integrity, at.loyalty,
                             at.experience, at.title}),
                 QList<int>({r, r + 9, r + 10, r + 12, r + 14, r + 16, r + 18, r + 20}));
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
        const std::string text = OfficialTexts(table[0])[1];
        QCOMPARE(SetBox(table, 0, 1, text), std::to_string(kept));
        QCOMPARE(table[0].intelligence, kept);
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
        const OfficialEntry other = table[0];
        QCOMPARE(QString::fromStdString(SetBox(table, 1, box, text.toStdString())), shown);
        const OfficialEntry& e = table[1];
        const QList<int> numbers{e.age,       e.intelligence, e.force,
                                 e.integrity, e.loyalty,      e.experience};
        QCOMPARE(numbers[box], stored);
        QCOMPARE(table[0].intelligence, other.intelligence);  // only the selected entry changes
        QCOMPARE(table[0].experience, other.experience);
    }

    void typingStoresEveryKeystroke() {
        OfficialTable table = LoadTable(BuildSave(DefaultSave(1, 0)));
        QList<int> stored;
        QStringList shown;
        for (const std::string text : {"1", "15", "150"}) {
            shown << QString::fromStdString(SetBox(table, 0, 1, text));
            stored << table[0].intelligence;
        }
        QCOMPARE(stored, QList<int>({1, 15, 99}));
        QCOMPARE(shown, QStringList({"1", "15", "99"}));
    }

    void nameBox() {
        OfficialTable table = LoadTable(BuildSave(DefaultSave(3, 0)));
        const std::string loaded = table[2].name;
        QCOMPARE(SetBox(table, 2, kNameBox, ""), loaded);  // an emptied box gets the name back
        QCOMPARE(SetBox(table, 2, kNameBox, Gb("王")), Gb("王"));  // stored, checked only on write
        QCOMPARE(table[2].name, Gb("王"));
        QCOMPARE(SetBox(table, 2, kNameBox, ""), Gb("王"));
        QCOMPARE(table[1].name, Gb("杜如晦"));
    }

    // The number boxes still keep to 0-99 and "最佳值" still answers the five boxes' texts.
    void nothingIsStoredWithoutASelection() {
        OfficialTable table = LoadTable(BuildSave(DefaultSave(2, 0)));
        const OfficialTable before = table;
        for (int selected : {-1, 2}) {
            QCOMPARE(SetBox(table, selected, 1, "abc"), "99");
            QCOMPARE(SetBox(table, selected, 0, "100"), "99");
            QCOMPARE(SetBox(table, selected, 5, "12.5"), "12.5");
            QVERIFY(!EditOfficialField(table, selected, kNameBox, ""));
            SelectOfficialTitle(table, selected, 1);
            QCOMPARE(Listed(ApplyOfficialBestValues(table, selected)), kBestBoxes);
            QVERIFY(!WriteOfficial(table, selected));
        }
        for (std::size_t i = 0; i < table.size(); ++i) {
            QCOMPARE(table[i].age, before[i].age);
            QCOMPARE(table[i].intelligence, before[i].intelligence);
            QCOMPARE(table[i].force, before[i].force);
            QCOMPARE(table[i].integrity, before[i].integrity);
            QCOMPARE(table[i].loyalty, before[i].loyalty);
            QCOMPARE(table[i].experience, before[i].experience);
            QCOMPARE(table[i].title, before[i].title);
            QCOMPARE(table[i].name, before[i].name);
        }
        OfficialTable empty;
        QVERIFY(!WriteOfficial(empty, 0));
    }

    void typedTitleTextStoresNothing() {
        OfficialTable table = LoadTable(BuildSave(DefaultSave(2, 0)));
        SelectOfficialTitle(table, 1, 2);
        QCOMPARE(table[1].title, 2);
        SelectOfficialTitle(table, 1, -1);
        QCOMPARE(table[1].title, 2);
    }

    void bestValuesThenWriteChangeTheFiveNumbersOnly() {
        const Bytes before = BuildSave(DefaultSave(4, 2));
        OfficialTable table = LoadTable(before);
        Show(table, 3);
        QCOMPARE(Listed(ApplyOfficialBestValues(table, 3)), kBestBoxes);
        const auto write = WriteOfficial(table, 3);
        QVERIFY(write && write->name.problem == NameProblem::kNone);
        QCOMPARE(write->patch.Offsets(), WritableBytes(3));
        const Bytes after = Applied(before, write->patch);
        // The builder's numbers are below 99, so the low byte of each changes.
        const int r = RecordStart(3);
        QCOMPARE(ChangedOffsets(before, after),
                 std::set<int>({r + 10, r + 12, r + 14, r + 16, r + 18}));
        QCOMPARE(Hex(after, r + 10, 10), QByteArray("63 00 63 00 63 00 63 00 63 00"));
        QCOMPARE(table[3].age, LoadTable(before)[3].age);
    }

    void writeReachesEveryFieldOfTheSelectedOfficial() {
        SaveContents contents = DefaultSave(3, 1);
        contents.officials[1] = {"魏征", 120, -3, -300, 1000, -1, 30000, 9, 7};
        const Bytes before = BuildSave(contents);
        OfficialTable table = LoadTable(before);
        Show(table, 1);
        SetBox(table, 1, kNameBox, Gb("李世民"));
        SelectOfficialTitle(table, 1, 2);
        const auto write = WriteOfficial(table, 1);
        QVERIFY(write && write->name.problem == NameProblem::kNone);
        const Bytes after = Applied(before, write->patch);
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
        if (!typed.isEmpty()) SetBox(table, 0, kNameBox, Gb(typed.toStdString()));
        const auto write = WriteOfficial(table, 0);
        QCOMPARE(int(write->name.problem), int(NameProblem::kNone));
        const Bytes after = Applied(before, write->patch);
        QCOMPARE(Hex(after, 758, 6), field);
        const std::set<int> changed = ChangedOffsets(before, after);
        const std::set<int> nameBytes = Span(758, 6);
        QVERIFY(std::includes(nameBytes.begin(), nameBytes.end(), changed.begin(), changed.end()));
    }

    void refusedNamesWriteNothing_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("problem");
        QTest::addColumn<QString>("message");
        const QString tooLong = QStringLiteral("姓名最多三个字");
        // clang-format off
        QTest::newRow("two without space") << "王明"     << int(NameProblem::kTooShort)    << QString::fromUtf8(kOfficialNameTooShort);
        QTest::newRow("one")               << "王"       << int(NameProblem::kTooShort)    << QString::fromUtf8(kOfficialNameTooShort);
        QTest::newRow("four")              << "欧阳修文" << int(NameProblem::kTooLong)     << tooLong;
        QTest::newRow("long second part")  << "王 明明"  << int(NameProblem::kTooLong)     << tooLong;
        QTest::newRow("no big5 form")      << "硅王明"   << int(NameProblem::kUnencodable) << "名字中的“硅”无法存入存档";
        // clang-format on
    }
    void refusedNamesWriteNothing() {
        QFETCH(QString, typed);
        QFETCH(int, problem);
        QFETCH(QString, message);
        OfficialTable table = LoadTable(BuildSave(DefaultSave(2, 0)));
        Show(table, 1);
        ApplyOfficialBestValues(table, 1);
        SetBox(table, 1, kNameBox, Gb(typed.toStdString()));
        const auto write = WriteOfficial(table, 1);
        QVERIFY(write);
        QCOMPARE(int(write->name.problem), problem);
        QVERIFY(write->patch.empty());
        QString shown =
            QString::fromStdString(NameRefusalMessage(write->name.problem, kOfficialNameTooShort));
        if (write->name.problem == NameProblem::kUnencodable) {
            shown = shown.arg(QString::fromStdString(Utf8(write->name.badChar)));
        }
        QCOMPARE(shown, message);
    }

    void aTitleAboveSixIsWrittenBackUnchanged() {
        SaveContents contents = DefaultSave(1, 0);
        contents.officials[0].title = 9;
        const Bytes before = BuildSave(contents);
        OfficialTable table = LoadTable(before);
        Show(table, 0);
        QCOMPARE(table[0].title, 9);
        const Bytes after = Applied(before, WriteOfficial(table, 0)->patch);
        QCOMPARE(ChangedOffsets(before, after), std::set<int>());
        SelectOfficialTitle(table, 0, 6);  // "无" chosen
        const Bytes chosen = Applied(before, WriteOfficial(table, 0)->patch);
        QCOMPARE(ChangedOffsets(before, chosen), std::set<int>({758 + 20}));
        QCOMPARE(int(chosen[758 + 20]), 6);
    }

    void onlyTheSelectedOfficialIsWritten() {
        const Bytes before = BuildSave(DefaultSave(6, 1));
        OfficialTable table = LoadTable(before);
        Show(table, 3);
        SetBox(table, 3, 2, "7");
        Show(table, 5);
        const Bytes afterFive = Applied(before, WriteOfficial(table, 5)->patch);
        QCOMPARE(ChangedOffsets(before, afterFive), std::set<int>());
        Show(table, 3);  // the edit is still in the table
        QCOMPARE(table[3].force, 7);
        const Bytes afterThree = Applied(afterFive, WriteOfficial(table, 3)->patch);
        QCOMPARE(ChangedOffsets(before, afterThree), std::set<int>({RecordStart(3) + 12}));
        QCOMPARE(int(afterThree[static_cast<std::size_t>(RecordStart(3) + 12)]), 7);
    }
};

QTEST_APPLESS_MAIN(OfficialRosterTest)
#include "test_official_roster.moc"
