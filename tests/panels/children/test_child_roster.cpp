// The children's rules on built saves: reading, what the frame shows, the change rule of each box
// with its refills, and the write-back of one child, compared byte by byte with the whole file,
// with a round trip over every row of the field table.
#include <QTest>

#include "core/save_layout.h"
#include "panels/children/child_roster.h"
#include "tests/support/byte_diff.h"
#include "tests/support/round_trip_rows.h"
#include "tests/support/save_builder.h"
#include "tests/support/test_text.h"

using namespace velmora;
using namespace velmora::testing;

namespace {

// Child 0 is 承乾, five years old, a son of 王明 (stored with the blank slot); child 1 a daughter.
SaveContents ChildrenSave() {
    SaveContents contents = DefaultSave(3, 3);
    contents.children[0] = ChildData{"承乾", 5, 0, "王明"};
    contents.children[1] = ChildData{"高阳", 9, 1, "长孙氏"};
    return contents;
}

using B = ChildBox;

struct Loaded {
    std::vector<std::uint8_t> bytes;
    int childBase = 0;
    SaveLayout layout;
    ChildTable table;
};

Loaded Load(const SaveContents& contents) {
    Loaded loaded{BuildSave(contents), BuiltChildBase(contents), {}, {}};
    const SaveDocument document(SaveFile(loaded.bytes), 0);
    loaded.layout = document.layout();
    loaded.table = ReadChildren(document);
    if (loaded.table.size() != contents.children.size()) qFatal("children not placed");
    return loaded;
}

// What "修改" answers for child `c` of `table` while its age box shows `ageBoxText`.
WriteAnswer Write(const ChildTable& table, int c, std::string_view ageBoxText,
                  const SaveLayout& layout) {
    ChildBoxTexts texts = ShowChild(table[std::size_t(c)]).boxTexts;
    texts[std::size_t(B::kAge)] = ageBoxText;
    return WriteChild(table[std::size_t(c)], c, texts, layout);
}

// The patch of `answer`; a refusal fails the test.
const SavePatch& PatchOf(const WriteAnswer& answer) {
    if (const auto* refusal = std::get_if<Refusal>(&answer)) {
        qFatal("refused: %s", refusal->message.c_str());
    }
    return std::get<SavePatch>(answer);
}

std::vector<std::uint8_t> Applied(const std::vector<std::uint8_t>& bytes,
                                  const WriteAnswer& answer) {
    const SavePatch& patch = PatchOf(answer);
    std::vector<std::uint8_t> after = bytes;
    if (!patch.FitsFileOf(after.size())) qFatal("patch outside the file");
    patch.ApplyTo(after);
    return after;
}

QByteArray At(const std::vector<std::uint8_t>& bytes, int offset, int count) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()) + offset, count);
}

QString Text(const std::string& gb) {
    return QString::fromStdString(Utf8(gb));
}

// Types `text` into box `box` of the selected child the way the window does: a refill answer is set
// into the box, which runs the rule again.
void Type(ChildTable& table, int selected, ChildBox box, const QString& text) {
    const EditAnswer answer = EditChildField(table, selected, box, Gb(text.toStdString()));
    if (answer.boxText) EditChildField(table, selected, box, *answer.boxText);
}

// Every field of child 2 of ChildrenSave() (李治, seven, a daughter of 韦珪), whose fields hold
// distinct values: the text a load shows, a new text, and the bytes of the record writing it
// changes (first, count).

// clang-format off
constexpr RoundTrip<ChildBox> kRoundTrips[] = {
    {"age",    B::kAge,    "7",     "200",    7, 1},
    {"sex",    B::kSex,    "女",    "男",     8, 1},
    {"mother", B::kMother, "韦 珪", "长孙氏", 9, 6},
    {"name",   B::kName,   "李治",  "承乾",   0, 4},
};
// clang-format on

}  // namespace

class ChildRosterTest : public QObject {
    Q_OBJECT

