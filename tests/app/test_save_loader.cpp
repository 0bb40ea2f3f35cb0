// The load on built saves: where each section is found, what is read, and where a load stops.
#include <QTest>

#include "app/save_loader.h"
#include "tests/support/save_builder.h"

using namespace velmora;
using namespace velmora::testing;

namespace {

// Region index 0 unless a test picks another; it chooses which region the load reads.
LoadedSave Load(const std::vector<std::uint8_t>& bytes, int region = 0) {
    return LoadSave(SaveFile(bytes), region);
}

// Little-endian 16 bits: -1 becomes 0xFF 0xFF through the masks, and at() throws rather than
// writing past the end.
void PutI16(std::vector<std::uint8_t>& bytes, int at, int value) {
    bytes.at(static_cast<std::size_t>(at)) = static_cast<std::uint8_t>(value & 0xFF);
    bytes.at(static_cast<std::size_t>(at) + 1) = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

}  // namespace

// Needed for LoadStage to serve as a QTest data column.
Q_DECLARE_METATYPE(LoadStage)

class SaveLoaderTest : public QObject {
    Q_OBJECT

  private slots:
    void findsEverySection_data() {
        QTest::addColumn<int>("officials");
        QTest::addColumn<int>("children");
        QTest::addColumn<int>("consortBase");
        QTest::addColumn<int>("childBase");
        QTest::addColumn<int>("regionBase");
        QTest::addColumn<int>("troopsOffset");
        QTest::addColumn<int>("equipmentOffset");
        // clang-format off
        QTest::newRow("none")                  << 0   << 0  << 759  << 1576 << 1580 << 12712 << 12804;
        QTest::newRow("100 officials 10 kids") << 100 << 10 << 5459 << 6276 << 6490 << 17622 << 17714;
        QTest::newRow("0 officials 10 kids")   << 0   << 10 << 759  << 1576 << 1790 << 12922 << 13014;
        QTest::newRow("100 officials 0 kids")  << 100 << 0  << 5459 << 6276 << 6280 << 17412 << 17504;
        // clang-format on
    }
    void findsEverySection() {
        QFETCH(int, officials);
        QFETCH(int, children);
        QFETCH(int, consortBase);
        QFETCH(int, childBase);
        QFETCH(int, regionBase);
        QFETCH(int, troopsOffset);
        QFETCH(int, equipmentOffset);
        // Distinct values, including negative ones, so that a misread offset or a lost sign shows.
        SaveContents contents = DefaultSave(officials, children);
        contents.troops.centralSoldiers = 12345;
        contents.troops.equipment = {1, 2, 3, 4, 5, 6, -7};
        contents.regions[29].wealthLevel = 4;
        contents.regions[29].values[20] = -99;
        // Region 29 is asked for, so save.region must carry the values set on regions[29].
        const LoadedSave save = Load(BuildSave(contents), 29);

        QCOMPARE(save.stage, LoadStage::kComplete);
        QCOMPARE(save.layout.officialCount, officials);
        QCOMPARE(save.layout.consortBase, consortBase);
        QCOMPARE(save.layout.childCount, children);
        QCOMPARE(save.layout.childBase, childBase);
        QCOMPARE(save.layout.regionBase, regionBase);
        QCOMPARE(save.layout.troopsOffset, troopsOffset);
        QCOMPARE(save.layout.equipmentOffset, equipmentOffset);

        QCOMPARE(int(save.officials.size()), officials);
        // There are 28 consorts whatever the counts.
        QCOMPARE(int(save.consorts.size()), 28);
        QCOMPARE(int(save.children.size()), children);
        if (officials > 0) {
            QCOMPARE(Utf8(save.officials.front().name), std::string("房玄龄"));
            // Official records are 47 bytes each, starting at 758.
            QCOMPARE(save.officials.back().officialFieldOffsets.name, 758 + 47 * (officials - 1));
        }
        QCOMPARE(Utf8(save.consorts[27].name), contents.consorts[27].name);
        // Consort records are 24 bytes each.
        QCOMPARE(save.consorts[27].consortFieldOffsets.name, consortBase + 24 * 27);
        if (children > 0) {
            QCOMPARE(save.children.back().age, contents.children.back().age);
            // Child records are 21 bytes each.
            QCOMPARE(save.children.back().childFieldOffsets.name, childBase + 21 * (children - 1));
        }
        QCOMPARE(save.troops.centralSoldiers, 12345);
        QCOMPARE(save.troops.equipment[6], -7);
        QCOMPARE(save.region.wealthLevel, 4);
        QCOMPARE(save.region.values[20], -99);
        QCOMPARE(Utf8(save.head.emperorName.text), std::string("世民"));
        QCOMPARE(save.head.attributes[10], contents.head.attributes[10]);
    }

