// The region record on built saves: where each region lies, which bytes a write touches, and the
// panel's rules for its texts ("最佳值", the checked conversion, the wealth level).
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <set>
#include <variant>

#include "core/number_text.h"
#include "core/save_document.h"
#include "core/save_session.h"
#include "panels/regions/region_record.h"
#include "tests/support/byte_diff.h"
#include "tests/support/round_trip_rows.h"
#include "tests/support/save_builder.h"

using namespace velmora;
using namespace velmora::testing;

namespace {

// The 64 offsets a region's write may touch: bytes 0-19 and 94-137 of its record.
std::set<int> RegionFieldBytes(int record) {
    return Union({Span(record, 20), Span(record + 94, 44)});
}

std::size_t At(RegionBox box) {
    return static_cast<std::size_t>(box);
}

// The values the builder stored for `data`, in record order.
RegionValues ValuesOf(const RegionData& data) {
    RegionValues values{};
    std::size_t k = 0;
    for (std::int32_t people : data.population) values[k++] = people;
    values[k++] = data.wealthLevel;
    for (int value : data.values) values[k++] = value;
    return values;
}

// The boxes as a read fills them.
RegionInput ShownInput(const RegionValues& values) {
    return {RegionTextsOf(values), WealthEntryOf(values[At(RegionBox::kWealth)])};
}

// Texts in record order: five populations, then the 21 values after the wealth level.
RegionTexts TextsOf(const QStringList& population, const QStringList& values) {
    RegionTexts texts;
    for (int k = 0; k < population.size(); ++k) {
        texts[static_cast<std::size_t>(k)] = population[k].toStdString();
    }
    for (int k = 0; k < values.size(); ++k) {
        texts[At(RegionBox::kTemples) + static_cast<std::size_t>(k)] = values[k].toStdString();
    }
    return texts;
}

// The file after `input` was written to region `index` of the save `bytes`; nullopt when the
// write was refused.
std::optional<std::vector<std::uint8_t>> Written(std::vector<std::uint8_t> bytes, int index,
                                                 const RegionInput& input) {
    const WriteAnswer answer = WriteRegion(SaveDocument(SaveFile(bytes), index), index, input);
    const auto* patch = std::get_if<SavePatch>(&answer);
    if (!patch) return std::nullopt;
    patch->ApplyTo(bytes);
    return bytes;
}

// A save without officials or children (regionBase 1580) whose region 0 holds the wealth level
// `wealthLevel`.
std::vector<std::uint8_t> EmptyCourt(int wealthLevel = 2) {
    SaveContents contents = DefaultSave(0, 0);
    contents.regions[0].wealthLevel = wealthLevel;
    return BuildSave(contents);
}

// The values region 0 of EmptyCourt(wealthLevel) holds after `input` was written; nullopt when
// the write was refused.
std::optional<RegionValues> Stored(const RegionInput& input, int wealthLevel = 2) {
    const auto after = Written(EmptyCourt(wealthLevel), 0, input);
    if (!after) return std::nullopt;
    return ReadRegion(RegionView(SaveFile(*after), 1580, 0));
}

// A save whose region 3 (江南) holds a distinct value in every field.
SaveContents DistinctRegionSave() {
    SaveContents contents = DefaultSave(3, 2);
    contents.regions[3] = DistinctRegion();
    return contents;
}

using B = RegionBox;
// One row per field of region 3 of DistinctRegionSave(): what a read shows (the wealth level as its
// WealthLevel entry), a new text or entry whose every byte differs where the field's bytes change,
// and the bytes writing it changes (first byte in the record, count).
// clang-format off
constexpr RoundTrip<RegionBox> kRoundTrips[] = {
    {"farmers",         B::kFarmers,        "150001", "16993010", 0,   4},
    {"herders",         B::kHerders,        "42002",  "16885011", 4,   4},
    {"merchants",       B::kMerchants,      "13003",  "16856012", 8,   4},
    {"workers",         B::kWorkers,        "7504",   "16850513", 12,  4},
    {"soldiers",        B::kSoldiers,       "3505",   "16846514", 16,  4},
    {"wealth level",    B::kWealth,         "富裕",   "尚可",     94,  1},
    {"temples",         B::kTemples,        "6",      "263",      96,  2},
    {"yamen",           B::kYamen,          "5",      "262",      98,  2},
    {"drill grounds",   B::kDrillGrounds,   "4",      "261",      100, 2},
    {"markets",         B::kMarkets,        "7",      "264",      102, 2},
    {"granaries",       B::kGranaries,      "9",      "266",      104, 2},
    {"city walls",      B::kCityWalls,      "8",      "265",      106, 2},
    {"palace",          B::kPalace,         "2",      "259",      108, 2},
    {"stability",       B::kStability,      "63",     "320",      110, 2},
    {"public order",    B::kPublicOrder,    "58",     "315",      112, 2},
    {"fitness",         B::kFitness,        "53",     "310",      114, 2},
    {"trade",           B::kTrade,          "48",     "305",      116, 2},
    {"grain stores",    B::kGrainStores,    "43",     "300",      118, 2},
    {"defence",         B::kDefence,        "38",     "295",      120, 2},
    {"loyalty",         B::kLoyalty,        "73",     "330",      122, 2},
    {"swords",          B::kSwords,         "203",    "460",      124, 2},
    {"spears",          B::kSpears,         "183",    "440",      126, 2},
    {"war horses",      B::kWarHorses,      "93",     "350",      128, 2},
    {"helmets",         B::kHelmets,        "153",    "410",      130, 2},
    {"leather armour",  B::kLeatherArmour,  "123",    "380",      132, 2},
    {"leather shields", B::kLeatherShields, "113",    "370",      134, 2},
    {"training",        B::kTraining,       "68",     "325",      136, 2},
};
// clang-format on

// What box `box` shows for `values`: the number, or the wealth level's entry ("" for none).
QString ShownText(const RegionValues& values, RegionBox box) {
    if (box != RegionBox::kWealth) return QString::fromStdString(RegionTextsOf(values)[At(box)]);
    const int entry = WealthEntryOf(values[At(box)]);
    if (entry < 0) return {};
    const std::string_view text = WealthLevel[std::size_t(entry)];
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

}  // namespace

class RegionRecordTest : public QObject {
    Q_OBJECT

