// Tests of the code-page tables: the embedded blocks' documented entries and the load's rules.
#include <QTest>

#include <cstdlib>

#include "codec/code_tables.h"
#include "codec/name_codec.h"
#include "codec_test_util.h"

using namespace velmora;
using velmora::test::MakeBlock;

namespace {

bool IsBig5Code(std::uint16_t code) {
    const int lead = code >> 8;
    const int trail = code & 0xFF;
    return lead >= 0xA1 && lead <= 0xF9 &&
           ((trail >= 0x40 && trail <= 0x7E) || (trail >= 0xA1 && trail <= 0xFE));
}

bool IsGbCode(std::uint16_t code) {
    return IsGbPair(code >> 8, code & 0xFF);
}

TableBlock View(const std::vector<std::uint8_t>& block) {
    return std::span<const std::uint8_t>(block);
}

using EntryOf = std::uint16_t (*)(int);

// Entries other than kNoCounterpart among the indices [first, last].
int CodedBetween(EntryOf entry, int first, int last) {
    int coded = 0;
    for (int i = first; i <= last; ++i) coded += entry(i) != kNoCounterpart;
    return coded;
}

int FirstOfBig5Row(int lead) {
    return Big5Index(static_cast<std::uint8_t>(lead), 0x40);
}

int LastOfBig5Row(int lead) {
    return Big5Index(static_cast<std::uint8_t>(lead), 0xFE);
}

// Big5's ideographs: the frequent ones A440-C67E, the less frequent ones C940-F9D5.
bool IsBig5IdeographCode(std::uint16_t code) {
    return IsBig5Code(code) &&
           ((code >= 0xA440 && code <= 0xC67E) || (code >= 0xC940 && code <= 0xF9D5));
}

}  // namespace

class TestCodeTables : public QObject {
    Q_OBJECT

  private slots:
    void init() { ResetTablesForTest(); }
    void cleanupTestCase() { ResetTablesForTest(); }

    void embeddedBlocksHaveFullSize() {
        const TableBlocks blocks = EmbeddedTableBlocks();
        QVERIFY(blocks.gbToBig5 && blocks.big5ToGb);
        QCOMPARE(blocks.gbToBig5->size(), 16356u);
        QCOMPARE(blocks.big5ToGb->size(), 29516u);
    }

