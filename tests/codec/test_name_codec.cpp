// Tests of the name codec: byte-exact conversions both ways, the lazy table load and its failures.
#include <QTest>

#include "codec/name_codec.h"
#include "codec_test_util.h"

using namespace velmora;
using velmora::test::Bytes;
using velmora::test::Hex;
using velmora::test::MakeBlock;

namespace {

QByteArray Q(const std::string& bytes) {
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string S(const QByteArray& bytes) {
    return std::string(bytes.constData(), bytes.size());
}

TableBlock View(const std::vector<std::uint8_t>& block) {
    return std::span<const std::uint8_t>(block);
}

const std::string kLiShiminGb = Bytes({0xC0, 0xEE, 0xCA, 0xC0, 0xC3, 0xF1});    // 李世民
const std::string kLiShiminBig5 = Bytes({0xA7, 0xF5, 0xA5, 0x40, 0xA5, 0xC1});  // 李世民

}  // namespace

class TestNameCodec : public QObject {
    Q_OBJECT

  private slots:
    void init() { ResetTablesForTest(); }
    void cleanupTestCase() { ResetTablesForTest(); }

    void encode_data() {
        QTest::addColumn<QByteArray>("gb");
        QTest::addColumn<QByteArray>("big5");
        // clang-format off
        QTest::newRow("empty")               << QByteArray() << QByteArray();
        QTest::newRow("李世民")              << Q(kLiShiminGb) << Q(kLiShiminBig5);
        QTest::newRow("王 明, ASCII space")  << Q(Bytes({0xCD, 0xF5, 0x20, 0xC3, 0xF7}))   // 王 明
                                             << Q(Bytes({0xA4, 0xFD, 0x20, 0xA9, 0xFA}));  // 王 明
        QTest::newRow("硅 has no Big5")      << Q(Bytes({0xB9, 0xE8})) << Q(Bytes({0x20, 0x20}));
        QTest::newRow("后 -> 後")            << Q(Bytes({0xBA, 0xF3})) << Q(Bytes({0xAB, 0xE1}));
        QTest::newRow("国 -> 國")            << Q(Bytes({0xB9, 0xFA})) << Q(Bytes({0xB0, 0xEA}));
        QTest::newRow("ideographic space")   << Q(Bytes({0xA1, 0xA1})) << Q(Bytes({0x20, 0x20}));
        // GBK 0x81A1 is outside GB2312: 0x81 is copied, then A1 C0 (±) pairs up, then EE is alone.
        QTest::newRow("GBK lead 0x81")       << Q(Bytes({0x81, 0xA1, 0xC0, 0xEE}))
                                             << Q(Bytes({0x81, 0xA1, 0xD3, 0xEE}));       // ±
        QTest::newRow("GBK trail below A1")  << Q(Bytes({0xB0, 0x40, 0xC0, 0xEE}))
                                             << Q(Bytes({0xB0, 0x40, 0xA7, 0xF5}));       // 李
        QTest::newRow("stray 0x80 and 0xFF") << Q(Bytes({0x80, 0x41, 0xFF, 0xC0, 0xEE}))
                                             << Q(Bytes({0x80, 0x41, 0xFF, 0xA7, 0xF5})); // 李
        QTest::newRow("lone last byte")      << Q(Bytes({0xC0, 0xEE, 0xC0}))
                                             << Q(Bytes({0xA7, 0xF5, 0xC0}));             // 李
        // clang-format on
    }

    void encode() {
        QFETCH(QByteArray, gb);
        QFETCH(QByteArray, big5);
        QCOMPARE(Hex(EncodeName(S(gb))), Hex(S(big5)));
    }