  private slots:
    void readsAndShowsChildren() {
        const Loaded loaded = Load(ChildrenSave());
        QCOMPARE(loaded.table.size(), std::size_t(3));
        const int p = loaded.childBase;
        QCOMPARE(At(loaded.bytes, p, 4), QByteArray("\xA9\xD3\xB0\xAE"));  // 承 乾
        QCOMPARE(At(loaded.bytes, p + 9, 6),
                 QByteArray("\xA4\xFD\x20\x20\xA9\xFA"));  // 王, blank, 明

        const ChildEntry& son = loaded.table[0];
        QCOMPARE(son.Number(B::kAge), 5);
        QCOMPARE(son.Number(B::kSex), 0);
        const ChildDisplay shown = ShowChild(son);
        QCOMPARE(Text(shown.caption), QString("承乾属性:"));
        QCOMPARE(Text(shown.boxTexts[0]), QString("5"));
        QCOMPARE(Text(shown.boxTexts[1]), QString("男"));
        QCOMPARE(Text(shown.boxTexts[2]), QString("王 明"));
        QCOMPARE(Text(shown.boxTexts[3]), QString("承乾"));

        const ChildEntry& daughter = loaded.table[1];
        QCOMPARE(Text(ShowChild(daughter).caption), QString("高阳属性:"));
        QCOMPARE(Text(ShowChild(daughter).boxTexts[1]), QString("女"));
        QCOMPARE(Text(ShowChild(daughter).boxTexts[2]), QString("长孙氏"));
        QCOMPARE(Text(ShowChild(daughter).boxTexts[3]), QString("高阳"));
    }

    void anyNonZeroSexShowsFemale() {
        ChildEntry entry;
        for (int sex : {1, 2, 255}) {
            entry.Number(B::kSex) = sex;
            QCOMPARE(Text(ShowChild(entry).boxTexts[1]), QString("女"));
        }
    }

    void changeRules_data() {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("refill");  // "-" for none
        QTest::addColumn<int>("age");
        QTest::addColumn<int>("sex");
        QTest::addColumn<QString>("mother");
        QTest::addColumn<QString>("name");
        const int age = int(B::kAge), sex = int(B::kSex);
        const int mother = int(B::kMother), name = int(B::kName);
        // Child 0, selected, holds 5, 男, 王 明, 承乾.
        // clang-format off
        QTest::newRow("age typed")        << age    << "12"    << "-"    << 12 << 0 << "王 明" << "承乾";
        QTest::newRow("age half to even") << age    << "12.5"  << "-"    << 12 << 0 << "王 明" << "承乾";
        QTest::newRow("age rounds up")    << age    << "13.5"  << "-"    << 14 << 0 << "王 明" << "承乾";
        QTest::newRow("age too big")      << age    << "300"   << "-"    << 5  << 0 << "王 明" << "承乾";
        QTest::newRow("age negative")     << age    << "-1"    << "-"    << 5  << 0 << "王 明" << "承乾";
        QTest::newRow("age not a number") << age    << "abc"   << "-"    << 5  << 0 << "王 明" << "承乾";
        QTest::newRow("age emptied")      << age    << ""      << "1"    << 1  << 0 << "王 明" << "承乾";
        QTest::newRow("sex 女")           << sex    << "女"    << "-"    << 5  << 1 << "王 明" << "承乾";
        QTest::newRow("sex other text")   << sex    << "x"     << "-"    << 5  << 1 << "王 明" << "承乾";
        QTest::newRow("sex 男 and blank") << sex    << "男 "   << "-"    << 5  << 1 << "王 明" << "承乾";
        QTest::newRow("sex emptied")      << sex    << ""      << "男"   << 5  << 0 << "王 明" << "承乾";
        QTest::newRow("mother typed")     << mother << "杨妃"  << "-"    << 5  << 0 << "杨妃"  << "承乾";
        QTest::newRow("mother emptied")   << mother << ""      << "-"    << 5  << 0 << ""      << "承乾";
        QTest::newRow("name typed")       << name   << "李"    << "-"    << 5  << 0 << "王 明" << "李";
        QTest::newRow("name emptied")     << name   << ""      << "承乾" << 5  << 0 << "王 明" << "承乾";
        // clang-format on
    }
    void changeRules() {
        QFETCH(int, box);
        QFETCH(QString, text);
        QFETCH(QString, refill);
        QFETCH(int, age);
        QFETCH(int, sex);
        QFETCH(QString, mother);
        QFETCH(QString, name);
        ChildTable table = Load(ChildrenSave()).table;
        const ChildTable before = table;
        const EditAnswer answer = EditChildField(table, 0, ChildBox(box), Gb(text.toStdString()));
        QCOMPARE(answer.boxText ? Text(*answer.boxText) : QString("-"), refill);
        QCOMPARE(answer.listLineChanged, ChildBox(box) == B::kName);
        QCOMPARE(table[0].Number(B::kAge), age);
        QCOMPARE(table[0].Number(B::kSex), sex);
        QCOMPARE(Text(table[0].Name(B::kMother)), mother);
        QCOMPARE(Text(table[0].Name(B::kName)), name);
        QCOMPARE(table[1].names, before[1].names);  // only the selected child changes
        QCOMPARE(table[1].numbers, before[1].numbers);
    }

