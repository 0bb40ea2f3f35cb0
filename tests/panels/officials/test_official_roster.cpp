// The officials' rules without a window: reading the roster from the document, post and title
// names, the box rules run on every change and the edits they put into the document, best values,
// and the write-back of the selected official, byte for byte.
#include <QTest>

#include <algorithm>
#include <variant>

#include "core/roster.h"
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

// What the panel shows for `box` of official `i` (UTF-8): a text box's text, the title's entry (or
// its number when it names none), the post's name.
QString ShownText(const SaveDocument& document, int i, OfficialBox box) {
    switch (OfficialFieldOf(box).rule) {
        case OfficialRule::kDropDown: {
            const int number = OfficialNumber(document, i, box);
            const auto title = TitleEntryOf(number);
            return title ? QString::fromUtf8(NobleTitle[std::size_t(*title)])
                         : QString::number(number);
        }
        case OfficialRule::kShownPost:
            return QString::fromUtf8(PostName(OfficialNumber(document, i, box)));
        case OfficialRule::kZeroTo99:
        case OfficialRule::kRefill:
            break;
    }
    for (const auto& [b, text] : ShownOfficial(document, i)) {
        if (b == box) return QString::fromStdString(Utf8(text));
    }
    return "<not shown>";
}

// Enters `text` as the player would through `box`'s rule: typed into a text box, taken from the
// title's list. The post has no control that edits it: its number is put into the document
// instead, which the write-back must ignore.
void Enter(SaveDocument& document, int selected, OfficialBox box, const QString& text) {
    switch (OfficialFieldOf(box).rule) {
        case OfficialRule::kDropDown: {
            const auto* found = std::find(NobleTitle.begin(), NobleTitle.end(), text.toStdString());
            SelectOfficialTitle(document, selected, int(found - NobleTitle.begin()));
            return;
        }
        case OfficialRule::kShownPost:
            QVERIFY(document.PutNumber(RecordStart(selected) + OfficialFieldOf(box).offset,
                                       FieldKind::kU8, text.toInt()));
            return;
        case OfficialRule::kZeroTo99:
        case OfficialRule::kRefill:
            SetBox(document, selected, box, Gb(text.toStdString()));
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
        const SaveDocument document = Load(BuildSave(contents));

        QCOMPARE(document.officialsRead(), 3);
        QVERIFY(IsOfficialOf(document, 2));
        QVERIFY(!IsOfficialOf(document, 3));
        QVERIFY(!IsOfficialOf(document, -1));
        QCOMPARE(QString::fromStdString(Utf8(OfficialName(document, 2))), shown);
        QCOMPARE(QString::fromStdString(Utf8(FrameCaption(OfficialName(document, 2)))),
                 shown + "属性:");
        QStringList shownTexts;
        for (const auto& [box, text] : ShownOfficial(document, 2))
            shownTexts << QString::number(int(box)) + "=" + QString::fromStdString(Utf8(text));
        QCOMPARE(shownTexts,
                 QStringList({"0=41", "1=62", "2=53", "3=74", "4=85", "5=36", "6=" + shown}));
        QCOMPARE(TitleEntryOf(OfficialNumber(document, 2, B::kTitle)).value_or(-1), titleEntry);
        QCOMPARE(OfficialNumber(document, 2, B::kTitle), title);
        QCOMPARE(OfficialNumber(document, 2, B::kPost), post);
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
        SaveDocument document = Load(BuildSave(contents));
        const std::string text = ShownOfficial(document, 0)[1].second;
        QCOMPARE(SetBox(document, 0, B::kIntelligence, text), std::to_string(kept));
        QCOMPARE(OfficialNumber(document, 0, B::kIntelligence), kept);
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
        const Bytes before = BuildSave(DefaultSave(2, 0));
        SaveDocument document = Load(before);
        const std::vector<int> first = Numbers(document, 0);
        std::vector<int> expected = Numbers(document, 1);
        QCOMPARE(QString::fromStdString(SetBox(document, 1, B(box), text.toStdString())), shown);
        expected[std::size_t(box)] = stored;
        QCOMPARE(Numbers(document, 1), expected);  // that box's number and no other
        QCOMPARE(Numbers(document, 0), first);     // only the selected official changes
        const OfficialField& field = OfficialFieldOf(B(box));
        const std::set<int> fieldBytes =
            Span(RecordStart(1) + field.offset, FieldBytes(field.kind));
        const std::set<int> changed = ChangedOffsets(before, document.file().bytes());
        QVERIFY(!changed.empty());  // the builder's numbers are none of the stored ones
        QVERIFY(
            std::includes(fieldBytes.begin(), fieldBytes.end(), changed.begin(), changed.end()));
        QCOMPARE(EditedNames(document), std::set<int>());
    }

    void typingStoresEveryKeystroke() {
        SaveDocument document = Load(BuildSave(DefaultSave(1, 0)));
        QList<int> stored;
        QStringList shown;
        for (const std::string text : {"1", "15", "150"}) {
            shown << QString::fromStdString(SetBox(document, 0, B::kIntelligence, text));
            stored << OfficialNumber(document, 0, B::kIntelligence);
        }
        QCOMPARE(stored, QList<int>({1, 15, 99}));
        QCOMPARE(shown, QStringList({"1", "15", "99"}));
    }

    void nameBox() {
        SaveDocument document = Load(BuildSave(DefaultSave(3, 0)));
        const std::string loaded = OfficialName(document, 2);
        QCOMPARE(SetBox(document, 2, B::kName, ""), loaded);  // an emptied box gets the name back
        QVERIFY(!EditOfficialField(document, 2, B::kName, "").listLineChanged);
        QCOMPARE(EditedNames(document), std::set<int>());
        const EditAnswer renamed = EditOfficialField(document, 2, B::kName, Gb("王"));
        QVERIFY(!renamed.boxText);  // held as typed, checked only on write
        QVERIFY(renamed.listLineChanged);
        QCOMPARE(OfficialName(document, 2), Gb("王"));
        QCOMPARE(EditedNames(document), std::set<int>({RecordStart(2)}));
        QCOMPARE(SetBox(document, 2, B::kName, ""), Gb("王"));
        QCOMPARE(OfficialName(document, 1), Gb("杜如晦"));
        QVERIFY(!EditOfficialField(document, 2, B::kAge, "7").listLineChanged);
        // Typed back to the stored text, the name is no edit any more.
        SetBox(document, 2, B::kName, loaded);
        QCOMPARE(EditedNames(document), std::set<int>());
    }

    // The number boxes still keep to 0-99 and "最佳值" still answers the five boxes' texts.
    void nothingIsStoredWithoutASelection() {
        const Bytes before = BuildSave(DefaultSave(2, 0));
        SaveDocument document = Load(before);
        for (int selected : {-1, 2}) {
            QCOMPARE(SetBox(document, selected, B::kIntelligence, "abc"), "99");
            QCOMPARE(SetBox(document, selected, B::kAge, "100"), "99");
            QCOMPARE(SetBox(document, selected, B::kExperience, "12.5"), "12.5");
            const EditAnswer name = EditOfficialField(document, selected, B::kName, "");
            QVERIFY(!name.boxText && !name.listLineChanged);
            QVERIFY(!EditOfficialField(document, selected, B::kName, Gb("王")).listLineChanged);
            SelectOfficialTitle(document, selected, 1);
            QCOMPARE(Listed(ApplyOfficialBestValues(document, selected)), kBestBoxes);
            QVERIFY(!WriteOfficial(document, selected));
        }
        QCOMPARE(document.file().bytes(), before);
        QCOMPARE(EditedNames(document), std::set<int>());
        SaveDocument empty;
        QVERIFY(!WriteOfficial(empty, 0));
        QCOMPARE(Listed(ApplyOfficialBestValues(empty, 0)), kBestBoxes);
        QCOMPARE(SetBox(empty, 0, B::kForce, "100"), "99");
    }

    void typedTitleTextStoresNothing() {
        SaveDocument document = Load(BuildSave(DefaultSave(2, 0)));
        SelectOfficialTitle(document, 1, 2);
        QCOMPARE(OfficialNumber(document, 1, B::kTitle), 2);
        SelectOfficialTitle(document, 1, -1);
        QCOMPARE(OfficialNumber(document, 1, B::kTitle), 2);
        SelectOfficialTitle(document, 1, kTitleCount);
        QCOMPARE(OfficialNumber(document, 1, B::kTitle), 2);
    }

    void bestValuesThenWriteChangeTheFiveNumbersOnly() {
        const Bytes before = BuildSave(DefaultSave(4, 2));
        SaveDocument document = Load(before);
        Show(document, 3);
        QCOMPARE(Listed(ApplyOfficialBestValues(document, 3)), kBestBoxes);
        const auto patch = PatchOf(WriteOfficial(document, 3));
        QVERIFY(patch);
        QCOMPARE(patch->Offsets(), NumberBytes(3));  // the untouched name is not written
        const Bytes after = Applied(before, patch);
        // The builder's numbers are below 99, so the low byte of each changes.
        const int r = RecordStart(3);
        QCOMPARE(ChangedOffsets(before, after),
                 std::set<int>({r + 10, r + 12, r + 14, r + 16, r + 18}));
        QCOMPARE(Hex(after, r + 10, 10), QByteArray("63 00 63 00 63 00 63 00 63 00"));
        QCOMPARE(OfficialNumber(document, 3, B::kAge), OfficialNumber(Load(before), 3, B::kAge));
    }

    void writeReachesEveryFieldOfTheSelectedOfficial() {
        SaveContents contents = DefaultSave(3, 1);
        contents.officials[1] = {"魏征", 120, -3, -300, 1000, -1, 30000, 9, 7};
        const Bytes before = BuildSave(contents);
        SaveDocument document = Load(before);
        Show(document, 1);
        SetBox(document, 1, B::kName, Gb("李世民"));
        SelectOfficialTitle(document, 1, 2);
        const auto patch = PatchOf(WriteOfficial(document, 1));
        QVERIFY(patch);
        QCOMPARE(patch->Offsets(), WritableBytes(1));
        const Bytes after = Applied(before, patch);
        QCOMPARE(ChangedOffsets(before, after), WritableBytes(1));
        const int r = RecordStart(1);
        QCOMPARE(Hex(after, r, 22),
                 QByteArray("a7 f5 a5 40 a5 c1")  // 李 世 民
                     + " " + Hex(before, r + 6, 3) + " 63 63 00 63 00 63 00 63 00 63 00 02 07");
    }

    // "<stored>" stands for the text the name reads as before any edit.
    void namesAsWritten_data() {
        QTest::addColumn<QStringList>("typed");  // in turn; none: the name is left as loaded
        QTest::addColumn<QByteArray>("field");
        const QByteArray lossy("a4 fd c9 4e a9 fa");  // 王 冇 明
        // clang-format off
        QTest::newRow("two characters") << QStringList{"王 明"}             << QByteArray("a4 fd 20 20 a9 fa");
        QTest::newRow("three")          << QStringList{"李世民"}            << QByteArray("a7 f5 a5 40 a5 c1");
        QTest::newRow("untouched")      << QStringList{}                    << lossy;
        QTest::newRow("typed back")     << QStringList{"李世民", "<stored>"} << lossy;
        QTest::newRow("emptied")        << QStringList{""}                  << lossy;
        QTest::newRow("typed, emptied") << QStringList{"李世民", ""}         << QByteArray("a7 f5 a5 40 a5 c1");
        // clang-format on
    }
    void namesAsWritten() {
        QFETCH(QStringList, typed);
        QFETCH(QByteArray, field);
        // 冇 has no GB2312 form: converting the name there and back would lose it.
        Bytes before = BuildSave(DefaultSave(1, 0));
        const std::string lossy = "\xA4\xFD\xC9\x4E\xA9\xFA";
        std::copy(lossy.begin(), lossy.end(), before.begin() + 758);
        SaveDocument document = Load(before);
        const std::string stored = OfficialName(document, 0);
        // Encoded again, the text it reads as would be refused or give other bytes.
        const NameWrite reencoded = PlanBlankMiddleName(stored, 758);
        Bytes rewritten = before;
        for (const auto& [at, bytes] : reencoded.pieces)
            std::copy(bytes.begin(), bytes.end(), rewritten.begin() + at);
        QVERIFY(reencoded.problem != NameProblem::kNone || rewritten != before);
        Show(document, 0);
        for (const QString& text : typed) {
            SetBox(document, 0, B::kName, text == "<stored>" ? stored : Gb(text.toStdString()));
        }
        const auto patch = PatchOf(WriteOfficial(document, 0));
        QVERIFY(patch);
        const Bytes after = Applied(before, patch);
        QCOMPARE(Hex(after, 758, 6), field);
        const std::set<int> nameBytes = Span(758, 6);
        const bool written = field != Hex(before, 758, 6);
        QCOMPARE(patch->Offsets(), written ? WritableBytes(0) : NumberBytes(0));
        const std::set<int> changed = ChangedOffsets(before, after);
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
        SaveDocument document = Load(BuildSave(DefaultSave(2, 0)));
        Show(document, 1);
        ApplyOfficialBestValues(document, 1);
        SetBox(document, 1, B::kName, Gb(typed.toStdString()));
        const auto answer = WriteOfficial(document, 1);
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
        SaveDocument document = Load(before);
        Show(document, 0);
        QCOMPARE(OfficialNumber(document, 0, B::kTitle), 9);
        const Bytes after = Written(before, document, 0);
        QCOMPARE(ChangedOffsets(before, after), std::set<int>());
        SelectOfficialTitle(document, 0, 6);  // "无" chosen
        const Bytes chosen = Written(before, document, 0);
        QCOMPARE(ChangedOffsets(before, chosen), std::set<int>({758 + 20}));
        QCOMPARE(int(chosen[758 + 20]), 6);
    }

    // The edits of an official live in the document: another official shown and written meanwhile
    // leaves them, showing the first again shows them, and its "修改" writes exactly their bytes.
    void anEditLastsWhileAnotherOfficialIsShown() {
        const Bytes before = BuildSave(DefaultSave(6, 1));
        SaveDocument document = Load(before);
        Show(document, 3);
        SetBox(document, 3, B::kForce, "7");
        SetBox(document, 3, B::kName, Gb("赵 云"));
        Show(document, 5);
        const Bytes afterFive = Written(before, document, 5);
        QCOMPARE(ChangedOffsets(before, afterFive), std::set<int>());
        Show(document, 3);
        QCOMPARE(ShownText(document, 3, B::kForce), QString("7"));
        QCOMPARE(ShownText(document, 3, B::kName), QString("赵 云"));
        QCOMPARE(Utf8(OfficialName(document, 3)), std::string("赵 云"));
        const Bytes afterThree = Written(afterFive, document, 3);
        const int r = RecordStart(3);
        QCOMPARE(ChangedOffsets(before, afterThree), Union({Span(r, 2), Span(r + 4, 2), {r + 12}}));
        QCOMPARE(Hex(afterThree, r, 6), QByteArray("bb af 20 20 b6 b3"));  // 趙, blank, 雲
        QCOMPARE(int(afterThree[static_cast<std::size_t>(r + 12)]), 7);
    }

    // Once the file took a write, the document holds what was written: the name is no edit any
    // more, a second "修改" writes the same bytes again, and typing back the name read at the load
    // is an edit that writes it.
    void aWriteTakenInLeavesNothingToWrite() {
        const Bytes before = BuildSave(DefaultSave(3, 1));
        SaveDocument document = Load(before);
        const std::string loaded = OfficialName(document, 1);
        Show(document, 1);
        SetBox(document, 1, B::kName, Gb("王 明"));
        SetBox(document, 1, B::kLoyalty, "9");
        const auto first = PatchOf(WriteOfficial(document, 1));
        QVERIFY(first);
        const Bytes once = Applied(before, first);
        const int r = RecordStart(1);
        QCOMPARE(ChangedOffsets(before, once), Union({Span(r, 6), {r + 16}}));
        document.Written(*first);
        QCOMPARE(document.file().bytes(), once);
        QCOMPARE(EditedNames(document), std::set<int>());

        const auto second = PatchOf(WriteOfficial(document, 1));
        QVERIFY(second);
        QCOMPARE(second->Offsets(), NumberBytes(1));
        QCOMPARE(Applied(once, second), once);

        SetBox(document, 1, B::kName, loaded);
        QCOMPARE(EditedNames(document), std::set<int>({r}));
        const Bytes back = Applied(once, PatchOf(WriteOfficial(document, 1)));
        QCOMPARE(ChangedOffsets(before, back), std::set<int>({r + 16}));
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
        SaveDocument document = Load(before);
        QCOMPARE(ShownText(document, 2, B(box)), shown);
        QCOMPARE(Written(before, document, 2), before);

        Enter(document, 2, B(box), entered);
        const Bytes after = Written(before, document, 2);
        QVERIFY(!after.empty());
        std::set<int> expected;
        for (std::size_t k = 0; k < changed.size(); k += 2) {
            expected.merge(Span(RecordStart(2) + changed[k], changed[k + 1]));
        }
        QCOMPARE(ChangedOffsets(before, after), expected);
        QCOMPARE(ShownText(Load(after), 2, B(box)), reshown);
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
