// The consort roster without a window: reading the 28 records, what the frame shows, the
// per-keystroke rule of the boxes, and the write-back of one consort checked byte by byte.
#include <QTemporaryDir>
#include <QTest>

#include "core/save_layout.h"
#include "core/save_session.h"
#include "panels/consorts/consort_roster.h"
#include "tests/support/byte_diff.h"
#include "tests/support/save_builder.h"
#include "tests/support/test_text.h"

using namespace velmora;
using namespace velmora::testing;

namespace {

ConsortNumberTexts TextsOf(const ConsortEntry& entry) {
    return {std::to_string(entry.age), std::to_string(entry.appearance),
            std::to_string(entry.experience), std::to_string(entry.ability)};
}

// A built save on disk with its table read back, as a load leaves them.
struct SavedGame {
    QTemporaryDir dir;
    SaveContents contents = DefaultSave(5, 2);
    std::filesystem::path path;
    std::vector<std::uint8_t> before;
    ConsortTable table;

    SavedGame() {
        path = dir.filePath("king1.sav").toStdString();
        before = BuildSave(contents);
        WriteBytes(path, before);
        table = ReadConsorts(SaveDocument(SaveFile(before), 0));
    }
    int RecordStart(int k) const { return BuiltConsortBase(contents) + 24 * k; }
    // Applies the plan through the guarded write and returns the offsets that changed.
    std::set<int> Commit(const ConsortWrite& write) {
        SaveSession session{path, LoadStage::kConsorts, {}, SaveFile::Read(path)->stamp()};
        if (!CommitPatch(session, LoadStage::kConsorts, write.patch).ok()) return {-1};
        return ChangedOffsets(before, ReadBytes(path));
    }
};

}  // namespace

class ConsortRosterTest : public QObject {
    Q_OBJECT

  private slots:
    void readsAll28RecordsWhereverTheOfficialsEnd_data() {
        QTest::addColumn<int>("officials");
        QTest::newRow("no officials") << 0;
        QTest::newRow("five officials") << 5;
        QTest::newRow("100 officials") << 100;
    }
    void readsAll28RecordsWhereverTheOfficialsEnd() {
        QFETCH(int, officials);
        const SaveContents contents = DefaultSave(officials, 1);
        const ConsortTable table = ReadConsorts(SaveDocument(SaveFile(BuildSave(contents)), 0));
        QCOMPARE(int(table.size()), 28);
        for (int k : {0, 1, 27}) {
            const ConsortData& data = contents.consorts[std::size_t(k)];
            const ConsortEntry& entry = table[std::size_t(k)];
            const int p = BuiltConsortBase(contents) + 24 * k;
            QCOMPARE(entry.age, data.age);
            QCOMPARE(entry.appearance, data.appearance);
            QCOMPARE(entry.experience, data.experience);
            QCOMPARE(entry.ability, data.ability);
            QCOMPARE(entry.consortFieldOffsets.name, p);
            QCOMPARE(entry.consortFieldOffsets.age, p + 8);
            QCOMPARE(entry.consortFieldOffsets.appearance, p + 9);
            QCOMPARE(entry.consortFieldOffsets.experience, p + 10);
            QCOMPARE(entry.consortFieldOffsets.ability, p + 12);
        }
        QCOMPARE(Utf8(table[0].name), std::string("长孙氏"));
        QCOMPARE(Utf8(table[1].name), std::string("杨 妃"));  // two characters: blank middle
    }

    // The section has no count: whatever the name fields hold, all 28 records are read.
    void oddNameBytesStillGive28Entries() {
        SaveContents contents = DefaultSave(2, 0);
        std::vector<std::uint8_t> bytes = BuildSave(contents);
        const int base = BuiltConsortBase(contents);
        const std::string odd[] = {std::string(6, '\0'), std::string(6, '\xFF'), "      ",
                                   "A  B\x81\x40", std::string("\xA4\xFD\x20\x20\x20\x20", 6)};
        for (std::size_t i = 0; i < std::size(odd); ++i) {
            std::copy(odd[i].begin(), odd[i].end(), bytes.begin() + base + 24 * int(i));
        }
        const ConsortTable table = ReadConsorts(SaveDocument(SaveFile(bytes), 0));
        QCOMPARE(int(table.size()), 28);
        QCOMPARE(table[2].name, std::string(" ") + " " + " ");  // blank slots read as spaces
        QCOMPARE(table[5].age, contents.consorts[5].age);       // records after them in place
    }

