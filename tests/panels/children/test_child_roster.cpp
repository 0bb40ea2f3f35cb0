// The children's rules on built saves: reading, what the frame shows, the change rule of each box
// with its refills, and the write-back of one child, compared byte by byte with the whole file,
// with a round trip over every row of the field table.
#include <QTest>

#include "core/save_layout.h"
#include "panels/children/child_roster.h"
#include "tests/panels/children/stored_names.h"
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

// A built save and the document its load gives; edits go into the document, `bytes` stay as built.
struct Loaded {
    std::vector<std::uint8_t> bytes;
    int childBase = 0;
    SaveDocument document;

    explicit Loaded(const SaveContents& contents, std::vector<std::uint8_t> built = {})
        : bytes(built.empty() ? BuildSave(contents) : std::move(built)),
          childBase(BuiltChildBase(contents)),
          document(SaveFile(bytes), 0) {
        if (document.childrenRead() != int(contents.children.size())) qFatal("not placed");
    }
    // The file offset of byte `field` of child `c`'s record.
    int At(int c, int field) const { return childBase + kChildRecordSize * c + field; }
    // The stored number of box `box` of child `c` as the document holds it.
    int Number(int c, ChildBox box) const {
        return ReadNumber(document.Child(c), ChildFieldOf(box).offset, ChildFieldOf(box).kind)
            .value();
    }
};

// What the frame's boxes show for child `c`, by ChildBox.
ChildBoxTexts Shown(const SaveDocument& document, int c) {
    ChildBoxTexts texts;
    for (int box = 0; box < kChildBoxCount; ++box) {
        texts[std::size_t(box)] = ChildBoxText(document, c, ChildBox(box));
    }
    return texts;
}