    // A negative count places nothing after it: the load stops right after reading it.
    void stopsAtANegativeCount_data() {
        // True patches the official count at 756; false patches the child count at consortBase +
        // 815.
        QTest::addColumn<bool>("officialCount");
        QTest::addColumn<LoadStage>("stage");
        QTest::newRow("officials -1") << true << LoadStage::kHead;
        QTest::newRow("children -1") << false << LoadStage::kConsorts;
    }
    void stopsAtANegativeCount() {
        QFETCH(bool, officialCount);
        QFETCH(LoadStage, stage);
        const SaveContents contents = DefaultSave(3, 2);
        std::vector<std::uint8_t> bytes = BuildSave(contents);
        PutI16(bytes, officialCount ? 756 : BuiltConsortBase(contents) + 815, -1);
        const LoadedSave save = Load(bytes);
        QCOMPARE(save.stage, stage);
        // Data read before the negative count is kept.
        QCOMPARE(save.head.attributes, contents.head.attributes);
        QCOMPARE(int(save.children.size()), 0);
        // The regions are never located, so their base stays 0.
        QCOMPARE(save.layout.regionBase, 0);
        // A negative official count stops the load before the consorts; a negative child count
        // stops it after all 28 consorts.
        QCOMPARE(int(save.consorts.size()), officialCount ? 0 : 28);
    }

    // A file that ends inside a section stops the load at that section; nothing is invented.
    void stopsWhereTheFileEnds_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<LoadStage>("stage");
        const SaveContents contents = DefaultSave(3, 2);
        const int consortBase = BuiltConsortBase(contents), childBase = BuiltChildBase(contents);
        const int regionBase = BuiltRegionBase(contents);
        // clang-format off
        QTest::newRow("empty")               << 0                       << LoadStage::kNothing;
        // A cut head yields nothing at all.
        QTest::newRow("inside the head")     << 154                     << LoadStage::kNothing;
        // 757 cuts the two-byte count at 756 in half.
        QTest::newRow("inside the count")    << 757                     << LoadStage::kHead;
        // 21 bytes into the third record (index 2), so the officials are not complete.
        QTest::newRow("inside official 2")   << 758 + 47 * 2 + 21       << LoadStage::kHead;
        QTest::newRow("inside consort 27")   << consortBase + 24 * 27 + 13 << LoadStage::kOfficials;
        QTest::newRow("inside child count")  << consortBase + 816       << LoadStage::kConsorts;
        QTest::newRow("inside child 1")      << childBase + 21 + 14     << LoadStage::kConsorts;
        QTest::newRow("inside the regions")  << regionBase + 370 * 10   << LoadStage::kChildren;
        QTest::newRow("inside the troops")   << regionBase + 11133      << LoadStage::kChildren;
        QTest::newRow("inside the training") << regionBase + 11237      << LoadStage::kChildren;
        // The shortest complete file; one byte less, in the row above, stops at the children.
        QTest::newRow("just long enough")    << regionBase + 11238      << LoadStage::kComplete;
        // clang-format on
    }
    void stopsWhereTheFileEnds() {
        QFETCH(int, length);
        QFETCH(LoadStage, stage);
        std::vector<std::uint8_t> bytes = BuildSave(DefaultSave(3, 2));
        bytes.resize(static_cast<std::size_t>(length));
        QCOMPARE(Load(bytes).stage, stage);
    }

    // Only bytes below offset 32767 can be addressed, however long the file is.
    void stopsAtTheOffsetLimit_data() {
        QTest::addColumn<int>("officials");
        QTest::addColumn<int>("children");
        QTest::addColumn<LoadStage>("stage");
        // clang-format off
        QTest::newRow("official records cross it")  << 690 << 0    << LoadStage::kHead;
        // With 600 officials, the regions start at 29780, so the troops at 40912 lie beyond the
        // limit.
        QTest::newRow("troops beyond it")           << 600 << 0    << LoadStage::kChildren;
        QTest::newRow("child records cross it")     << 100 << 1300 << LoadStage::kConsorts;
        QTest::newRow("equipment beyond it")        << 100 << 1200 << LoadStage::kChildren;
        // With 424 officials and 1 child, regionBase is 21529 and the training's last byte is
        // 21529 + 11237 = 32766; a second child moves it 21 bytes further, to 32787.
        QTest::newRow("training's last byte 32766") << 424 << 1    << LoadStage::kComplete;
        QTest::newRow("training's last byte 32787") << 424 << 2    << LoadStage::kChildren;
        // clang-format on
    }
    void stopsAtTheOffsetLimit() {
        QFETCH(int, officials);
        QFETCH(int, children);
        QFETCH(LoadStage, stage);
        const std::vector<std::uint8_t> bytes = BuildSave(DefaultSave(officials, children));
        // The file really is long enough, so any stop comes from the limit and not from the file's
        // end.
        QVERIFY(bytes.size() > 32767);
        QCOMPARE(Load(bytes).stage, stage);
    }
};

// No application object is needed, since nothing here asks for one.
QTEST_APPLESS_MAIN(SaveLoaderTest)
#include "test_save_loader.moc"