    void showsCaptionAndBoxTexts() {
        ConsortEntry entry;
        entry.name = Gb("杨 妃");
        entry.age = 19;
        entry.appearance = 255;
        entry.experience = 0;
        entry.ability = -300;
        const ConsortDisplay display = ShowConsort(entry);
        QCOMPARE(Utf8(display.caption), std::string("杨 妃属性:"));
        QCOMPARE(Utf8(display.boxTexts[kConsortNameBox]), std::string("杨 妃"));
        const ConsortNumberTexts numbers = {"19", "255", "0", "-300"};
        for (int k = 0; k < kConsortNumberBoxes; ++k) {
            QCOMPARE(display.boxTexts[std::size_t(k)], numbers[std::size_t(k)]);
        }
    }

    // Each keystroke runs the rule; the table keeps the last value its field could take.
    void numberBoxesStoreValidValuesOnly_data() {
        QTest::addColumn<int>("box");
        QTest::addColumn<QStringList>("keystrokes");
        QTest::addColumn<int>("stored");
        // clang-format off
        QTest::newRow("age 3, 30, 300")   << 0 << QStringList{"3", "30", "300"} << 30;
        QTest::newRow("appearance 12.5")  << 1 << QStringList{"1", "12", "12.", "12.5"} << 12;
        QTest::newRow("13.5 to even")     << 1 << QStringList{"13.5"} << 14;
        QTest::newRow("cleared")          << 2 << QStringList{""} << -1;
        QTest::newRow("negative age")     << 0 << QStringList{"-", "-1"} << -1;
        QTest::newRow("u8 top")           << 2 << QStringList{"255"} << 255;
        QTest::newRow("blanks around")    << 2 << QStringList{" 7 "} << 7;
        QTest::newRow("exponent")         << 0 << QStringList{"1e2"} << -1;
        QTest::newRow("ability low")      << 3 << QStringList{"-32768"} << -32768;
        QTest::newRow("ability -0.5")     << 3 << QStringList{"-0.5"} << 0;
        QTest::newRow("ability too high") << 3 << QStringList{"32767", "327670"} << 32767;
        QTest::newRow("ability 300")      << 3 << QStringList{"300"} << 300;
        // clang-format on
    }
    void numberBoxesStoreValidValuesOnly() {
        QFETCH(int, box);
        QFETCH(QStringList, keystrokes);
        QFETCH(int, stored);  // -1 for the entry's previous value (none of the rows stores -1)
        ConsortTable table(3);
        ConsortEntry& entry = table[1];
        entry.age = 30, entry.appearance = 80, entry.experience = 10, entry.ability = 50;
        const ConsortEntry previous = entry;
        for (const QString& text : keystrokes) EditConsortField(table, 1, box, text.toStdString());
        const std::array<int, 4> values = {entry.age, entry.appearance, entry.experience,
                                           entry.ability};
        const std::array<int, 4> old = {previous.age, previous.appearance, previous.experience,
                                        previous.ability};
        for (int k = 0; k < 4; ++k) {
            const int expected = k == box && stored != -1 ? stored : old[std::size_t(k)];
            QCOMPARE(values[std::size_t(k)], expected);
        }
        QCOMPARE(table[0].age, 0);  // other entries untouched
    }

    void nameBoxStoresTextAndGivesTheListLine() {
        ConsortTable table(2);
        table[1].name = Gb("杨 妃");
        ConsortEdit edit = EditConsortField(table, 1, kConsortNameBox, Gb("王 明"));
        QVERIFY(edit.stored);
        QCOMPARE(edit.listLine, std::optional(Gb("王 明")));
        QCOMPARE(table[1].name, Gb("王 明"));
        edit = EditConsortField(table, 1, kConsortNameBox, "");
        QCOMPARE(edit.listLine, std::optional(std::string()));
        QCOMPARE(table[1].name, std::string());
        QVERIFY(!EditConsortField(table, 1, 0, "x").listLine);
    }

    void nothingStoredWithoutASelection_data() {
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("box");
        QTest::newRow("none selected") << -1 << 0;
        QTest::newRow("past the table") << 2 << kConsortNameBox;
        QTest::newRow("no such box") << 0 << 5;
    }
    void nothingStoredWithoutASelection() {
        QFETCH(int, selected);
        QFETCH(int, box);
        ConsortTable table(2);
        table[0].name = table[1].name = "ab";
        const ConsortEdit edit = EditConsortField(table, selected, box, "7");
        QVERIFY(!edit.stored);
        QVERIFY(!edit.listLine);
        QCOMPARE(table[0].age, 0);
        QCOMPARE(table[0].name, std::string("ab"));
        QCOMPARE(table[1].name, std::string("ab"));
    }