// What "修改" answers for child `c` while its age box shows `ageBoxText` and the other boxes what
// the document holds.
WriteAnswer Write(const SaveDocument& document, int c, std::string_view ageBoxText) {
    ChildBoxTexts texts = Shown(document, c);
    texts[std::size_t(B::kAge)] = ageBoxText;
    return WriteChild(document, c, texts);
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

QString BoxText(const SaveDocument& document, int c, ChildBox box) {
    return Text(ChildBoxText(document, c, box));
}

// Types `text` into box `box` of the selected child the way the window does: a refill answer is set
// into the box, which runs the rule again.
void Type(SaveDocument& document, int selected, ChildBox box, const QString& text) {
    const EditAnswer answer = EditChildField(document, selected, box, Gb(text.toStdString()));
    if (answer.boxText) EditChildField(document, selected, box, *answer.boxText);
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
        const Loaded loaded(ChildrenSave());
        QCOMPARE(loaded.document.childrenRead(), 3);
        QCOMPARE(kChildRoster.count(loaded.document), 3);
        QCOMPARE(kChildRoster.section, LoadStage::kChildren);
        const int p = loaded.childBase;
        QCOMPARE(At(loaded.bytes, p, 4), QByteArray("\xA9\xD3\xB0\xAE"));  // 承 乾
        QCOMPARE(At(loaded.bytes, p + 9, 6),
                 QByteArray("\xA4\xFD\x20\x20\xA9\xFA"));  // 王, blank, 明

        QCOMPARE(loaded.Number(0, B::kAge), 5);
        QCOMPARE(loaded.Number(0, B::kSex), 0);
        const ChildBoxTexts son = Shown(loaded.document, 0);
        QCOMPARE(Text(son[0]), QString("5"));
        QCOMPARE(Text(son[1]), QString("男"));
        QCOMPARE(Text(son[2]), QString("王 明"));
        QCOMPARE(Text(son[3]), QString("承乾"));
        QCOMPARE(Text(ChildListLine(loaded.document, 0)), QString("承乾"));

        const ChildBoxTexts daughter = Shown(loaded.document, 1);
        QCOMPARE(Text(daughter[1]), QString("女"));
        QCOMPARE(Text(daughter[2]), QString("长孙氏"));
        QCOMPARE(Text(daughter[3]), QString("高阳"));
        QCOMPARE(Text(ChildListLine(loaded.document, 1)), QString("高阳"));
    }

    void anyNonZeroSexShowsFemale() {
        for (int sex : {1, 2, 255}) {
            SaveContents contents = ChildrenSave();
            contents.children[1].sex = sex;
            QCOMPARE(BoxText(Loaded(contents).document, 1, B::kSex), QString("女"));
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
        QTest::newRow("sex other text")   << sex    << "x"     << "-"    << 5  << 0 << "王 明" << "承乾";
        QTest::newRow("sex 男 and blank") << sex    << "男 "   << "-"    << 5  << 0 << "王 明" << "承乾";
        QTest::newRow("sex 男孩")         << sex    << "男孩"  << "-"    << 5  << 0 << "王 明" << "承乾";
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
        Loaded loaded(ChildrenSave());
        const ChildBoxTexts other = Shown(loaded.document, 1);
        const EditAnswer answer =
            EditChildField(loaded.document, 0, ChildBox(box), Gb(text.toStdString()));
        QCOMPARE(answer.boxText ? Text(*answer.boxText) : QString("-"), refill);
        // The name box renames the list line, but for the refill, which is the name it showed.
        QCOMPARE(answer.listLineChanged, ChildBox(box) == B::kName && !answer.boxText);
        QCOMPARE(loaded.Number(0, B::kAge), age);
        QCOMPARE(loaded.Number(0, B::kSex), sex);
        QCOMPARE(BoxText(loaded.document, 0, B::kMother), mother);
        QCOMPARE(BoxText(loaded.document, 0, B::kName), name);
        QCOMPARE(Text(ChildListLine(loaded.document, 0)), name);
        // A number goes into the document's bytes at once, a name is held as typed: the bytes
        // change only at the age or the sex of the selected child.
        std::set<int> numbers;
        if (age != 5) numbers.insert(loaded.At(0, 7));
        if (sex != 0) numbers.insert(loaded.At(0, 8));
        QCOMPARE(Listed(ChangedOffsets(loaded.bytes, loaded.document.file().bytes())),
                 Listed(numbers));
        QCOMPARE(Shown(loaded.document, 1), other);  // only child 0 changes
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
        Loaded loaded(contents);
        Type(loaded.document, 1, B::kSex, text);
        QCOMPARE(loaded.Number(1, B::kSex), sex);
        const auto after = Applied(loaded.bytes, Write(loaded.document, 1, "9"));
        QCOMPARE(int(after[std::size_t(loaded.At(1, 8))]), sex);
    }

    // The sex box stores only "男" or "女": any other text stores nothing while typed and "修改"
    // refuses it, naming the sex box; an emptied box shows the held sex again, which "修改" writes.
    void sexBoxTakesOnlyMaleOrFemale_data() {
        QTest::addColumn<int>("child");  // 0: the son 承乾 (0), 1: a daughter (stored 2)
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("stored");       // the byte in the file after "修改"
        QTest::addColumn<QString>("message");  // "" when written
        const QString refused = "性别：只能是“男”或“女”";
        // clang-format off
        QTest::newRow("son 男孩")      << 0 << "男孩" << 0 << refused;
        QTest::newRow("son 女士")      << 0 << "女士" << 0 << refused;
        QTest::newRow("son emptied")   << 0 << ""     << 0 << "";
        QTest::newRow("son 男")        << 0 << "男"   << 0 << "";
        QTest::newRow("son 女")        << 0 << "女"   << 1 << "";
        QTest::newRow("son blank 男")  << 0 << " 男"  << 0 << refused;
        QTest::newRow("daughter 男孩") << 1 << "男孩" << 2 << refused;
        QTest::newRow("daughter 女士") << 1 << "女士" << 2 << refused;
        QTest::newRow("daughter emptied") << 1 << "" << 2 << "";
        QTest::newRow("daughter 女")   << 1 << "女"   << 2 << "";
        QTest::newRow("daughter 男")   << 1 << "男"   << 0 << "";
        // clang-format on
    }
    void sexBoxTakesOnlyMaleOrFemale() {
        QFETCH(int, child);
        QFETCH(QString, text);
        QFETCH(int, stored);
        QFETCH(QString, message);
        SaveContents contents = ChildrenSave();
        contents.children[1].sex = 2;
        Loaded loaded(contents);
        const int before = loaded.Number(child, B::kSex);
        // The box shows the refill of an emptied box, else the text typed.
        const EditAnswer answer =
            EditChildField(loaded.document, child, B::kSex, Gb(text.toStdString()));
        const std::string shown = answer.boxText ? *answer.boxText : Gb(text.toStdString());
        if (answer.boxText) EditChildField(loaded.document, child, B::kSex, *answer.boxText);
        QCOMPARE(Text(shown), text.isEmpty() ? BoxText(loaded.document, child, B::kSex) : text);
        if (!message.isEmpty()) QCOMPARE(loaded.Number(child, B::kSex), before);

        ChildBoxTexts texts = Shown(loaded.document, child);
        texts[std::size_t(B::kSex)] = shown;
        const WriteAnswer write = WriteChild(loaded.document, child, texts);
        if (const auto* refusal = std::get_if<Refusal>(&write)) {
            QCOMPARE(QString::fromStdString(refusal->message), message);
            QCOMPARE(refusal->field, int(B::kSex));
            return;
        }
        QCOMPARE(QString(), message);
        const auto after = Applied(loaded.bytes, write);
        QCOMPARE(int(after[std::size_t(loaded.At(child, 8))]), stored);
        const std::set<int> changed = ChangedOffsets(loaded.bytes, after);
        QCOMPARE(Listed(changed),
                 Listed(before == stored ? std::set<int>{} : std::set<int>{loaded.At(child, 8)}));
    }

    void emptiedSexBoxOfADaughterGetsFemaleBack() {
        Loaded loaded(ChildrenSave());
        const EditAnswer answer = EditChildField(loaded.document, 1, B::kSex, "");
        QVERIFY(answer.boxText);
        QCOMPARE(Text(*answer.boxText), QString("女"));
        QCOMPARE(loaded.Number(1, B::kSex), 1);
    }

    void deletingTheLastCharacterOfTheNameBringsItBack() {
        Loaded loaded(ChildrenSave());
        Type(loaded.document, 0, B::kName, "承");
        const EditAnswer answer = EditChildField(loaded.document, 0, B::kName, "");
        QVERIFY(answer.boxText);
        QCOMPARE(Text(*answer.boxText), QString("承"));
        QVERIFY(!answer.listLineChanged);
        QCOMPARE(BoxText(loaded.document, 0, B::kName), QString("承"));
    }

    void withNothingSelectedOnlyTheAgeBoxIsRefilled() {
        Loaded loaded(ChildrenSave());
        SaveDocument& document = loaded.document;
        for (int box = 0; box < kChildBoxCount; ++box) {
            const EditAnswer answer = EditChildField(document, -1, ChildBox(box), "");
            QCOMPARE(answer.boxText.has_value(), ChildBox(box) == B::kAge);
            QVERIFY(!answer.listLineChanged);
            QVERIFY(!EditChildField(document, -1, ChildBox(box), "7").boxText);
        }
        QVERIFY(EditChildField(document, 3, B::kAge, "").boxText);  // past the end: no child
        QVERIFY(!EditChildField(document, 3, B::kName, "x").listLineChanged);
        QVERIFY(!EditChildField(document, 3, B::kAge, "9").listLineChanged);
        QVERIFY(document.file().bytes() == loaded.bytes);
        for (int c = 0; c < 3; ++c) {
            for (const ChildField& field : kChildFields) {
                QVERIFY(!document.EditedName(loaded.At(c, field.offset)));
            }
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
        QTest::addColumn<QList<int>>("written");                // record offsets the patch names
        const QByteArray chengqian("\xA9\xD3\xB0\xAE");         // 承 乾
        const QByteArray wangMing("\xA4\xFD\x20\x20\xA9\xFA");  // 王, blank, 明
        const QByteArray changsun("\xAA\xF8\xAE\x5D\xA4\xF3");  // 長 孫 氏
        const QList<int> all{0, 1, 2, 3, 7, 8, 9, 10, 11, 12, 13, 14};
        const QList<int> numbers{7, 8};
        const QList<int> mother{7, 8, 9, 10, 11, 12, 13, 14};
        // clang-format off
        QTest::newRow("untouched")          << 0 << "5"  << "男" << "王 明"  << "承乾" << chengqian << wangMing << QList<int>{} << 5 << numbers;
        QTest::newRow("everything")         << 0 << "12" << "女" << "长孙氏" << "李治"
                                            << QByteArray("\xA7\xF5\xAA\x76") << changsun << all << 12 << all;  // 李 治
        QTest::newRow("half to even")       << 0 << "12.5" << "男" << "王 明" << "承乾" << chengqian << wangMing << QList<int>{7} << 12 << numbers;
        QTest::newRow("blank slot kept")    << 0 << "5"  << "男" << "杨 妃"  << "承乾" << chengqian
                                            << QByteArray("\xB7\xA8\x20\x20\xA6\x6D") << QList<int>{9, 10, 13, 14} << 5 << mother;  // 楊, blank, 妃
        QTest::newRow("ideographic space")  << 1 << "9"  << "女" << "王　明" << "高阳" << QByteArray("\xB0\xAA\xB6\xA7")
                                            << wangMing << QList<int>{9, 10, 11, 12, 13, 14} << 9 << mother;
        QTest::newRow("two blanks mother")  << 1 << "9"  << "女" << "王 明"  << "高阳" << QByteArray("\xB0\xAA\xB6\xA7")
                                            << wangMing << QList<int>{9, 10, 11, 12, 13, 14} << 9 << mother;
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
        QFETCH(QList<int>, written);
        Loaded loaded(ChildrenSave());
        SaveDocument& document = loaded.document;
        Type(document, child, B::kAge, age);
        Type(document, child, B::kSex, sex);
        Type(document, child, B::kMother, mother);
        Type(document, child, B::kName, name);

        const WriteAnswer write = Write(document, child, Gb(age.toStdString()));
        const int p = loaded.At(child, 0);
        const auto after = Applied(loaded.bytes, write);
        QCOMPARE(At(after, p, 4), nameBytes);
        QCOMPARE(At(after, p + 9, 6), motherBytes);
        QCOMPARE(int(after[std::size_t(p + 7)]), storedAge);
        QCOMPARE(int(after[std::size_t(p + 8)]), sex == "男" ? 0 : 1);
        std::set<int> expected;
        for (int offset : changed) expected.insert(p + offset);
        QCOMPARE(Listed(ChangedOffsets(loaded.bytes, after)), Listed(expected));
        // The numbers are always written; a name only when it was edited.
        std::set<int> named;
        for (int offset : written) named.insert(p + offset);
        QCOMPARE(Listed(PatchOf(write).Offsets()), Listed(named));
    }

    void untouchedNamesKeepBytesWithoutAGbForm() {
        // 冇 (C9 4E) has no GB2312 form: it reads as two blanks, so neither name would pass the
        // length checks, and neither may change in the file while untouched.
        SaveContents contents = ChildrenSave();
        std::vector<std::uint8_t> bytes = BuildSave(contents);
        const int p = BuiltChildBase(contents);
        const std::string name = "\xC9\x4E\xB0\xAE";            // 冇 乾
        const std::string mother = "\xA4\xFD\xC9\x4E\xA9\xFA";  // 王 冇 明
        std::copy(name.begin(), name.end(), bytes.begin() + p);
        std::copy(mother.begin(), mother.end(), bytes.begin() + p + 9);
        Loaded loaded(contents, bytes);
        Type(loaded.document, 0, B::kAge, "6");
        const WriteAnswer write = Write(loaded.document, 0, "6");
        QCOMPARE(ChangedOffsets(loaded.bytes, Applied(loaded.bytes, write)),
                 (std::set<int>{p + 7}));
    }

    // A name typed over and then typed back to the text its stored bytes read as is no edit: the
    // write leaves its bytes, though encoding that text would give other bytes.
    void nameTypedBackToTheStoredTextKeepsItsBytes_data() { AddStoredNameRows(); }
    void nameTypedBackToTheStoredTextKeepsItsBytes() {
        QFETCH(int, box);
        QFETCH(QByteArray, stored);
        QFETCH(QString, shown);
        QFETCH(QString, other);
        const SaveContents contents = ChildrenSave();
        const int at = StoredNameAt(contents, ChildBox(box));
        Loaded loaded(contents, BuildWithStoredName(contents, ChildBox(box), stored));
        QCOMPARE(BoxText(loaded.document, 0, ChildBox(box)), shown);
        QVERIFY(Big5(shown.toStdString()) != stored.toStdString());  // re-encoding would show

        Type(loaded.document, 0, ChildBox(box), other);
        QVERIFY(loaded.document.EditedName(at));
        Type(loaded.document, 0, ChildBox(box), shown);
        QVERIFY(!loaded.document.EditedName(at));
        Type(loaded.document, 0, B::kAge, "6");
        const auto after = Applied(loaded.bytes, Write(loaded.document, 0, "6"));
        QCOMPARE(Listed(ChangedOffsets(loaded.bytes, after)), Listed({loaded.At(0, 7)}));
    }

    // The write answers the names first, the mother's before the child's, then the age and the
    // sex; a name not edited is left out.
    void writesMotherThenNameThenAgeThenSex_data() {
        QTest::addColumn<QString>("mother");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QList<int>>("order");  // record offsets of the writes
        QTest::newRow("both names") << "长孙氏"
                                    << "李治" << QList<int>{9, 0, 7, 8};
        QTest::newRow("mother only") << "长孙氏"
                                     << "承乾" << QList<int>{9, 7, 8};
        QTest::newRow("name only") << "王 明"
                                   << "李治" << QList<int>{0, 7, 8};
        QTest::newRow("no name") << "王 明"
                                 << "承乾" << QList<int>{7, 8};
    }
    void writesMotherThenNameThenAgeThenSex() {
        QFETCH(QString, mother);
        QFETCH(QString, name);
        QFETCH(QList<int>, order);
        Loaded loaded(ChildrenSave());
        Type(loaded.document, 0, B::kMother, mother);
        Type(loaded.document, 0, B::kName, name);
        const SavePatch patch = PatchOf(Write(loaded.document, 0, "5"));
        QList<int> written;
        for (const auto& [offset, bytes] : patch.writes()) written << offset - loaded.childBase;
        QCOMPARE(written, order);
    }

    void blankMiddleMotherIsWrittenInPieces() {
        Loaded loaded(ChildrenSave());
        Type(loaded.document, 1, B::kMother, "王 明");
        const SavePatch patch = PatchOf(Write(loaded.document, 1, "9"));
        const int q = loaded.At(1, 9);
        QCOMPARE(patch.writes().size(), std::size_t(5));  // three pieces, age, sex
        QCOMPARE(patch.writes()[0], std::make_pair(q, std::string("\xA4\xFD")));
        QCOMPARE(patch.writes()[1], std::make_pair(q + 2, std::string("  ")));
        QCOMPARE(patch.writes()[2], std::make_pair(q + 4, std::string("\xA9\xFA")));
    }

    // Edits of two children live side by side in the document; the write of one writes its own.
    void editsOfAnotherChildStayOutOfTheWrite() {
        Loaded loaded(ChildrenSave());
        SaveDocument& document = loaded.document;
        Type(document, 0, B::kAge, "12");
        Type(document, 0, B::kName, "李治");
        Type(document, 1, B::kAge, "30");
        Type(document, 1, B::kName, "太平");
        Type(document, 1, B::kMother, "杨妃");
        QCOMPARE(Shown(document, 0), (ChildBoxTexts{Gb("12"), Gb("男"), Gb("王 明"), Gb("李治")}));
        const auto after = Applied(loaded.bytes, Write(document, 0, "12"));
        QCOMPARE(Listed(ChangedOffsets(loaded.bytes, after)),
                 Listed(Union({Span(loaded.At(0, 0), 4), {loaded.At(0, 7)}})));
        QCOMPARE(Shown(document, 1), (ChildBoxTexts{Gb("30"), Gb("女"), Gb("杨妃"), Gb("太平")}));
    }

    // Once the document took a written patch, its names are stored: a second write with no edit
    // writes the same bytes and no name, and the name typed back to its text before the write is
    // an edit again.
    void aWrittenPatchIsStored() {
        Loaded loaded(ChildrenSave());
        SaveDocument& document = loaded.document;
        Type(document, 0, B::kName, "李治");
        Type(document, 0, B::kMother, "长孙氏");
        const WriteAnswer first = Write(document, 0, "5");
        const auto written = Applied(loaded.bytes, first);
        document.Written(PatchOf(first));
        QCOMPARE(BoxText(document, 0, B::kName), QString("李治"));

        const WriteAnswer again = Write(document, 0, "5");
        QCOMPARE(Listed(PatchOf(again).Offsets()), Listed({loaded.At(0, 7), loaded.At(0, 8)}));
        QVERIFY(Applied(written, again) == written);

        Type(document, 0, B::kName, "承乾");
        QVERIFY(document.EditedName(loaded.At(0, 0)));
        const auto back = Applied(written, Write(document, 0, "5"));
        QCOMPARE(Listed(ChangedOffsets(written, back)), Listed(Span(loaded.At(0, 0), 4)));
        QCOMPARE(At(back, loaded.At(0, 0), 4), QByteArray("\xA9\xD3\xB0\xAE"));  // 承 乾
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
        Loaded loaded(ChildrenSave());
        Type(loaded.document, 0, B::kAge, age);
        Type(loaded.document, 0, B::kMother, mother);
        Type(loaded.document, 0, B::kName, name);
        const WriteAnswer write = Write(loaded.document, 0, Gb(age.toStdString()));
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
        Loaded loaded(ChildrenSave());
        ChildBoxTexts texts = Shown(loaded.document, c);
        QCOMPARE(Text(texts[std::size_t(box)]), shown);
        const WriteAnswer unchanged = WriteChild(loaded.document, c, texts);
        QVERIFY(Applied(loaded.bytes, unchanged) == loaded.bytes);

        Type(loaded.document, c, ChildBox(box), typed);
        texts[std::size_t(box)] = Gb(typed.toStdString());
        const auto after = Applied(loaded.bytes, WriteChild(loaded.document, c, texts));
        QCOMPARE(Listed(ChangedOffsets(loaded.bytes, after)),
                 Listed(Span(loaded.At(c, first), count)));
        const SaveDocument reread{SaveFile(after), 0};
        QCOMPARE(BoxText(reread, c, ChildBox(box)), typed);
    }

    // The round trip names every row of the field table once.
    void theRoundTripCoversEveryField() { CheckRoundTripCovers(kRoundTrips, kChildFields); }
};

QTEST_APPLESS_MAIN(ChildRosterTest)
#include "test_child_roster.moc"