    void decode_data() {
        QTest::addColumn<QByteArray>("big5");
        QTest::addColumn<QByteArray>("gb");
        // clang-format off
        QTest::newRow("empty")              << QByteArray() << QByteArray();
        QTest::newRow("李世民")             << Q(kLiShiminBig5) << Q(kLiShiminGb);
        QTest::newRow("後 stays 後")        << Q(Bytes({0xAB, 0xE1})) << Q(Bytes({0xE1, 0xE1}));
        QTest::newRow("臺 -> 台")           << Q(Bytes({0xBB, 0x4F})) << Q(Bytes({0xCC, 0xA8}));
        QTest::newRow("颱 -> 台")           << Q(Bytes({0xBB, 0xE4})) << Q(Bytes({0xCC, 0xA8}));
        QTest::newRow("檯 -> 台")           << Q(Bytes({0xC2, 0x69})) << Q(Bytes({0xCC, 0xA8}));
        QTest::newRow("ideographic space")  << Q(Bytes({0xA1, 0x40})) << Q(Bytes({0x20, 0x20}));
        QTest::newRow("blank slot")         << Q(Bytes({0xA4, 0xFD, 0x20, 0x20, 0xA9, 0xFA}))  // 王  明
                                            << Q(Bytes({0xCD, 0xF5, 0x20, 0x20, 0xC3, 0xF7})); // 王  明
        // Lead 0xFF passes the pair test but lies past the table: copied, then A1 40 pairs up.
        QTest::newRow("lead 0xFF")          << Q(Bytes({0xFF, 0xA1, 0x40})) << Q(Bytes({0xFF, 0x20, 0x20}));
        QTest::newRow("trail 0x7F")         << Q(Bytes({0xA4, 0x7F})) << Q(Bytes({0xA4, 0x7F}));
        QTest::newRow("stray 0x80")         << Q(Bytes({0x80, 0xA4, 0x40}))   // 一
                                            << Q(Bytes({0x80, 0xD2, 0xBB}));  // 一
        QTest::newRow("lone last byte")     << Q(Bytes({0xA7, 0xF5, 0xA7}))   // 李
                                            << Q(Bytes({0xC0, 0xEE, 0xA7}));  // 李
        // clang-format on
    }

    void decode() {
        QFETCH(QByteArray, big5);
        QFETCH(QByteArray, gb);
        QCOMPARE(Hex(DecodeName(S(big5))), Hex(S(gb)));
    }

    void houComesBackAsTheTraditionalForm() {
        const std::string hou = Bytes({0xBA, 0xF3});                           // 后
        QCOMPARE(Hex(DecodeName(EncodeName(hou))), Hex(Bytes({0xE1, 0xE1})));  // 後
    }

    void pairTests_data() {
        QTest::addColumn<int>("lead");
        QTest::addColumn<int>("trail");
        QTest::addColumn<bool>("gbPair");
        QTest::addColumn<bool>("big5Pair");
        // clang-format off
        QTest::newRow("A1A1") << 0xA1 << 0xA1 << true  << true;
        QTest::newRow("F7FE") << 0xF7 << 0xFE << true  << true;
        QTest::newRow("A0A1") << 0xA0 << 0xA1 << false << false;
        QTest::newRow("F8A1") << 0xF8 << 0xA1 << false << true;
        QTest::newRow("FFFE") << 0xFF << 0xFE << false << true;
        QTest::newRow("A1A0") << 0xA1 << 0xA0 << false << false;
        QTest::newRow("A1FF") << 0xA1 << 0xFF << false << false;
        QTest::newRow("A140") << 0xA1 << 0x40 << false << true;
        QTest::newRow("A17E") << 0xA1 << 0x7E << false << true;
        QTest::newRow("A17F") << 0xA1 << 0x7F << false << false;
        QTest::newRow("A13F") << 0xA1 << 0x3F << false << false;
        // clang-format on
    }

    void pairTests() {
        QFETCH(int, lead);
        QFETCH(int, trail);
        QFETCH(bool, gbPair);
        QFETCH(bool, big5Pair);
        QCOMPARE(IsGbPair(lead, trail), gbPair);
        QCOMPARE(IsBig5Pair(lead, trail), big5Pair);
    }

    void indices_data() {
        QTest::addColumn<int>("lead");
        QTest::addColumn<int>("trail");
        QTest::addColumn<int>("gbIndex");
        QTest::addColumn<int>("big5Index");
        // clang-format off
        QTest::newRow("A1A1") << 0xA1 << 0xA1 << 0    << 63;
        QTest::newRow("A140") << 0xA1 << 0x40 << -97  << 0;
        QTest::newRow("A17E") << 0xA1 << 0x7E << -35  << 62;
        QTest::newRow("A2A1") << 0xA2 << 0xA1 << 94   << 157 + 63;
        QTest::newRow("F7FE") << 0xF7 << 0xFE << 8177 << 86 * 157 + 156;
        QTest::newRow("FEFE") << 0xFE << 0xFE << 8835 << 14757;
        QTest::newRow("A480 no cell") << 0xA4 << 0x80 << 3 * 94 - 33 << 0;
        // clang-format on
    }