    void writeChangesExactlyTheRecordsFields() {
        SavedGame game;
        QVERIFY(!game.table.empty());
        ConsortEntry& entry = game.table[27];
        EditConsortField(game.table, 27, kConsortNameBox, Gb("王 明"));
        EditConsortField(game.table, 27, 0, "99");
        EditConsortField(game.table, 27, 1, "12.5");
        EditConsortField(game.table, 27, 2, "201");
        EditConsortField(game.table, 27, 3, "-2");
        const ConsortWrite write = WriteConsort(entry, {"99", "12.5", "201", "-2"});
        QVERIFY(write.ok());
        const int p = game.RecordStart(27);
        QCOMPARE(Listed(game.Commit(write)),
                 Listed(Union({Span(p, 6), {p + 8, p + 9, p + 10, p + 12, p + 13}})));
        const auto after = ReadBytes(game.path);
        QCOMPARE(Hex(after, p, 6), QByteArray("a4 fd 20 20 a9 fa"));  // 王, blank slot, 明
        QCOMPARE(Hex(after, p + 8, 3), QByteArray("63 0c c9"));       // 99, 12, 201
        QCOMPARE(Hex(after, p + 12, 2), QByteArray("fe ff"));         // -2
    }

    // An untouched two-character name keeps its six bytes, the blank slot in the middle.
    void untouchedBlankMiddleNameKeepsItsBytes() {
        SavedGame game;
        QVERIFY(!game.table.empty());
        ConsortEntry& entry = game.table[1];
        QCOMPARE(Utf8(entry.name), std::string("杨 妃"));
        EditConsortField(game.table, 1, 0, "40");
        const int p = game.RecordStart(1);
        QCOMPARE(Listed(game.Commit(WriteConsort(entry, TextsOf(entry)))), Listed({p + 8}));
        QCOMPARE(Hex(ReadBytes(game.path), p, 6),
                 QByteArray::fromStdString(Big5("杨") + "  " + Big5("妃")).toHex(' '));
    }

    void refusalsWriteNothing_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<int>("problem");
        QTest::addColumn<QString>("message");
        const QStringList ok = {"20", "80", "10", "50"};
        const int none = int(NameProblem::kNone);
        // clang-format off
        QTest::newRow("two, no space")  << "王明"     << ok << int(NameProblem::kTooShort) << "";
        QTest::newRow("empty name")     << ""         << ok << int(NameProblem::kTooShort) << "";
        QTest::newRow("four chars")     << "欧阳修文" << ok << int(NameProblem::kTooLong) << "";
        QTest::newRow("long after gap") << "王 明明"  << ok << int(NameProblem::kTooLong) << "";
        QTest::newRow("age box 300")    << "王 明" << QStringList{"300", "80", "10", "50"} << none
                                        << "年龄： 必须是 0 到 255 之间的整数";
        QTest::newRow("cleared box")    << "王 明" << QStringList{"20", "", "10", "50"} << none
                                        << "外表： 必须是 0 到 255 之间的整数";
        QTest::newRow("ability 40000")  << "王 明" << QStringList{"20", "80", "10", "40000"} << none
                                        << "能力： 必须是 -32768 到 32767 之间的整数";
        // clang-format on
    }
    void refusalsWriteNothing() {
        QFETCH(QString, name);
        QFETCH(QStringList, numbers);
        QFETCH(int, problem);
        QFETCH(QString, message);
        ConsortEntry entry;
        entry.name = Gb(name.toStdString());
        entry.loadedName = {Gb("杨 妃"), Big5("杨") + "  " + Big5("妃")};
        entry.consortFieldOffsets = {900, 908, 909, 910, 912};
        ConsortNumberTexts texts;
        for (int k = 0; k < 4; ++k) texts[std::size_t(k)] = numbers[k].toStdString();
        const ConsortWrite write = WriteConsort(entry, texts);
        QVERIFY(!write.ok());
        QCOMPARE(int(write.name.problem), problem);
        QCOMPARE(QString::fromStdString(write.rangeMessage), message);
        QVERIFY(write.patch.empty());
    }
};

QTEST_GUILESS_MAIN(ConsortRosterTest)
#include "test_consort_roster.moc"