  private slots:
    void readsEachRegionAtItsOffset_data() {
        QTest::addColumn<int>("officials");
        QTest::addColumn<int>("children");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("regionBase");
        // clang-format off
        QTest::newRow("empty court, first")   << 0   << 0  << 0  << 1580;
        QTest::newRow("empty court, 江南")    << 0   << 0  << 3  << 1580;
        QTest::newRow("default, 江南")        << 3   << 2  << 3  << 1580 + 141 + 42;
        QTest::newRow("default, 罗马")        << 3   << 2  << 29 << 1580 + 141 + 42;
        QTest::newRow("large court, 罗马")    << 100 << 10 << 29 << 6490;
        // clang-format on
    }
    void readsEachRegionAtItsOffset() {
        QFETCH(int, officials);
        QFETCH(int, children);
        QFETCH(int, index);
        QFETCH(int, regionBase);
        const SaveContents contents = DefaultSave(officials, children);
        QCOMPARE(BuiltRegionBase(contents), regionBase);
        const SaveFile file(BuildSave(contents));
        const auto record = ReadRegion(RegionView(file, regionBase, index));
        QVERIFY(record);
        QCOMPARE(*record, ValuesOf(contents.regions[static_cast<std::size_t>(index)]));
    }

    // 江南 (index 3) starts 1110 bytes after regionBase: its farmers are the i32 found there.
    void jiangnanStartsAt1110() {
        SaveContents contents = DefaultSave();
        contents.regions[3].population[0] = 0x01020304;
        const int regionBase = BuiltRegionBase(contents);
        const std::vector<std::uint8_t> bytes = BuildSave(contents);
        QCOMPARE(bytes[static_cast<std::size_t>(regionBase + 1110)], std::uint8_t{0x04});
        QCOMPARE((*ReadRegion(RegionView(SaveFile(bytes), regionBase, 3)))[At(B::kFarmers)],
                 0x01020304);
    }

