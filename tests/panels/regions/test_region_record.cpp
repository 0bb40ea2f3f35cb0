// The region record on built saves: where each region lies, which bytes a write touches, and the
// panel's rules for its texts ("最佳值", the checked conversion, the wealth level).
#include <QTemporaryDir>
#include <QTest>

#include "core/number_text.h"
#include "core/save_document.h"
#include "core/save_session.h"
#include "panels/regions/region_record.h"
#include "tests/support/byte_diff.h"
#include "tests/support/save_builder.h"

using namespace velmora;
using namespace velmora::testing;

namespace {

// The 64 offsets a region's write may touch: bytes 0-19 and 94-137 of its record.
std::set<int> RegionFieldBytes(int record) {
    return Union({Span(record, 20), Span(record + 94, 44)});
}

RegionRecord RecordOf(const RegionData& data) {
    RegionRecord record;
    record.population = data.population;
    record.wealthLevel = data.wealthLevel;
    record.values = data.values;
    return record;
}

RegionTexts TextsOf(const QStringList& population, const QStringList& values) {
    RegionTexts texts;
    for (int k = 0; k < population.size(); ++k) {
        texts.population[static_cast<std::size_t>(k)] = population[k].toStdString();
    }
    for (int k = 0; k < values.size(); ++k) {
        texts.values[static_cast<std::size_t>(k)] = values[k].toStdString();
    }
    return texts;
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
        QCOMPARE(*record, RecordOf(contents.regions[static_cast<std::size_t>(index)]));
    }