    void gbToBig5Entry_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("entry");
        auto row = [](const char* name, int lead, int trail, int entry) {
            QTest::newRow(name) << GbIndex(lead, trail) << entry;
        };
        row("A1A1 ideographic space", 0xA1, 0xA1, 0x2020);
        row("A1A2 、", 0xA1, 0xA2, 0xA142);
        row("A1A3 。", 0xA1, 0xA3, 0xA143);
        row("A1A4 ・ -> •", 0xA1, 0xA4, 0xA145);
        row("A1A5 ˉ", 0xA1, 0xA5, 0xA1C2);
        row("A1A6 ˇ", 0xA1, 0xA6, 0xA3BE);
        row("A1A7 ¨", 0xA1, 0xA7, 0xA14C);
        row("A1A8 〃", 0xA1, 0xA8, 0x2020);
        row("A3C1 Ａ", 0xA3, 0xC1, 0xA2CF);
        row("A2F1 Ⅰ", 0xA2, 0xF1, 0xA2B9);
        row("A2B1 ⒈", 0xA2, 0xB1, 0x2020);
        row("A8A1 ā", 0xA8, 0xA1, 0x2020);
        row("AAA1 empty row", 0xAA, 0xA1, 0x2020);
        row("AFFE empty row", 0xAF, 0xFE, 0x2020);
        row("A7A1 Cyrillic А", 0xA7, 0xA1, 0x2020);
        row("B9FA 国 -> 國", 0xB9, 0xFA, 0xB0EA);
        row("D1EE 杨 -> 楊", 0xD1, 0xEE, 0xB7A8);
        row("B6F9 儿 -> 兒", 0xB6, 0xF9, 0xA8E0);
        row("BAF3 后 -> 後", 0xBA, 0xF3, 0xABE1);
        row("CCA8 台 -> 臺", 0xCC, 0xA8, 0xBB4F);
        row("C0EE 李", 0xC0, 0xEE, 0xA7F5);
        row("BBCA 皇", 0xBB, 0xCA, 0xACD3);
        row("B9E8 硅", 0xB9, 0xE8, 0x2020);
        row("D8AD 丨", 0xD8, 0xAD, 0x2020);
        row("F7FE 齄, last index", 0xF7, 0xFE, 0x2020);
    }

    void gbToBig5Entry() {
        QFETCH(int, index);
        QFETCH(int, entry);
        LoadTables();
        QVERIFY(TablesLoaded());
        QCOMPARE(GbToBig5Entry(index), entry);
    }

    void big5ToGbEntry_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("entry");
        auto row = [](const char* name, int lead, int trail, int entry) {
            QTest::newRow(name) << Big5Index(lead, trail) << entry;
        };
        row("A140 ideographic space", 0xA1, 0x40, 0x2020);
        row("A141 ，", 0xA1, 0x41, 0xA3AC);
        row("A142 、", 0xA1, 0x42, 0xA1A2);
        row("A143 。", 0xA1, 0x43, 0xA1A3);
        row("A144 ．", 0xA1, 0x44, 0x2020);
        row("A145 •", 0xA1, 0x45, 0xA1A4);
        row("A578 台", 0xA5, 0x78, 0xCCA8);
        row("BB4F 臺 -> 台", 0xBB, 0x4F, 0xCCA8);
        row("BBE4 颱 -> 台", 0xBB, 0xE4, 0xCCA8);
        row("C269 檯 -> 台", 0xC2, 0x69, 0xCCA8);
        row("B0EA 國 -> 国", 0xB0, 0xEA, 0xB9FA);
        row("ABE1 後 keeps its own code", 0xAB, 0xE1, 0xE1E1);
        row("A7F5 李", 0xA7, 0xF5, 0xC0EE);
        row("FEFE, last index", 0xFE, 0xFE, 0x2020);
    }

    void big5ToGbEntry() {
        QFETCH(int, index);
        QFETCH(int, entry);
        LoadTables();
        QVERIFY(TablesLoaded());
        QCOMPARE(Big5ToGbEntry(index), entry);
    }

    void everyEntryIsACodeOrBlank() {
        LoadTables();
        for (int i = 0; i < kGbToBig5Entries; ++i) {
            const std::uint16_t entry = GbToBig5Entry(i);
            if (entry != kNoCounterpart && !IsBig5Code(entry))
                QFAIL(qPrintable(
                    QStringLiteral("GB->Big5 entry %1 is 0x%2").arg(i).arg(entry, 0, 16)));
        }
        for (int i = 0; i < kBig5ToGbEntries; ++i) {
            const std::uint16_t entry = Big5ToGbEntry(i);
            if (entry != kNoCounterpart && !IsGbCode(entry))
                QFAIL(qPrintable(
                    QStringLiteral("Big5->GB entry %1 is 0x%2").arg(i).arg(entry, 0, 16)));
        }
    }

    void big5RowsFaToFeAreBlank() {
        LoadTables();
        for (int i = Big5Index(0xFA, 0x40); i < kBig5ToGbEntries; ++i)
            QCOMPARE(Big5ToGbEntry(i), kNoCounterpart);
    }

    // Each count of coded entries stays within `permille` of its documented figure.
    void codedCountsStayNearTheirFigures_data() {
        QTest::addColumn<bool>("gbTable");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<int>("documented");
        QTest::addColumn<int>("permille");
        // clang-format off
        QTest::newRow("GB->Big5, whole table")  << true << 0 << kGbToBig5Entries - 1 << 6930 << 5;
        QTest::newRow("Big5->GB, whole table")  << false << 0 << kBig5ToGbEntries - 1 << 7111 << 5;
        QTest::newRow("Big5->GB, rows A4-C6")   << false << FirstOfBig5Row(0xA4) << LastOfBig5Row(0xC6) << 5241 << 5;
        QTest::newRow("Big5->GB, rows C9-F9")   << false << FirstOfBig5Row(0xC9) << LastOfBig5Row(0xF9) << 1597 << 5;
        // clang-format on
    }

    void codedCountsStayNearTheirFigures() {
        QFETCH(bool, gbTable);
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(int, documented);
        QFETCH(int, permille);
        LoadTables();
        const int coded = CodedBetween(gbTable ? GbToBig5Entry : Big5ToGbEntry, first, last);
        QVERIFY2(std::abs(coded - documented) * 1000 <= permille * documented,
                 qPrintable(QStringLiteral("%1 coded, documented %2").arg(coded).arg(documented)));
    }

    // GB2312 rows B0-F7 hold its 6763 ideographs; only D7FA-D7FE, after the last ideograph of
    // level 1, are unassigned. About 299 ideographs have no Big5 counterpart.
    void ideographsWithoutCounterpartStayNearTheirFigure() {
        LoadTables();
        for (int trail = 0xFA; trail <= 0xFE; ++trail)
            QCOMPARE(GbToBig5Entry(GbIndex(0xD7, static_cast<std::uint8_t>(trail))),
                     kNoCounterpart);
        const int cells = GbIndex(0xF7, 0xFE) - GbIndex(0xB0, 0xA1) + 1 - 5;
        const int coded = CodedBetween(GbToBig5Entry, GbIndex(0xB0, 0xA1), GbIndex(0xF7, 0xFE));
        const int blank = cells - coded;
        QVERIFY2(std::abs(blank - 299) * 100 <= 299,
                 qPrintable(QStringLiteral("%1 ideographs without counterpart").arg(blank)));
    }

    // A GB2312 ideograph is written as a Big5 ideograph that reads back as a GB2312 character,
    // never as a symbol or an ETEN addition after 0xF9D5, which the reading side leaves blank.
    void codedIdeographsReadBack() {
        LoadTables();
        for (int i = GbIndex(0xB0, 0xA1); i < kGbToBig5Entries; ++i) {
            const std::uint16_t big5 = GbToBig5Entry(i);
            if (big5 == kNoCounterpart) continue;
            const std::uint16_t back = Big5ToGbEntry(Big5Index(big5 >> 8, big5 & 0xFF));
            if (!IsBig5IdeographCode(big5) || back == kNoCounterpart)
                QFAIL(qPrintable(QStringLiteral("GB->Big5 entry %1 is 0x%2, read back as 0x%3")
                                     .arg(i)
                                     .arg(big5, 0, 16)
                                     .arg(back, 0, 16)));
        }
    }

    void etenAdditionsAfterF9D5AreBlank() {
        LoadTables();
        QCOMPARE(CodedBetween(Big5ToGbEntry, Big5Index(0xF9, 0xD6), LastOfBig5Row(0xF9)), 0);
    }

    void brokenBlockFailsTheLoad_data() {
        QTest::addColumn<QByteArray>("block101");
        QTest::addColumn<bool>("has101");
        QTest::addColumn<QByteArray>("block102");
        QTest::addColumn<bool>("has102");
        auto bytes = [](const std::vector<std::uint8_t>& block) {
            return QByteArray(reinterpret_cast<const char*>(block.data()),
                              static_cast<qsizetype>(block.size()));
        };
        const QByteArray full101 = bytes(MakeBlock(kGbToBig5Entries, {}));
        const QByteArray full102 = bytes(MakeBlock(kBig5ToGbEntries, {}));
        // clang-format off
        QTest::newRow("101 missing")       << QByteArray() << false << full102 << true;
        QTest::newRow("102 missing")       << full101 << true << QByteArray() << false;
        QTest::newRow("101 entry surplus") << bytes(MakeBlock(kGbToBig5Entries + 1, {})) << true << full102 << true;
        QTest::newRow("102 entry surplus") << full101 << true << bytes(MakeBlock(kBig5ToGbEntries + 1, {})) << true;
        QTest::newRow("101 odd size")      << bytes(MakeBlock(10, {}, 1)) << true << full102 << true;
        QTest::newRow("102 odd size")      << full101 << true << bytes(MakeBlock(kBig5ToGbEntries - 1, {}, 1)) << true;
        QTest::newRow("102 full plus one byte") << full101 << true << bytes(MakeBlock(kBig5ToGbEntries, {}, 1)) << true;
        // clang-format on
    }

    void brokenBlockFailsTheLoad() {
        QFETCH(QByteArray, block101);
        QFETCH(bool, has101);
        QFETCH(QByteArray, block102);
        QFETCH(bool, has102);
        auto view = [](const QByteArray& block, bool present) -> TableBlock {
            if (!present) return std::nullopt;
            return std::span(reinterpret_cast<const std::uint8_t*>(block.constData()),
                             static_cast<std::size_t>(block.size()));
        };
        LoadTables(EmbeddedTableBlocks());
        QVERIFY(TablesLoaded());
        LoadTables({view(block101, has101), view(block102, has102)});
        QVERIFY(!TablesLoaded());
    }

    void missingBlock102KeepsTheEntriesOf101() {
        const auto block101 = MakeBlock(kGbToBig5Entries, {{0, 0xA142}, {8177, 0xA2CF}});
        LoadTables({View(block101), std::nullopt});
        QVERIFY(!TablesLoaded());
        QCOMPARE(GbToBig5Entry(0), 0xA142);
        QCOMPARE(GbToBig5Entry(8177), 0xA2CF);
    }

    void surplusEntryFailsAfterTheTableIsFilled() {
        const auto block101 = MakeBlock(kGbToBig5Entries + 1, {{8177, 0xA2CF}, {8178, 0xA142}});
        const auto block102 = MakeBlock(kBig5ToGbEntries, {{0, 0xA3AC}});
        LoadTables({View(block101), View(block102)});
        QVERIFY(!TablesLoaded());
        QCOMPARE(GbToBig5Entry(8177), 0xA2CF);
        QCOMPARE(Big5ToGbEntry(0), 0);  // block 102 was never reached
    }

    void oddSizeFailsAtTheIncompleteEntry() {
        const auto block101 = MakeBlock(kGbToBig5Entries, {});
        const auto block102 = MakeBlock(2, {{0, 0xA3AC}, {1, 0xA1A2}}, 1);
        LoadTables({View(block101), View(block102)});
        QVERIFY(!TablesLoaded());
        QCOMPARE(Big5ToGbEntry(0), 0xA3AC);
        QCOMPARE(Big5ToGbEntry(1), 0xA1A2);
        QCOMPARE(Big5ToGbEntry(2), 0);
    }

    void shortBlockLeavesTheRestZero() {
        LoadTables(EmbeddedTableBlocks());
        const auto block101 = MakeBlock(kGbToBig5Entries, {});
        const auto block102 = MakeBlock(100, {{99, 0xA3AC}});
        LoadTables({View(block101), View(block102)});
        QVERIFY(TablesLoaded());
        QCOMPARE(Big5ToGbEntry(99), 0xA3AC);
        QCOMPARE(Big5ToGbEntry(100), 0);
        QCOMPARE(Big5ToGbEntry(Big5Index(0xB0, 0xEA)), 0);  // 國, loaded before from the real block
        QCOMPARE(Big5ToGbEntry(14757), 0);
    }

    void indexOutsideTheTableIsBlank() {
        LoadTables();
        QCOMPARE(GbToBig5Entry(-1), kNoCounterpart);
        QCOMPARE(GbToBig5Entry(kGbToBig5Entries), kNoCounterpart);
        QCOMPARE(Big5ToGbEntry(kBig5ToGbEntries), kNoCounterpart);
    }
};

int RunCodeTableTests(int argc, char** argv) {
    TestCodeTables tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "test_code_tables.moc"