    // The last region's last field ends at its byte 137: a file cut right after it still reads,
    // one byte shorter does not; its write touches exactly the 64 field bytes.
    void lastRegionEndsAtByte137() {
        const SaveContents contents = DefaultSave();
        const int regionBase = BuiltRegionBase(contents);
        const int record = regionBase + 10730;
        std::vector<std::uint8_t> bytes = BuildSave(contents);
        bytes.resize(static_cast<std::size_t>(record + 138));
        QVERIFY(ReadRegion(RegionView(SaveFile(bytes), regionBase, 29)));
        bytes.pop_back();
        QVERIFY(!ReadRegion(RegionView(SaveFile(bytes), regionBase, 29)));

        const SaveDocument whole(SaveFile(BuildSave(contents)), 29);
        const WriteAnswer answer =
            WriteRegion(whole, 29, ShownInput(ValuesOf(contents.regions[29])));
        const SavePatch patch = std::get<SavePatch>(answer);
        QCOMPARE(patch.Offsets(), RegionFieldBytes(record));
        QCOMPARE(*patch.Offsets().rbegin(), record + 137);
    }

    void regionPastTheOffsetLimitIsNotRead() {
        SaveContents contents = DefaultSave(450, 0);  // regionBase 22730: region 29 passes 32767
        const SaveFile file(BuildSave(contents));
        const int regionBase = BuiltRegionBase(contents);
        QVERIFY(ReadRegion(RegionView(file, regionBase, 0)));
        QVERIFY(!ReadRegion(RegionView(file, regionBase, 29)));
    }

    // Every field is written in place with its width: a write of new values changes only bytes of
    // the region's fields and reads back as written, its neighbours unchanged; a write of the
    // values read changes nothing.
    void writeStoresEveryFieldInPlace() {
        const SaveContents contents = DefaultSave();
        const int regionBase = BuiltRegionBase(contents);
        const std::vector<std::uint8_t> before = BuildSave(contents);
        const RegionValues read = *ReadRegion(RegionView(SaveFile(before), regionBase, 7));
        QCOMPARE(*Written(before, 7, ShownInput(read)), before);

        RegionValues values{1000000, -2, 70000, 0, 2147483647, 1};
        for (std::size_t k = 6; k < values.size(); ++k) {
            values[k] = -32768 + static_cast<int>(k - 6) * 3001;
        }
        const auto after = Written(before, 7, ShownInput(values));
        QVERIFY(after);
        const int p = regionBase + 370 * 7;
        for (int b : ChangedOffsets(before, *after)) QVERIFY(RegionFieldBytes(p).contains(b));
        QCOMPARE(*ReadRegion(RegionView(SaveFile(*after), regionBase, 7)), values);
        QCOMPARE(*ReadRegion(RegionView(SaveFile(*after), regionBase, 6)),
                 *ReadRegion(RegionView(SaveFile(before), regionBase, 6)));
        QCOMPARE(*ReadRegion(RegionView(SaveFile(*after), regionBase, 8)),
                 *ReadRegion(RegionView(SaveFile(before), regionBase, 8)));
    }

    void textsArePlainDecimal() {
        RegionValues values{1000000, -5, 0, 2147483647, -2147483647 - 1};
        values[At(B::kTemples)] = -32768;
        values[At(B::kTraining)] = 32767;
        const RegionTexts texts = RegionTextsOf(values);
        QCOMPARE(texts[At(B::kFarmers)], std::string("1000000"));
        QCOMPARE(texts[At(B::kHerders)], std::string("-5"));
        QCOMPARE(texts[At(B::kMerchants)], std::string("0"));
        QCOMPARE(texts[At(B::kWorkers)], std::string("2147483647"));
        QCOMPARE(texts[At(B::kSoldiers)], std::string("-2147483648"));
        QCOMPARE(texts[At(B::kTemples)], std::string("-32768"));
        QCOMPARE(texts[At(B::kTraining)], std::string("32767"));
    }