    // 江南 (index 3) starts 1110 bytes after regionBase: its farmers are the i32 found there.
    void jiangnanStartsAt1110() {
        SaveContents contents = DefaultSave();
        contents.regions[3].population[0] = 0x01020304;
        const int regionBase = BuiltRegionBase(contents);
        const std::vector<std::uint8_t> bytes = BuildSave(contents);
        QCOMPARE(bytes[static_cast<std::size_t>(regionBase + 1110)], std::uint8_t{0x04});
        QCOMPARE(ReadRegion(RegionView(SaveFile(bytes), regionBase, 3))->population[0], 0x01020304);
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

        const SavePatch patch = WriteRegion(regionBase, 29, RecordOf(contents.regions[29]));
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

    // Every field is written in place with its width: a write of new values changes exactly the
    // bytes whose values differ, and a write of the values read changes nothing.
    void writeStoresEveryFieldInPlace() {
        const SaveContents contents = DefaultSave();
        const int regionBase = BuiltRegionBase(contents);
        const std::vector<std::uint8_t> before = BuildSave(contents);
        RegionRecord record = *ReadRegion(RegionView(SaveFile(before), regionBase, 7));

        std::vector<std::uint8_t> same = before;
        WriteRegion(regionBase, 7, record).ApplyTo(same);
        QCOMPARE(ChangedOffsets(before, same), std::set<int>{});

        record.population = {1000000, -2, 70000, 0, 2147483647};
        record.wealthLevel = -1;
        for (std::size_t k = 0; k < record.values.size(); ++k) {
            record.values[k] = -32768 + static_cast<int>(k) * 3001;
        }
        std::vector<std::uint8_t> after = before;
        WriteRegion(regionBase, 7, record).ApplyTo(after);
        const int p = regionBase + 370 * 7;
        for (int b : ChangedOffsets(before, after)) QVERIFY(RegionFieldBytes(p).contains(b));
        QCOMPARE(*ReadRegion(RegionView(SaveFile(after), regionBase, 7)), record);
        QCOMPARE(*ReadRegion(RegionView(SaveFile(after), regionBase, 6)),
                 *ReadRegion(RegionView(SaveFile(before), regionBase, 6)));
        QCOMPARE(*ReadRegion(RegionView(SaveFile(after), regionBase, 8)),
                 *ReadRegion(RegionView(SaveFile(before), regionBase, 8)));
    }

    void textsArePlainDecimal() {
        RegionRecord record;
        record.population = {1000000, -5, 0, 2147483647, -2147483647 - 1};
        record.values[0] = -32768;
        record.values[20] = 32767;
        const RegionTexts texts = RegionTextsOf(record);
        QCOMPARE(texts.population[0], std::string("1000000"));
        QCOMPARE(texts.population[1], std::string("-5"));
        QCOMPARE(texts.population[2], std::string("0"));
        QCOMPARE(texts.population[3], std::string("2147483647"));
        QCOMPARE(texts.population[4], std::string("-2147483648"));
        QCOMPARE(texts.values[0], std::string("-32768"));
        QCOMPARE(texts.values[20], std::string("32767"));
    }

    void bestValues_data() {
        QTest::addColumn<QString>("building");
        QTest::addColumn<QString>("raised");
        // clang-format off
        QTest::newRow("whole")        << "7"    << "8";
        QTest::newRow("fraction")     << "2.5"  << "3.5";
        QTest::newRow("negative")     << "-1"   << "0";
        QTest::newRow("not a number") << "abc"  << "abc";
        QTest::newRow("empty")        << ""     << "";
        QTest::newRow("past i16")     << "32767" << "32768";
        // clang-format on
    }
    void bestValues() {
        QFETCH(QString, building);
        QFETCH(QString, raised);
        QStringList values;
        for (int k = 0; k < 21; ++k) values << QString::number(100 + k);
        for (int k = 0; k < 6; ++k) values[k] = building;
        RegionTexts texts = TextsOf({"1", "2", "3", "4", "5"}, values);
        const RegionTexts before = texts;

        ApplyRegionBestValues(texts);
        for (std::size_t k = 0; k < 6; ++k) QCOMPARE(texts.values[k], raised.toStdString());
        QCOMPARE(texts.values[20], std::string("99"));
        for (std::size_t k = 6; k < 20; ++k) QCOMPARE(texts.values[k], before.values[k]);
        QCOMPARE(texts.population, before.population);
    }

    void bestValuesHaveNoCap() {
        RegionTexts texts = RegionTextsOf(RegionRecord{});
        ApplyRegionBestValues(texts);
        ApplyRegionBestValues(texts);
        for (std::size_t k = 0; k < 6; ++k) QCOMPARE(texts.values[k], std::string("2"));
        QCOMPARE(texts.values[6], std::string("0"));  // the travelling palace is not raised
        QCOMPARE(texts.values[20], std::string("99"));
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
        RegionTexts texts = RegionTextsOf(RegionRecord{});
        texts.values[0] = text.toStdString();
        texts.population[0] = text.toStdString();
        const RegionConversion conversion = ConvertRegionTexts(texts, 0, 0);
        QVERIFY(conversion.record);
        QCOMPARE(conversion.record->values[0], stored);
        QCOMPARE(conversion.record->population[0], stored);
    }

    // A text that cannot be stored refuses the whole region with one message naming the first
    // such field, in record order, by its label and range.
    void conversionRefusal_data() {
        QTest::addColumn<int>("field");  // 0-4 population, 6-26 values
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
        RegionTexts texts = RegionTextsOf(RegionRecord{});
        std::string& box = field < 5 ? texts.population[static_cast<std::size_t>(field)]
                                     : texts.values[static_cast<std::size_t>(field - 6)];
        box = text.toStdString();
        texts.values[20] = field == 26 ? box : "x";  // a later bad field is not the one named
        const RegionConversion conversion = ConvertRegionTexts(texts, 1, 1);
        QVERIFY(!conversion.record);
        QCOMPARE(QString::fromStdString(conversion.message), message);
    }

    void aMillionFarmersRoundTrip() {
        RegionTexts texts = RegionTextsOf(RegionRecord{});
        texts.population[0] = "1000000";
        const RegionConversion conversion = ConvertRegionTexts(texts, 2, 2);
        QVERIFY(conversion.record);
        QCOMPARE(conversion.record->population[0], 1000000);
        std::vector<std::uint8_t> bytes(400, 0x5A);
        WriteRegion(0, 0, *conversion.record).ApplyTo(bytes);
        QCOMPARE(bytes[0], std::uint8_t{0x40});  // 1000000 = 0x000F4240
        QCOMPARE(bytes[1], std::uint8_t{0x42});
        QCOMPARE(bytes[2], std::uint8_t{0x0F});
        QCOMPARE(bytes[3], std::uint8_t{0x00});
        QCOMPARE(RegionTextsOf(*ReadRegion(RegionView(SaveFile(bytes), 0, 0))).population[0],
                 std::string("1000000"));
    }

    // A level the list cannot show is kept unless an entry is picked.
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
        const RegionConversion conversion =
            ConvertRegionTexts(RegionTextsOf(RegionRecord{}), picked, stored);
        QVERIFY(conversion.record);
        QCOMPARE(conversion.record->wealthLevel, written);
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

        const RegionRecord read = *ReadRegion(RegionView(*SaveFile::Read(path), regionBase, 3));
        RegionTexts texts = RegionTextsOf(read);
        ApplyRegionBestValues(texts);
        const RegionConversion conversion =
            ConvertRegionTexts(texts, WealthEntryOf(read.wealthLevel), read.wealthLevel);
        QVERIFY(conversion.record);
        QVERIFY(
            CommitPatch(session, LoadStage::kTroops, WriteRegion(regionBase, 3, *conversion.record))
                .ok());

        // Small values: +1 and the training (63 -> 99) change only the low byte of each field.
        const int p = regionBase + 1110;
        const std::set<int> expected{p + 96, p + 98, p + 100, p + 102, p + 104, p + 106, p + 136};
        QCOMPARE(ChangedOffsets(before, ReadBytes(path)), expected);
        const RegionRecord stored = *ReadRegion(RegionView(*SaveFile::Read(path), regionBase, 3));
        for (std::size_t k = 0; k < 6; ++k) QCOMPARE(stored.values[k], read.values[k] + 1);
        QCOMPARE(stored.values[20], 99);
    }
};

QTEST_GUILESS_MAIN(RegionRecordTest)
#include "test_region_record.moc"