    void daughtersStoredSexIsKeptUntilSheIsMadeASon_data() {
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("sex");
        // clang-format off
        QTest::newRow("5 shown as 女")  << 5   << "女" << 5;
        QTest::newRow("255, other text") << 255 << "x"  << 255;
        QTest::newRow("2 made a son")   << 2   << "男" << 0;
        QTest::newRow("son made 女")    << 0   << "女" << 1;
        // clang-format on
    }
    void daughtersStoredSexIsKeptUntilSheIsMadeASon() {
        QFETCH(int, stored);
        QFETCH(QString, text);
        QFETCH(int, sex);
        SaveContents contents = ChildrenSave();
        contents.children[1].sex = stored;
        Loaded loaded = Load(contents);
        Type(loaded.table, 1, B::kSex, text);
        QCOMPARE(loaded.table[1].Number(B::kSex), sex);
        const auto after = Applied(loaded.bytes, Write(loaded.table, 1, "9", loaded.layout));
        QCOMPARE(int(after[std::size_t(loaded.childBase + kChildRecordSize + 8)]), sex);
    }

    void emptiedSexBoxOfADaughterGetsFemaleBack() {
        ChildTable table = Load(ChildrenSave()).table;
        const EditAnswer answer = EditChildField(table, 1, B::kSex, "");
        QVERIFY(answer.boxText);
        QCOMPARE(Text(*answer.boxText), QString("女"));
        QCOMPARE(table[1].Number(B::kSex), 1);
    }

    void deletingTheLastCharacterOfTheNameBringsItBack() {
        ChildTable table = Load(ChildrenSave()).table;
        Type(table, 0, B::kName, "承");
        const EditAnswer answer = EditChildField(table, 0, B::kName, "");
        QVERIFY(answer.boxText);
        QCOMPARE(Text(*answer.boxText), QString("承"));
        QCOMPARE(Text(table[0].Name(B::kName)), QString("承"));
    }

    void withNothingSelectedOnlyTheAgeBoxIsRefilled() {
        ChildTable table = Load(ChildrenSave()).table;
        for (int box = 0; box < kChildBoxCount; ++box) {
            const EditAnswer answer = EditChildField(table, -1, ChildBox(box), "");
            QCOMPARE(answer.boxText.has_value(), ChildBox(box) == B::kAge);
            QVERIFY(!answer.listLineChanged);
            QVERIFY(!EditChildField(table, -1, ChildBox(box), "7").boxText);
        }
        QVERIFY(EditChildField(table, 3, B::kAge, "").boxText);  // past the end: no child
        QVERIFY(!EditChildField(table, 3, B::kName, "x").listLineChanged);
        const Loaded fresh = Load(ChildrenSave());
        for (std::size_t c = 0; c < table.size(); ++c) {
            QCOMPARE(table[c].numbers, fresh.table[c].numbers);
            QCOMPARE(table[c].names, fresh.table[c].names);
        }
    }