    // The buildings rise by one; the training keeps a number above 99 and gets 99 otherwise.
    void bestValues_data() {
        QTest::addColumn<QString>("building");
        QTest::addColumn<QString>("raised");
        QTest::addColumn<QString>("training");
        QTest::addColumn<QString>("trained");
        // clang-format off
        QTest::newRow("whole")        << "7"     << "8"     << "63"    << "99";
        QTest::newRow("fraction")     << "2.5"   << "3.5"   << "98.9"  << "99";
        QTest::newRow("negative")     << "-1"    << "0"     << "-100"  << "99";
        QTest::newRow("not a number") << "abc"   << "abc"   << "abc"   << "99";
        QTest::newRow("empty")        << ""      << ""      << ""      << "99";
        QTest::newRow("past i16")     << "32767" << "32768" << "40000" << "40000";
        QTest::newRow("above 99")     << "7"     << "8"     << "244"   << "244";
        QTest::newRow("just above")   << "7"     << "8"     << "99.01" << "99.01";
        QTest::newRow("equal")        << "7"     << "8"     << "99"    << "99";
        QTest::newRow("huge")         << "7"     << "8"     << "1" + QString(30, '0') << "1" + QString(30, '0');
        QTest::newRow("huge below")   << "7"     << "8"     << "-1" + QString(30, '0') << "99";
        // clang-format on
    }
    void bestValues() {
        QFETCH(QString, building);
        QFETCH(QString, raised);
        QFETCH(QString, training);
        QFETCH(QString, trained);
        QStringList values;
        for (int k = 0; k < 21; ++k) values << QString::number(100 + k);
        for (int k = 0; k < 6; ++k) values[k] = building;
        values[20] = training;
        RegionTexts texts = TextsOf({"1", "2", "3", "4", "5"}, values);
        texts[At(B::kWealth)] = "6";
        const RegionTexts before = texts;

        ApplyRegionBestValues(texts);
        const std::size_t temples = At(B::kTemples);
        for (std::size_t k = 0; k < texts.size(); ++k) {
            const bool raisedBuilding = k >= temples && k < temples + 6;
            const std::string expected = raisedBuilding          ? raised.toStdString()
                                         : k == At(B::kTraining) ? trained.toStdString()
                                                                 : before[k];
            QCOMPARE(texts[k], expected);
        }
    }

    void bestValuesHaveNoCap() {
        RegionTexts texts = RegionTextsOf(RegionValues{});
        ApplyRegionBestValues(texts);
        ApplyRegionBestValues(texts);
        for (std::size_t k = 0; k < 6; ++k) {
            QCOMPARE(texts[At(B::kTemples) + k], std::string("2"));
        }
        QCOMPARE(texts[At(B::kPalace)], std::string("0"));  // the travelling palace is not raised
        QCOMPARE(texts[At(B::kTraining)], std::string("99"));
    }

    void conversionRoundsHalvesToEven_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("stored");
        QTest::newRow("1.5") << "1.5" << 2;
        QTest::newRow("2.5") << "2.5" << 2;
        QTest::newRow("3.5") << "3.5" << 4;
        QTest::newRow("-2.5") << "-2.5" << -2;
        QTest::newRow("blanks") << " 12 " << 12;
    }
    void conversionRoundsHalvesToEven() {
        QFETCH(QString, text);
        QFETCH(int, stored);
        RegionInput input = ShownInput(RegionValues{});
        input.texts[At(B::kTemples)] = text.toStdString();
        input.texts[At(B::kFarmers)] = text.toStdString();
        const auto values = Stored(input);
        QVERIFY(values);
        QCOMPARE((*values)[At(B::kTemples)], stored);
        QCOMPARE((*values)[At(B::kFarmers)], stored);
    }

    // A text that cannot be stored refuses the whole region with one message naming the first
    // such field, in record order, by its label and range.
    void conversionRefusal_data() {
        QTest::addColumn<int>("field");  // RegionBox: 0-4 population, 6-26 values
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        const QString i32 = " 必须是 -2147483648 到 2147483647 之间的整数";
        const QString i16 = " 必须是 -32768 到 32767 之间的整数";
        // clang-format off
        QTest::newRow("farmers not a number") << 0  << "abc"         << "农人：" + i32;
        QTest::newRow("soldiers too many")    << 4  << "2147483648"  << "士兵：" + i32;
        QTest::newRow("farmers empty")        << 0  << ""            << "农人：" + i32;
        QTest::newRow("temples over i16")     << 6  << "32768"       << "寺庙：" + i16;
        QTest::newRow("temples rounds over")  << 6  << "32767.5"     << "寺庙：" + i16;
        QTest::newRow("palace under i16")     << 12 << "-32769"      << "行宫：" + i16;
        QTest::newRow("stability exponent")   << 13 << "1e3"         << "安定值：" + i16;
        QTest::newRow("training blank")       << 26 << " "           << "训练值：" + i16;
        // clang-format on
    }
    void conversionRefusal() {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        RegionInput input = ShownInput(RegionValues{});
        input.texts[static_cast<std::size_t>(field)] = text.toStdString();
        if (field != int(B::kTraining)) {
            input.texts[At(B::kTraining)] = "x";  // a later bad field is not the one named
        }
        const WriteAnswer answer = WriteRegion(SaveDocument(SaveFile(EmptyCourt()), 0), 0, input);
        QVERIFY(std::holds_alternative<Refusal>(answer));
        const Refusal& refusal = std::get<Refusal>(answer);
        QCOMPARE(refusal.field, field);
        QCOMPARE(QString::fromStdString(refusal.message), message);
        QVERIFY(refusal.character.empty());
    }

