// The consort roster without a window: the 28 records read from the document, what the frame
// shows, the per-keystroke rule of the boxes putting edits into the document, and the write-back
// of one consort checked byte by byte, with a round trip over every row of the field table.
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

#include "core/save_layout.h"
#include "core/save_session.h"
#include "panels/consorts/consort_roster.h"
#include "tests/panels/consorts/consort_names.h"
#include "tests/support/byte_diff.h"
#include "tests/support/round_trip_rows.h"
#include "tests/support/save_builder.h"
#include "tests/support/test_text.h"

using namespace velmora;
using namespace velmora::testing;

namespace {

using B = ConsortBox;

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
    QTemporaryDir dir;
    SaveContents contents = DefaultSave(5, 2);
    std::filesystem::path path;
    std::vector<std::uint8_t> before;
    SaveDocument document;

    // The save of `contents`, with `edit` run on its bytes when given.
    explicit SavedGame(void (*edit)(std::vector<std::uint8_t>&, const SaveContents&) = nullptr) {
        path = dir.filePath("king1.sav").toStdString();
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
        const SaveDocument document(SaveFile(BuildSave(contents)), 0);
        QCOMPARE(kConsortRoster.count(document), 28);
        for (int k : {0, 1, 27}) {
            const ConsortData& data = contents.consorts[std::size_t(k)];
            const ConsortBoxTexts texts = Shown(document, k);
            QCOMPARE(texts[std::size_t(B::kAge)], std::to_string(data.age));
            QCOMPARE(texts[std::size_t(B::kAppearance)], std::to_string(data.appearance));
            QCOMPARE(texts[std::size_t(B::kExperience)], std::to_string(data.experience));
            QCOMPARE(texts[std::size_t(B::kAbility)], std::to_string(data.ability));
        }
        QCOMPARE(Utf8(ConsortName(document, 0)), std::string("长孙氏"));
        QCOMPARE(Utf8(ConsortName(document, 27)), std::string("曹采女"));
        QCOMPARE(Utf8(ConsortName(document, 1)), std::string("杨 妃"));  // blank middle
    }

    // The section has no count: whatever the name fields hold, all 28 records are read.
    void oddNameBytesStillGive28Entries() {
        SaveContents contents = DefaultSave(2, 0);
        std::vector<std::uint8_t> bytes = BuildSave(contents);
        const std::string odd[] = {std::string(6, '\0'), std::string(6, '\xFF'), "      ",
                                   "A  B\x81\x40", std::string("\xA4\xFD\x20\x20\x20\x20", 6)};
        for (std::size_t i = 0; i < std::size(odd); ++i)
            PutConsortName(bytes, contents, int(i), odd[i]);
        const SaveDocument document(SaveFile(bytes), 0);
        QCOMPARE(kConsortRoster.count(document), 28);
        QCOMPARE(ConsortName(document, 2), std::string(" ") + " " + " ");  // blank slots: spaces
        QCOMPARE(ConsortBoxText(document, 5, B::kAge),
                 std::to_string(contents.consorts[5].age));  // later records in place
    }

    void showsCaptionAndBoxTexts() {
        SavedGame game([](std::vector<std::uint8_t>& bytes, const SaveContents& contents) {
            const int p = BuiltConsortBase(contents) + 24 * 3;
            PutConsortName(bytes, contents, 3, Big5("杨") + "  " + Big5("妃"));
            bytes[std::size_t(p + 8)] = 19;
            bytes[std::size_t(p + 9)] = 255;
            bytes[std::size_t(p + 10)] = 0;
            bytes[std::size_t(p + 12)] = 0xD4;  // -300
            bytes[std::size_t(p + 13)] = 0xFE;
        });
        QCOMPARE(Utf8(FrameCaption(kConsortRoster.listLine(game.document, 3))),
                 std::string("杨 妃属性:"));
        const ConsortBoxTexts texts = Shown(game.document, 3);
        QCOMPARE(Utf8(texts[std::size_t(B::kName)]), std::string("杨 妃"));
        const std::array<std::string, 4> numbers = {"19", "255", "0", "-300"};
        for (int k = 0; k < 4; ++k) QCOMPARE(texts[std::size_t(k)], numbers[std::size_t(k)]);
    }

