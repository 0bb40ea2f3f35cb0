// The consort roster without a window: reading the 28 records, what the frame shows, the
// per-keystroke rule of the boxes, and the write-back of one consort checked byte by byte, with a
// round trip over every row of the field table.
#include <QTemporaryDir>
#include <QTest>

#include "core/save_layout.h"
#include "core/save_session.h"
#include "panels/consorts/consort_roster.h"
#include "tests/support/byte_diff.h"
#include "tests/support/round_trip_rows.h"
#include "tests/support/save_builder.h"
#include "tests/support/test_text.h"

using namespace velmora;
using namespace velmora::testing;

namespace {

using B = ConsortBox;

std::size_t At(ConsortBox box) {
    return static_cast<std::size_t>(box);
}

// The applied patch of `answer`; a refusal fails the test.
std::vector<std::uint8_t> Applied(const std::vector<std::uint8_t>& bytes,
                                  const WriteAnswer& answer) {
    const auto* patch = std::get_if<SavePatch>(&answer);
    if (!patch) qFatal("refused: %s", std::get<Refusal>(answer).message.c_str());
    if (!patch->FitsFileOf(bytes.size())) qFatal("patch outside the file");
    std::vector<std::uint8_t> after = bytes;
    patch->ApplyTo(after);
    return after;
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

// A built save on disk with its table read back, as a load leaves them.
struct SavedGame {
    QTemporaryDir dir;
    SaveContents contents = DefaultSave(5, 2);
    std::filesystem::path path;
    std::vector<std::uint8_t> before;
    SaveLayout layout;
    ConsortTable table;

    SavedGame() {
        path = dir.filePath("king1.sav").toStdString();
        before = BuildSave(contents);
        WriteBytes(path, before);
        const SaveDocument document(SaveFile(before), 0);
        layout = document.layout();
        table = ReadConsorts(document);
    }
    int RecordStart(int k) const { return BuiltConsortBase(contents) + 24 * k; }
    // The write of entry `k` with the boxes showing `texts`.
    WriteAnswer Write(int k, const ConsortBoxTexts& texts) const {
        return WriteConsort(table[std::size_t(k)], k, texts, layout);
    }
    // The write of entry `k` with the boxes showing what the table holds.
    WriteAnswer Write(int k) const { return Write(k, ShowConsort(table[std::size_t(k)]).boxTexts); }
    // Applies the answer's patch through the guarded write and returns the offsets that changed.
    std::set<int> Commit(const WriteAnswer& answer) {
        const auto* patch = std::get_if<SavePatch>(&answer);
        if (!patch) return {-2};
        SaveSession session{path, LoadStage::kConsorts, layout, SaveFile::Read(path)->stamp()};
        if (!CommitPatch(session, LoadStage::kConsorts, *patch).ok()) return {-1};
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
            QCOMPARE(entry.Number(B::kAge), data.age);
            QCOMPARE(entry.Number(B::kAppearance), data.appearance);
            QCOMPARE(entry.Number(B::kExperience), data.experience);
            QCOMPARE(entry.Number(B::kAbility), data.ability);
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
        QCOMPARE(table[2].name, std::string(" ") + " " + " ");         // blank slots read as spaces
        QCOMPARE(table[5].Number(B::kAge), contents.consorts[5].age);  // later records in place
    }

    void showsCaptionAndBoxTexts() {
        ConsortEntry entry;
        entry.name = Gb("杨 妃");
        entry.Number(B::kAge) = 19;
        entry.Number(B::kAppearance) = 255;
        entry.Number(B::kExperience) = 0;
        entry.Number(B::kAbility) = -300;
        const ConsortDisplay display = ShowConsort(entry);
        QCOMPARE(Utf8(display.caption), std::string("杨 妃属性:"));
        QCOMPARE(Utf8(display.boxTexts[At(B::kName)]), std::string("杨 妃"));
        const std::array<std::string, 4> numbers = {"19", "255", "0", "-300"};
        for (int k = 0; k < 4; ++k) {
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
        entry.numbers = {30, 80, 10, 50, 0};
        const ConsortEntry previous = entry;
        for (const QString& text : keystrokes) {
            const EditAnswer answer =
                EditConsortField(table, 1, ConsortBox(box), text.toStdString());
            QVERIFY(!answer.boxText);
            QVERIFY(!answer.listLineChanged);
        }
        for (int k = 0; k < 4; ++k) {
            const int expected =
                k == box && stored != -1 ? stored : previous.numbers[std::size_t(k)];
            QCOMPARE(entry.numbers[std::size_t(k)], expected);
        }
        QCOMPARE(table[0].Number(B::kAge), 0);  // other entries untouched
    }

    void nameBoxStoresTextAndGivesTheListLine() {
        ConsortTable table(2);
        table[1].name = Gb("杨 妃");
        EditAnswer answer = EditConsortField(table, 1, B::kName, Gb("王 明"));
        QVERIFY(answer.listLineChanged);
        QVERIFY(!answer.boxText);
        QCOMPARE(table[1].name, Gb("王 明"));
        answer = EditConsortField(table, 1, B::kName, "");
        QVERIFY(answer.listLineChanged);
        QVERIFY(!answer.boxText);
        QCOMPARE(table[1].name, std::string());
        QCOMPARE(table[0].name, std::string());
        QVERIFY(!EditConsortField(table, 1, B::kAge, "x").listLineChanged);
    }

    void nothingStoredWithoutASelection_data() {
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("box");
        QTest::newRow("none selected") << -1 << int(B::kAge);
        QTest::newRow("past the table") << 2 << int(B::kName);
        QTest::newRow("none, name box") << -1 << int(B::kName);
    }
    void nothingStoredWithoutASelection() {
        QFETCH(int, selected);
        QFETCH(int, box);
        ConsortTable table(2);
        table[0].name = table[1].name = "ab";
        const EditAnswer answer = EditConsortField(table, selected, ConsortBox(box), "7");
        QVERIFY(!answer.boxText);
        QVERIFY(!answer.listLineChanged);
        QCOMPARE(table[0].Number(B::kAge), 0);
        QCOMPARE(table[1].Number(B::kAge), 0);
        QCOMPARE(table[0].name, std::string("ab"));
        QCOMPARE(table[1].name, std::string("ab"));
    }

    void writeChangesExactlyTheRecordsFields() {
        SavedGame game;
        QVERIFY(!game.table.empty());
        EditConsortField(game.table, 27, B::kName, Gb("王 明"));
        EditConsortField(game.table, 27, B::kAge, "99");
        EditConsortField(game.table, 27, B::kAppearance, "12.5");
        EditConsortField(game.table, 27, B::kExperience, "201");
        EditConsortField(game.table, 27, B::kAbility, "-2");
        const WriteAnswer write = game.Write(27, {"99", "12.5", "201", "-2", ""});
        QVERIFY(std::holds_alternative<SavePatch>(write));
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
        QCOMPARE(Utf8(game.table[1].name), std::string("杨 妃"));
        EditConsortField(game.table, 1, B::kAge, "40");
        const int p = game.RecordStart(1);
        QCOMPARE(Listed(game.Commit(game.Write(1))), Listed({p + 8}));
        QCOMPARE(Hex(ReadBytes(game.path), p, 6),
                 QByteArray::fromStdString(Big5("杨") + "  " + Big5("妃")).toHex(' '));
    }

    // The name is checked before the numbers, the numbers in box order; the refusal names the box
    // it stopped at.
    void refusalsWriteNothing_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("message");
        const QStringList ok = {"20", "80", "10", "50"};
        const int name = int(B::kName);
        const QString tooShort = "姓名不能少于三个字,两个字的请在中间补空格";
        const QString tooLong = "姓名最多三个字";
        // clang-format off
        QTest::newRow("two, no space")  << "王明"     << ok << name << tooShort;
        QTest::newRow("empty name")     << ""         << ok << name << tooShort;
        QTest::newRow("four chars")     << "欧阳修文" << ok << name << tooLong;
        QTest::newRow("long after gap") << "王 明明"  << ok << name << tooLong;
        QTest::newRow("name first")     << "王明"     << QStringList{"300", "", "", ""} << name << tooShort;
        QTest::newRow("age box 300")    << "王 明" << QStringList{"300", "80", "10", "50"} << int(B::kAge)
                                        << "年龄： 必须是 0 到 255 之间的整数";
        QTest::newRow("cleared box")    << "王 明" << QStringList{"20", "", "10", "50"} << int(B::kAppearance)
                                        << "外表： 必须是 0 到 255 之间的整数";
        QTest::newRow("experience 256") << "王 明" << QStringList{"20", "80", "256", "x"} << int(B::kExperience)
                                        << "经验： 必须是 0 到 255 之间的整数";
        QTest::newRow("ability 40000")  << "王 明" << QStringList{"20", "80", "10", "40000"} << int(B::kAbility)
                                        << "能力： 必须是 -32768 到 32767 之间的整数";
        // clang-format on
    }
    void refusalsWriteNothing() {
        QFETCH(QString, name);
        QFETCH(QStringList, numbers);
        QFETCH(int, box);
        QFETCH(QString, message);
        ConsortEntry entry;
        entry.name = Gb(name.toStdString());
        entry.loadedName = {Gb("杨 妃"), Big5("杨") + "  " + Big5("妃")};
        ConsortBoxTexts texts;
        for (int k = 0; k < 4; ++k) texts[std::size_t(k)] = numbers[k].toStdString();
        const WriteAnswer write = WriteConsort(entry, 3, texts, SaveLayout{});
        const auto* refusal = std::get_if<Refusal>(&write);
        QVERIFY(refusal);
        QCOMPARE(refusal->field, box);
        QCOMPARE(QString::fromStdString(refusal->message), message);
        QCOMPARE(QString::fromStdString(refusal->character), QString());
    }

    // A name character the save cannot hold is refused with that character.
    void unencodableNameIsRefusedWithItsCharacter() {
        ConsortEntry entry;
        entry.name = Gb("硅 王");
        const WriteAnswer write = WriteConsort(entry, 0, {"1", "1", "1", "1", ""}, SaveLayout{});
        const auto* refusal = std::get_if<Refusal>(&write);
        QVERIFY(refusal);
        QCOMPARE(refusal->field, int(B::kName));
        QCOMPARE(QString::fromStdString(refusal->message), QString("名字中的“%1”无法存入存档"));
        QCOMPARE(Utf8(refusal->character), std::string("硅"));
    }

    // Every row of the field table on the last consort of DefaultSave(5, 2), whose fields hold
    // distinct values: the load shows the field's value; writing the boxes as shown gives the file
    // back byte for byte; a new text in the box changes exactly the field's bytes, and a reload
    // shows it.
    void everyFieldRoundTrips_data() { AddRoundTripRows(kRoundTrips); }
    void everyFieldRoundTrips() {
        QFETCH(int, box);
        QFETCH(QString, shown);
        QFETCH(QString, typed);
        QFETCH(int, first);
        QFETCH(int, count);
        const int k = 27;
        SavedGame game;
        ConsortBoxTexts texts = ShowConsort(game.table[k]).boxTexts;
        QCOMPARE(QString::fromStdString(Utf8(texts[std::size_t(box)])), shown);
        QVERIFY(Applied(game.before, game.Write(k)) == game.before);

        texts[std::size_t(box)] = Gb(typed.toStdString());
        EditConsortField(game.table, k, ConsortBox(box), texts[std::size_t(box)]);
        const auto after = Applied(game.before, game.Write(k, texts));
        QCOMPARE(Listed(ChangedOffsets(game.before, after)),
                 Listed(Span(game.RecordStart(k) + first, count)));
        const ConsortTable reread = ReadConsorts(SaveDocument(SaveFile(after), 0));
        QCOMPARE(QString::fromStdString(Utf8(ShowConsort(reread[k]).boxTexts[std::size_t(box)])),
                 typed);
    }

    // The round trip names every row of the field table once.
    void theRoundTripCoversEveryField() { CheckRoundTripCovers(kRoundTrips, kConsortFields); }
};

QTEST_GUILESS_MAIN(ConsortRosterTest)
#include "test_consort_roster.moc"