    void aMillionFarmersRoundTrip() {
        RegionInput input = ShownInput(RegionValues{});
        input.texts[At(B::kFarmers)] = "1000000";
        const std::vector<std::uint8_t> bytes = *Written(EmptyCourt(), 0, input);
        QCOMPARE(bytes[1580], std::uint8_t{0x40});  // 1000000 = 0x000F4240
        QCOMPARE(bytes[1581], std::uint8_t{0x42});
        QCOMPARE(bytes[1582], std::uint8_t{0x0F});
        QCOMPARE(bytes[1583], std::uint8_t{0x00});
        QCOMPARE(RegionTextsOf(*ReadRegion(RegionView(SaveFile(bytes), 1580, 0)))[At(B::kFarmers)],
                 std::string("1000000"));
    }

    // A level the list cannot show is kept unless an entry is picked: the write leaves its bytes.
    void wealthLevel_data() {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("shownEntry");
        QTest::addColumn<int>("picked");
        QTest::addColumn<int>("written");
        // clang-format off
        QTest::newRow("listed, kept")       << 2  << 2  << 2  << 2;
        QTest::newRow("listed, changed")    << 2  << 2  << 4  << 4;
        QTest::newRow("listed, text typed") << 3  << 3  << -1 << 3;
        QTest::newRow("-1 kept")            << -1 << -1 << -1 << -1;
        QTest::newRow("7 kept")             << 7  << -1 << -1 << 7;
        QTest::newRow("5 kept")             << 5  << -1 << -1 << 5;
        QTest::newRow("7, entry picked")    << 7  << -1 << 0  << 0;
        QTest::newRow("-32768 kept")        << -32768 << -1 << -1 << -32768;
        // clang-format on
    }
    void wealthLevel() {
        QFETCH(int, stored);
        QFETCH(int, shownEntry);
        QFETCH(int, picked);
        QFETCH(int, written);
        QCOMPARE(WealthEntryOf(stored), shownEntry);
        const RegionInput input{RegionTextsOf(RegionValues{}), picked};
        const auto values = Stored(input, stored);
        QVERIFY(values);
        QCOMPARE((*values)[At(B::kWealth)], written);
    }

    // The panel's road on a real file: read 江南, "最佳值", convert, commit. The file differs
    // from the original exactly in the bytes of the six buildings and the training.
    void bestValuesWrittenChangeExactlyThoseFields() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const std::filesystem::path path = dir.filePath("king1.sav").toStdString();
        const SaveContents contents = DefaultSave(5, 3);
        const int regionBase = BuiltRegionBase(contents);
        WriteBytes(path, BuildSave(contents));
        const std::vector<std::uint8_t> before = ReadBytes(path);

        SaveSession session;
        session.savePath = path;
        session.stage = LoadStage::kComplete;
        session.layout.regionBase = regionBase;
        session.stamp = SaveFile::Read(path)->stamp();

        const RegionValues read = *ReadRegion(RegionView(*SaveFile::Read(path), regionBase, 3));
        RegionInput input = ShownInput(read);
        ApplyRegionBestValues(input.texts);
        const WriteAnswer answer = WriteRegion(SaveDocument(*SaveFile::Read(path), 3), 3, input);
        QVERIFY(std::holds_alternative<SavePatch>(answer));
        QVERIFY(CommitPatch(session, LoadStage::kTroops, std::get<SavePatch>(answer)).ok());