    void writesOnlyTheChangedBytesOfTheSelectedRecord_data() {
        QTest::addColumn<int>("child");
        QTest::addColumn<QString>("age");
        QTest::addColumn<QString>("sex");
        QTest::addColumn<QString>("mother");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("nameBytes");              // bytes 0-3 afterwards
        QTest::addColumn<QByteArray>("motherBytes");            // bytes 9-14 afterwards
        QTest::addColumn<QList<int>>("changed");                // record offsets that change
        QTest::addColumn<int>("storedAge");                     // byte 7 afterwards
        const QByteArray chengqian("\xA9\xD3\xB0\xAE");         // 承 乾
        const QByteArray wangMing("\xA4\xFD\x20\x20\xA9\xFA");  // 王, blank, 明
        const QByteArray changsun("\xAA\xF8\xAE\x5D\xA4\xF3");  // 長 孫 氏
        const QList<int> all{0, 1, 2, 3, 7, 8, 9, 10, 11, 12, 13, 14};
        // clang-format off
        QTest::newRow("untouched")          << 0 << "5"  << "男" << "王 明"  << "承乾" << chengqian << wangMing << QList<int>{} << 5;
        QTest::newRow("everything")         << 0 << "12" << "女" << "长孙氏" << "李治"
                                            << QByteArray("\xA7\xF5\xAA\x76") << changsun << all << 12;  // 李 治
        QTest::newRow("half to even")       << 0 << "12.5" << "男" << "王 明" << "承乾" << chengqian << wangMing << QList<int>{7} << 12;
        QTest::newRow("blank slot kept")    << 0 << "5"  << "男" << "杨 妃"  << "承乾" << chengqian
                                            << QByteArray("\xB7\xA8\x20\x20\xA6\x6D") << QList<int>{9, 10, 13, 14} << 5;  // 楊, blank, 妃
        QTest::newRow("ideographic space")  << 1 << "9"  << "女" << "王　明" << "高阳" << QByteArray("\xB0\xAA\xB6\xA7")
                                            << wangMing << QList<int>{9, 10, 11, 12, 13, 14} << 9;
        QTest::newRow("two blanks mother")  << 1 << "9"  << "女" << "王 明"  << "高阳" << QByteArray("\xB0\xAA\xB6\xA7")
                                            << wangMing << QList<int>{9, 10, 11, 12, 13, 14} << 9;
        // clang-format on
    }
    void writesOnlyTheChangedBytesOfTheSelectedRecord() {
        QFETCH(int, child);
        QFETCH(QString, age);
        QFETCH(QString, sex);
        QFETCH(QString, mother);
        QFETCH(QString, name);
        QFETCH(QByteArray, nameBytes);
        QFETCH(QByteArray, motherBytes);
        QFETCH(QList<int>, changed);
        QFETCH(int, storedAge);
        Loaded loaded = Load(ChildrenSave());
        Type(loaded.table, child, B::kAge, age);
        Type(loaded.table, child, B::kSex, sex);
        Type(loaded.table, child, B::kMother, mother);
        Type(loaded.table, child, B::kName, name);

        const WriteAnswer write = Write(loaded.table, child, Gb(age.toStdString()), loaded.layout);
        const int p = loaded.childBase + kChildRecordSize * child;
        const auto after = Applied(loaded.bytes, write);
        QCOMPARE(At(after, p, 4), nameBytes);
        QCOMPARE(At(after, p + 9, 6), motherBytes);
        QCOMPARE(int(after[std::size_t(p + 7)]), storedAge);
        QCOMPARE(int(after[std::size_t(p + 8)]), sex == "男" ? 0 : 1);
        std::set<int> expected;
        for (int offset : changed) expected.insert(p + offset);
        QCOMPARE(ChangedOffsets(loaded.bytes, after), expected);
        // Whatever the names, nothing outside the four fields is ever part of the write.
        QVERIFY(std::ranges::includes(Union({Span(p, 4), {p + 7, p + 8}, Span(p + 9, 6)}),
                                      PatchOf(write).Offsets()));
    }