    // Each keystroke runs the rule; the document keeps the last value its field could take, in
    // the field's bytes and nowhere else.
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
        QFETCH(int, stored);  // -1 for the consort's previous value (none of the rows stores -1)
        SavedGame game;
        const ConsortBoxTexts previous = Shown(game.document, 1);
        for (const QString& text : keystrokes) {
            const EditAnswer answer =
                EditConsortField(game.document, 1, ConsortBox(box), text.toStdString());
            QVERIFY(!answer.boxText);
            QVERIFY(!answer.listLineChanged);
        }
        const ConsortBoxTexts now = Shown(game.document, 1);
        for (int k = 0; k < 4; ++k) {
            const std::string expected =
                k == box && stored != -1 ? std::to_string(stored) : previous[std::size_t(k)];
            QCOMPARE(now[std::size_t(k)], expected);
        }
        const ConsortField& field = ConsortFieldOf(ConsortBox(box));
        const std::set<int> changed = ChangedOffsets(game.before, game.document.file().bytes());
        const std::set<int> fieldBytes =
            Span(game.RecordStart(1) + field.offset, FieldBytes(field.kind));
        QVERIFY(
            std::includes(fieldBytes.begin(), fieldBytes.end(), changed.begin(), changed.end()));
        QCOMPARE(changed.empty(), now == previous);
    }

    void nameBoxHoldsTextAndGivesTheListLine() {
        SavedGame game;
        const int p = game.RecordStart(1);
        EditAnswer answer = game.Type(1, B::kName, "王 明");
        QVERIFY(answer.listLineChanged);
        QVERIFY(!answer.boxText);
        QCOMPARE(Utf8(ConsortName(game.document, 1)), std::string("王 明"));
        QVERIFY(game.document.EditedName(p));
        answer = game.Type(1, B::kName, "");
        QVERIFY(answer.listLineChanged);
        QVERIFY(!answer.boxText);
        QCOMPARE(ConsortName(game.document, 1), std::string());
        QCOMPARE(Utf8(ConsortName(game.document, 0)), std::string("长孙氏"));
        QVERIFY(!game.document.EditedName(game.RecordStart(0)));
        QVERIFY(!game.Type(1, B::kAge, "x").listLineChanged);
        // A name is held, never put into the bytes before a write.
        QCOMPARE(Listed(ChangedOffsets(game.before, game.document.file().bytes())), Listed({}));
        // Typing the stored name back drops the edit.
        game.Type(1, B::kName, "杨 妃");
        QVERIFY(!game.document.EditedName(p));
    }

    void nothingStoredWithoutASelection_data() {
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("box");
        QTest::newRow("none selected") << -1 << int(B::kAge);
        QTest::newRow("past the roster") << 28 << int(B::kName);
        QTest::newRow("none, name box") << -1 << int(B::kName);
        QTest::newRow("past, ability") << 28 << int(B::kAbility);
    }
    void nothingStoredWithoutASelection() {
        QFETCH(int, selected);
        QFETCH(int, box);
        SavedGame game;
        const EditAnswer answer = EditConsortField(game.document, selected, ConsortBox(box), "7");
        QVERIFY(!answer.boxText);
        QVERIFY(!answer.listLineChanged);
        QVERIFY(game.document.file().bytes() == game.before);
        for (int k = 0; k < 28; ++k) QVERIFY(!game.document.EditedName(game.RecordStart(k)));
    }

    void writeChangesExactlyTheRecordsFields() {
        SavedGame game;
        game.Type(27, B::kName, "王 明");
        game.Type(27, B::kAge, "99");
        game.Type(27, B::kAppearance, "12.5");
        game.Type(27, B::kExperience, "201");
        game.Type(27, B::kAbility, "-2");
        const WriteAnswer write = game.Write(27, {"99", "12.5", "201", "-2", ""});
        QVERIFY(std::holds_alternative<SavePatch>(write));
        const int p = game.RecordStart(27);
        QCOMPARE(Listed(game.Commit(write)),
                 Listed(Union({Span(p, 6), {p + 8, p + 9, p + 10, p + 12, p + 13}})));
        const auto after = ReadBytes(game.path);
        QCOMPARE(Hex(after, p, 6), std::string("a4 fd 20 20 a9 fa"));  // 王, blank slot, 明
        QCOMPARE(Hex(after, p + 8, 3), std::string("63 0c c9"));       // 99, 12, 201
        QCOMPARE(Hex(after, p + 12, 2), std::string("fe ff"));         // -2
    }

    // An edit lives in the document: another consort shown meanwhile, the first still shows it and
    // "修改" on her writes exactly its bytes.
    void anEditOutlivesAnotherSelection() {
        SavedGame game;
        game.Type(9, B::kAbility, "-7");
        game.Type(9, B::kName, "王 明");
        QCOMPARE(Shown(game.document, 10)[std::size_t(B::kAbility)],
                 std::to_string(game.contents.consorts[10].ability));
        const ConsortBoxTexts texts = Shown(game.document, 9);
        QCOMPARE(texts[std::size_t(B::kAbility)], std::string("-7"));
        QCOMPARE(Utf8(texts[std::size_t(B::kName)]), std::string("王 明"));
        const int p = game.RecordStart(9);  // 萧美人: every byte of the name changes
        QCOMPARE(Listed(game.Commit(game.Write(9))), Listed(Union({Span(p, 6), {p + 12, p + 13}})));
        QCOMPARE(Hex(ReadBytes(game.path), p, 6), std::string("a4 fd 20 20 a9 fa"));
    }

    // An untouched name is not in the patch: its six bytes, the blank slot in the middle, stay
    // because nothing rewrites them.
    void untouchedNameIsNotWritten() {
        SavedGame game;
        QCOMPARE(Utf8(ConsortName(game.document, 1)), std::string("杨 妃"));
        game.Type(1, B::kAge, "40");
        const WriteAnswer write = game.Write(1);
        const int p = game.RecordStart(1);
        QCOMPARE(Listed(std::get<SavePatch>(write).Offsets()),
                 Listed({p + 8, p + 9, p + 10, p + 12, p + 13}));
        QCOMPARE(Listed(game.Commit(write)), Listed({p + 8}));
    }

    // A name typed over and then typed back to the stored text is not encoded again.
    void nameTypedBackKeepsItsBytes() {
        SavedGame game([](std::vector<std::uint8_t>& bytes, const SaveContents& contents) {
            PutConsortName(bytes, contents, 2, kReencodedName);
        });
        QCOMPARE(Utf8(ConsortName(game.document, 2)), std::string("于 妃"));
        QVERIFY(Big5("于 妃") != kReencodedName);  // a new encoding would change the bytes
        game.Type(2, B::kName, "王 明");
        game.Type(2, B::kName, "于 妃");
        game.Type(2, B::kAge, "41");
        const int p = game.RecordStart(2);
        QCOMPARE(Listed(game.Commit(game.Write(2))), Listed({p + 8}));
    }

    // After a write the document holds what was written: a second write without an edit changes
    // nothing, and the name written is no longer an edit, so typing the old name back writes it.
    void aWriteIsTakenIntoTheDocument() {
        SavedGame game;
        game.Type(9, B::kName, "王 明");
        game.Type(9, B::kAbility, "-2");
        const int p = game.RecordStart(9);  // 萧美人
        QCOMPARE(Listed(game.Commit(game.Write(9))), Listed(Union({Span(p, 6), {p + 12, p + 13}})));
        QVERIFY(!game.document.EditedName(p));
        const auto once = ReadBytes(game.path);
        const WriteAnswer again = game.Write(9);
        QCOMPARE(Listed(std::get<SavePatch>(again).Offsets()),
                 Listed({p + 8, p + 9, p + 10, p + 12, p + 13}));
        game.Commit(again);
        QVERIFY(ReadBytes(game.path) == once);

        game.Type(9, B::kName, "萧美人");
        QVERIFY(game.document.EditedName(p));
        QCOMPARE(Listed(game.Commit(game.Write(9))), Listed({p + 12, p + 13}));
        QCOMPARE(Hex(ReadBytes(game.path), p, 6), Hex(game.before, p, 6));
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
        QTest::newRow("untouched name") << "杨 妃" << QStringList{"20", "80", "10", "40000"} << int(B::kAbility)
                                        << "能力： 必须是 -32768 到 32767 之间的整数";
        // clang-format on
    }
    void refusalsWriteNothing() {
        QFETCH(QString, name);
        QFETCH(QStringList, numbers);
        QFETCH(int, box);
        QFETCH(QString, message);
        SavedGame game;
        game.Type(1, B::kName, name.toStdString());
        ConsortBoxTexts texts;
        for (int k = 0; k < 4; ++k) texts[std::size_t(k)] = numbers[k].toStdString();
        const WriteAnswer write = game.Write(1, texts);
        const auto* refusal = std::get_if<Refusal>(&write);
        QVERIFY(refusal);
        QCOMPARE(refusal->field, box);
        QCOMPARE(QString::fromStdString(refusal->message), message);
        QCOMPARE(QString::fromStdString(refusal->character), QString());
    }

    // A name character the save cannot hold is refused with that character.
    void unencodableNameIsRefusedWithItsCharacter() {
        SavedGame game;
        game.Type(0, B::kName, "硅 王");
        const WriteAnswer write = game.Write(0, {"1", "1", "1", "1", ""});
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
        ConsortBoxTexts texts = Shown(game.document, k);
        QCOMPARE(QString::fromStdString(Utf8(texts[std::size_t(box)])), shown);
        QVERIFY(Applied(game.before, game.Write(k)) == game.before);

        texts[std::size_t(box)] = Gb(typed.toStdString());
        EditConsortField(game.document, k, ConsortBox(box), texts[std::size_t(box)]);
        const auto after = Applied(game.before, game.Write(k, texts));
        QCOMPARE(Listed(ChangedOffsets(game.before, after)),
                 Listed(Span(game.RecordStart(k) + first, count)));
        const SaveDocument reread(SaveFile(after), 0);
        QCOMPARE(QString::fromStdString(Utf8(ConsortBoxText(reread, k, ConsortBox(box)))), typed);
    }

    // The round trip names every row of the field table once.
    void theRoundTripCoversEveryField() { QVERIFY(CoversEveryRow(kRoundTrips, kConsortFields)); }
};

QTEST_GUILESS_MAIN(ConsortRosterTest)
#include "test_consort_roster.moc"