    void indices() {
        QFETCH(int, lead);
        QFETCH(int, trail);
        QFETCH(int, gbIndex);
        QFETCH(int, big5Index);
        QCOMPARE(GbIndex(lead, trail), gbIndex);
        QCOMPARE(Big5Index(lead, trail), big5Index);
    }

    void firstConversionLoadsTheTables_data() {
        QTest::addColumn<bool>("encode");
        QTest::newRow("EncodeName") << true;
        QTest::newRow("DecodeName") << false;
    }

    void firstConversionLoadsTheTables() {
        QFETCH(bool, encode);
        QVERIFY(!TablesLoaded());
        if (encode)
            QCOMPARE(Hex(EncodeName(kLiShiminGb)), Hex(kLiShiminBig5));
        else
            QCOMPARE(Hex(DecodeName(kLiShiminBig5)), Hex(kLiShiminGb));
        QVERIFY(TablesLoaded());
    }

    void laterConversionsDoNotReload() {
        const auto li101 = MakeBlock(kGbToBig5Entries, {{GbIndex(0xC0, 0xEE), 0xA7F5}});   // 李
        const auto guo101 = MakeBlock(kGbToBig5Entries, {{GbIndex(0xC0, 0xEE), 0xB0EA}});  // 國
        const auto block102 = MakeBlock(kBig5ToGbEntries, {});
        SetTableSourceForTest({View(li101), View(block102)});
        QCOMPARE(Hex(EncodeName(Bytes({0xC0, 0xEE}))), Hex(Bytes({0xA7, 0xF5})));  // 李
        SetTableSourceForTest({View(guo101), View(block102)});
        QCOMPARE(Hex(EncodeName(Bytes({0xC0, 0xEE}))), Hex(Bytes({0xA7, 0xF5})));  // still 李
        QCOMPARE(Hex(DecodeName(Bytes({0xA7, 0xF5}))),
                 Hex(Bytes({0x00, 0x00})));  // first load's 102
    }

    void failedLoadPassesNamesThrough_data() {
        QTest::addColumn<int>(
            "broken");  // 0: 102 missing, 1: 101 missing, 2: 101 too long, 3: 102 odd
        QTest::newRow("block 102 missing") << 0;
        QTest::newRow("block 101 missing") << 1;
        QTest::newRow("block 101 too long") << 2;
        QTest::newRow("block 102 odd size") << 3;
    }

    void failedLoadPassesNamesThrough() {
        QFETCH(int, broken);
        const TableBlocks embedded = EmbeddedTableBlocks();
        const auto tooLong = MakeBlock(kGbToBig5Entries + 1, {});
        const auto odd = MakeBlock(kBig5ToGbEntries - 1, {}, 1);
        TableBlocks source = embedded;
        if (broken == 0) source.big5ToGb.reset();
        if (broken == 1) source.gbToBig5.reset();
        if (broken == 2) source.gbToBig5 = View(tooLong);
        if (broken == 3) source.big5ToGb = View(odd);
        SetTableSourceForTest(source);
        QCOMPARE(Hex(EncodeName(kLiShiminGb)), Hex(kLiShiminGb));
        QVERIFY(!TablesLoaded());
        QCOMPARE(Hex(DecodeName(kLiShiminBig5)), Hex(kLiShiminBig5));
        QVERIFY(!TablesLoaded());
    }

    void failedLoadIsRetriedAtTheNextConversion() {
        TableBlocks source = EmbeddedTableBlocks();
        source.big5ToGb.reset();
        SetTableSourceForTest(source);
        QCOMPARE(Hex(EncodeName(kLiShiminGb)), Hex(kLiShiminGb));
        QVERIFY(!TablesLoaded());
        SetTableSourceForTest(EmbeddedTableBlocks());
        QCOMPARE(Hex(DecodeName(kLiShiminBig5)), Hex(kLiShiminGb));
        QVERIFY(TablesLoaded());
    }
};

int RunNameCodecTests(int argc, char** argv) {
    TestNameCodec tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "test_name_codec.moc"