    void untouchedNamesKeepBytesWithoutAGbForm() {
        // 冇 (C9 4E) has no GB2312 form: it reads as two blanks, so neither name would pass the
        // length checks, and neither may change in the file while untouched.
        Loaded loaded = Load(ChildrenSave());
        const int p = loaded.childBase;
        const std::string name = "\xC9\x4E\xB0\xAE";            // 冇 乾
        const std::string mother = "\xA4\xFD\xC9\x4E\xA9\xFA";  // 王 冇 明
        std::copy(name.begin(), name.end(), loaded.bytes.begin() + p);
        std::copy(mother.begin(), mother.end(), loaded.bytes.begin() + p + 9);
        const auto entry = ReadChild(SaveDocument(SaveFile(loaded.bytes), 0).Child(0));
        QVERIFY(entry);
        ChildTable table{*entry};
        Type(table, 0, B::kAge, "6");
        const WriteAnswer write = Write(table, 0, "6", loaded.layout);
        QCOMPARE(ChangedOffsets(loaded.bytes, Applied(loaded.bytes, write)),
                 (std::set<int>{p + 7}));
    }

    void writesMotherThenNameThenAgeThenSex() {
        Loaded loaded = Load(ChildrenSave());
        Type(loaded.table, 0, B::kMother, "长孙氏");
        const SavePatch patch = PatchOf(Write(loaded.table, 0, "5", loaded.layout));
        const int p = loaded.childBase;
        QList<int> order;
        for (const auto& [offset, bytes] : patch.writes()) order << offset - p;
        QCOMPARE(order, (QList<int>{9, 0, 7, 8}));
    }

    void blankMiddleMotherIsWrittenInPieces() {
        Loaded loaded = Load(ChildrenSave());
        Type(loaded.table, 1, B::kMother, "王 明");
        const SavePatch patch = PatchOf(Write(loaded.table, 1, "9", loaded.layout));
        const int q = loaded.childBase + kChildRecordSize + 9;
        QCOMPARE(patch.writes().size(), std::size_t(6));  // three pieces, name, age, sex
        QCOMPARE(patch.writes()[0], std::make_pair(q, std::string("\xA4\xFD")));
        QCOMPARE(patch.writes()[1], std::make_pair(q + 2, std::string("  ")));
        QCOMPARE(patch.writes()[2], std::make_pair(q + 4, std::string("\xA9\xFA")));
    }