        // Small values: +1 and the training (63 -> 99) change only the low byte of each field.
        const int p = regionBase + 1110;
        const std::set<int> expected{p + 96, p + 98, p + 100, p + 102, p + 104, p + 106, p + 136};
        QCOMPARE(ChangedOffsets(before, ReadBytes(path)), expected);
        const RegionValues stored = *ReadRegion(RegionView(*SaveFile::Read(path), regionBase, 3));
        for (std::size_t k = At(B::kTemples); k <= At(B::kCityWalls); ++k) {
            QCOMPARE(stored[k], read[k] + 1);
        }
        QCOMPARE(stored[At(B::kTraining)], 99);
    }

    // Every row of the field table: a read shows the field's own value; writing the boxes as read
    // gives the file back byte for byte; a new value in the box (an entry picked for the wealth
    // level) changes exactly the field's bytes and reads back as typed.
    void everyFieldRoundTrips_data() { AddRoundTripRows(kRoundTrips); }
    void everyFieldRoundTrips() {
        QFETCH(int, box);
        QFETCH(QString, shown);
        QFETCH(QString, typed);
        QFETCH(int, first);
        QFETCH(int, count);
        const SaveContents contents = DistinctRegionSave();
        const int regionBase = BuiltRegionBase(contents);
        const std::vector<std::uint8_t> before = BuildSave(contents);
        const SaveDocument document(SaveFile(before), 3);
        QCOMPARE(document.stage(), LoadStage::kComplete);
        const RegionValues read = *ReadRegion(*document.Region(3));
        QCOMPARE(ShownText(read, RegionBox(box)), shown);

        RegionInput input = ShownInput(read);
        QCOMPARE(*Written(before, 3, input), before);

        if (RegionBox(box) == B::kWealth) {
            const auto entry =
                std::find(WealthLevel.begin(), WealthLevel.end(), typed.toStdString());
            input.wealthEntry = int(entry - WealthLevel.begin());
        } else {
            input.texts[std::size_t(box)] = typed.toStdString();
        }
        const auto after = Written(before, 3, input);
        QVERIFY(after);
        QCOMPARE(ChangedOffsets(before, *after),
                 Span(RegionRecordOffset(regionBase, 3) + first, count));
        const RegionValues reread = *ReadRegion(RegionView(SaveFile(*after), regionBase, 3));
        QCOMPARE(ShownText(reread, RegionBox(box)), typed);
    }

    // The round trip names every row of the field table once.
    // A box's text goes into the document in the record of the region shown; a wealth level taken
    // from the list too. A text no number can be is held as an edit, its bytes unchanged.
    void anEditGoesIntoTheRegionShown() {
        const std::vector<std::uint8_t> bytes = BuildSave(DefaultSave(3, 2));
        SaveDocument document(SaveFile(bytes), 0);
        const int record = document.Region(3)->At(0);
        EditRegionField(document, 3, B::kTemples, "7");
        EditRegionField(document, 3, B::kFarmers, "123456");
        SelectWealthLevel(document, 3, 4);
        SelectWealthLevel(document, 3, -1);  // none picked: the level stays
        QCOMPARE(*document.Region(3)->I16(96), std::int16_t{7});
        QCOMPARE(*document.Region(3)->I32(0), 123456);
        QCOMPARE(*ReadNumber(*document.Region(3), RowOf(kRegionFields, B::kWealth).offset,
                             RowOf(kRegionFields, B::kWealth).kind),
                 4);
        const std::set<int> changed = ChangedOffsets(bytes, document.file().bytes());
        QVERIFY(!changed.empty());
        QVERIFY(std::ranges::all_of(
            changed, [record](int at) { return at >= record && at < record + kRegionRecordSize; }));

        SaveDocument unstorable(SaveFile(bytes), 0);
        EditRegionField(unstorable, 3, B::kTraining, "99999");
        QVERIFY(unstorable.HasEdits());
        QVERIFY(unstorable.file().bytes() == bytes);
    }

    void theRoundTripCoversEveryField() { QVERIFY(CoversEveryRow(kRoundTrips, kRegionFields)); }
};

QTEST_GUILESS_MAIN(RegionRecordTest)
#include "test_region_record.moc"