    // The age box is checked first, then the child's name, then the mother's; the refusal names
    // the box it stopped at.
    void refusalsWriteNothing_data() {
        QTest::addColumn<QString>("age");
        QTest::addColumn<QString>("mother");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("badChar");
        const QString twoChars = "名字要两个字";
        const QString motherShort = "生母名字不能少于三个字,两个请在中间补空格";
        const QString tooLong = "姓名最多三个字";
        const QString ageRange = "年龄： 必须是 0 到 255 之间的整数";
        const QString unencodable = "名字中的“%1”无法存入存档";
        const int age = int(B::kAge), mother = int(B::kMother), name = int(B::kName);
        // clang-format off
        QTest::newRow("one-character name")   << "5"   << "王 明"    << "李"     << name   << twoChars    << "";
        QTest::newRow("three-character name") << "5"   << "王 明"    << "李世民" << name   << twoChars    << "";
        QTest::newRow("name of one blank")    << "5"   << "王 明"    << " "      << name   << twoChars    << "";
        QTest::newRow("mother of two")        << "5"   << "王明"     << "承乾"   << mother << motherShort << "";
        QTest::newRow("mother emptied")       << "5"   << ""         << "承乾"   << mother << motherShort << "";
        QTest::newRow("mother of four")       << "5"   << "欧阳修文" << "承乾"   << mother << tooLong     << "";
        QTest::newRow("long after the blank") << "5"   << "王 明明"  << "承乾"   << mother << tooLong     << "";
        QTest::newRow("name without big5")    << "5"   << "王 明"    << "硅王"   << name   << unencodable << "硅";
        QTest::newRow("mother without big5")  << "5"   << "硅王明"   << "承乾"   << mother << unencodable << "硅";
        QTest::newRow("name before mother")   << "5"   << "王明"     << "李"     << name   << twoChars    << "";
        QTest::newRow("age box 300")          << "300" << "王 明"    << "承乾"   << age    << ageRange    << "";
        QTest::newRow("age box -1")           << "-1"  << "王 明"    << "承乾"   << age    << ageRange    << "";
        QTest::newRow("age box text")         << "1e2" << "王 明"    << "承乾"   << age    << ageRange    << "";
        QTest::newRow("age before names")     << "256" << "王明"     << "李"     << age    << ageRange    << "";
        // clang-format on
    }
    void refusalsWriteNothing() {
        QFETCH(QString, age);
        QFETCH(QString, mother);
        QFETCH(QString, name);
        QFETCH(int, box);
        QFETCH(QString, message);
        QFETCH(QString, badChar);
        const Loaded loaded = Load(ChildrenSave());
        ChildTable table = loaded.table;
        Type(table, 0, B::kAge, age);
        Type(table, 0, B::kMother, mother);
        Type(table, 0, B::kName, name);
        const WriteAnswer write = Write(table, 0, Gb(age.toStdString()), loaded.layout);
        const auto* refusal = std::get_if<Refusal>(&write);
        QVERIFY(refusal);
        QCOMPARE(refusal->field, box);
        QCOMPARE(QString::fromStdString(refusal->message), message);
        QCOMPARE(Text(refusal->character), badChar);
    }

    // Every row of the field table on child 2 of ChildrenSave(): the load shows the field's value;
    // writing the boxes as shown gives the file back byte for byte; a new text in the box changes
    // exactly the field's bytes, and a reload shows it.
    void everyFieldRoundTrips_data() { AddRoundTripRows(kRoundTrips); }
    void everyFieldRoundTrips() {
        QFETCH(int, box);
        QFETCH(QString, shown);
        QFETCH(QString, typed);
        QFETCH(int, first);
        QFETCH(int, count);
        const int c = 2;
        Loaded loaded = Load(ChildrenSave());
        ChildBoxTexts texts = ShowChild(loaded.table[c]).boxTexts;
        QCOMPARE(Text(texts[std::size_t(box)]), shown);
        const WriteAnswer unchanged = WriteChild(loaded.table[c], c, texts, loaded.layout);
        QVERIFY(Applied(loaded.bytes, unchanged) == loaded.bytes);

        Type(loaded.table, c, ChildBox(box), typed);
        texts[std::size_t(box)] = Gb(typed.toStdString());
        const auto after =
            Applied(loaded.bytes, WriteChild(loaded.table[c], c, texts, loaded.layout));
        QCOMPARE(Listed(ChangedOffsets(loaded.bytes, after)),
                 Listed(Span(loaded.childBase + kChildRecordSize * c + first, count)));
        const ChildTable reread = ReadChildren(SaveDocument(SaveFile(after), 0));
        QCOMPARE(Text(ShowChild(reread[c]).boxTexts[std::size_t(box)]), typed);
    }

    // The round trip names every row of the field table once.
    void theRoundTripCoversEveryField() { CheckRoundTripCovers(kRoundTrips, kChildFields); }
};

QTEST_APPLESS_MAIN(ChildRosterTest)
#include "test_child_roster.moc"
