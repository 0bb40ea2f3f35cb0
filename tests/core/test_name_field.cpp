// Name fields: reading two- and three-character names, and planning what a write stores.
#include <QTest>

#include "core/name_field.h"
#include "core/save_patch.h"
#include "tests/support/byte_diff.h"
#include "tests/support/save_builder.h"

using namespace velmora;
using namespace velmora::testing;

namespace {

SaveFile FileOf(const std::string& bytes) {
    return SaveFile(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

using Pieces = std::vector<std::pair<int, std::string>>;

QString Hex(const Pieces& pieces) {
    QStringList out;
    for (const auto& [offset, bytes] : pieces) {
        out << QString::number(offset) + ":" + QByteArray::fromStdString(bytes).toHex(' ');
    }
    return out.join(" | ");
}

}  // namespace

class NameFieldTest : public QObject {
    Q_OBJECT

  private slots:
    void readsThreeCharacterFields_data() {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("storedLength");
        // clang-format off
        QTest::newRow("blank middle") << QByteArray("\xA4\xFD\x20\x20\xA9\xFA", 6) << "王 明" << 6;  // 王, blank, 明
        QTest::newRow("three chars")  << QByteArray("\xA7\xF5\xA5\x40\xA5\xC1", 6) << "李世民" << 6;
        QTest::newRow("big5 middle")  << QByteArray("\xA4\xFD\xA5\x40\xA9\xFA", 6) << "王世明" << 6;
        // clang-format on
    }
    void readsThreeCharacterFields() {
        QFETCH(QByteArray, field);
        QFETCH(QString, text);
        QFETCH(int, storedLength);
        const auto name = ReadBlankMiddleName(FileOf(field.toStdString() + "tail"), 0);
        QVERIFY(name);
        QCOMPARE(QString::fromStdString(Utf8(name->text)), text);
        QCOMPARE(QByteArray::fromStdString(name->stored), field.left(storedLength));
    }

    void readFailsAtTheEndOfTheFile() {
        QVERIFY(!ReadBlankMiddleName(FileOf("\xA4\xFD\x20\x20\xA9"), 0));  // last character cut
        QVERIFY(!ReadName(FileOf("\xA7\xF5\xA5"), 0, 2));
        QVERIFY(ReadName(FileOf("\xA7\xF5\xA5\x40"), 0, 2));
    }

    void twoCharacterHeadNames_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("written");
        // clang-format off
        QTest::newRow("two")   << "贞观"   << QByteArray("\xAD\x73\xC6\x5B");  // 貞 觀
        QTest::newRow("three") << "李世民" << QByteArray("\xA7\xF5\xA5\x40");  // cut after 世
        QTest::newRow("one")   << "李"     << QByteArray("\xA7\xF5\x20\x20");  // a blank slot after it
        QTest::newRow("empty") << ""       << QByteArray("\x20\x20\x20\x20");
        // clang-format on
    }
    void twoCharacterHeadNames() {
        QFETCH(QString, text);
        QFETCH(QByteArray, written);
        QCOMPARE(QByteArray::fromStdString(FitTwoCharName(Gb(text.toStdString()))), written);
    }

    void plansThreeCharacterWrites_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("problem");
        QTest::addColumn<QString>("pieces");
        const int ok = int(NameProblem::kNone);
        // clang-format off
        QTest::newRow("blank middle")      << "王 明"   << ok << "100:a4 fd | 102:20 20 | 104:a9 fa";
        QTest::newRow("three chars")       << "李世民"  << ok << "100:a7 f5 a5 40 a5 c1";
        QTest::newRow("ideographic space") << "王　明"  << ok << "100:a4 fd 20 20 a9 fa";
        QTest::newRow("two, no space")     << "王明"    << int(NameProblem::kTooShort) << "";
        QTest::newRow("empty")             << ""        << int(NameProblem::kTooShort) << "";
        QTest::newRow("four chars")        << "欧阳修文" << int(NameProblem::kTooLong) << "";
        QTest::newRow("long second part")  << "王 明明" << int(NameProblem::kTooLong) << "";
        QTest::newRow("no big5 form")      << "硅王明"  << int(NameProblem::kUnencodable) << "";
        // clang-format on
    }
    void plansThreeCharacterWrites() {
        QFETCH(QString, text);
        QFETCH(int, problem);
        QFETCH(QString, pieces);
        const NameWrite write = PlanBlankMiddleName(Gb(text.toStdString()), 100);
        QCOMPARE(int(write.problem), problem);
        QCOMPARE(Hex(write.pieces), pieces);
    }

    // A character that fills half a two-byte slot is refused in every kind of name field and named
    // in the refusal; only the blank middle of a three-character field may be an ASCII space.
    void refusesOneByteCharacters_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("badChar");  // empty: stored
        // clang-format off
        QTest::newRow("three: letters")          << "three" << "a b"   << "a";
        QTest::newRow("three: digits")           << "three" << "1 2"   << "1";
        QTest::newRow("three: letter last")      << "three" << "王 b"  << "b";
        QTest::newRow("three: letter in middle") << "three" << "王a明" << "a";
        QTest::newRow("three: space first")      << "three" << " 王明" << " ";
        QTest::newRow("three: space last")       << "three" << "王明 " << " ";
        QTest::newRow("three: blank middle")     << "three" << "王 明" << "";
        QTest::newRow("three: ideographic")      << "three" << "　王明" << "";
        QTest::newRow("plain: letter")           << "plain" << "李a"   << "a";
        QTest::newRow("plain: space")            << "plain" << "李 "   << " ";
        QTest::newRow("plain: ideographic")      << "plain" << "李　"  << "";
        QTest::newRow("head: letter")            << "head"  << "a"     << "a";
        QTest::newRow("head: space inside")      << "head"  << "贞 观" << " ";
        QTest::newRow("head: digit")             << "head"  << "贞1"   << "1";
        QTest::newRow("head: ideographic")       << "head"  << "贞　"  << "";
        // clang-format on
    }
    void refusesOneByteCharacters() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, badChar);
        const std::string gb = Gb(text.toStdString());
        NameWrite write;
        if (field == "three") write = PlanBlankMiddleName(gb, 0);
        if (field == "plain") write = PlanPlainName(gb, 0, 2);
        if (field == "head") write.badChar = FirstUnencodable(gb).value_or("");
        QCOMPARE(QString::fromStdString(Utf8(write.badChar)), badChar);
        if (field == "head") return;
        QCOMPARE(int(write.problem),
                 int(badChar.isEmpty() ? NameProblem::kNone : NameProblem::kUnencodable));
        SavePatch patch;  // what is stored fills the whole field
        for (const auto& [offset, bytes] : write.pieces) patch.PutBytes(offset, bytes);
        const int width = badChar.isEmpty() ? (field == "three" ? 6 : 4) : 0;
        QCOMPARE(patch.Offsets(), Span(0, width));
    }

    void refusesBytesOutsideGb2312() {
        const std::string gbkOnly = std::string("\xCD\xF5") + "\x81\x40" + "\xC3\xF7";  // 王 丂 明
        const NameWrite gbk = PlanBlankMiddleName(gbkOnly, 0);
        QCOMPARE(int(gbk.problem), int(NameProblem::kUnencodable));
        QCOMPARE(gbk.badChar, std::string("\x81\x40"));
        const NameWrite stray = PlanPlainName("\xCD\xF5\x80", 0, 2);
        QCOMPARE(int(stray.problem), int(NameProblem::kUnencodable));
        QCOMPARE(PlanBlankMiddleName(Gb("硅王明"), 0).badChar, Gb("硅"));
    }

    void plansPlainNames() {
        QCOMPARE(Hex(PlanPlainName(Gb("李治"), 50, 2).pieces), QString("50:a7 f5 aa 76"));
        QCOMPARE(int(PlanPlainName(Gb("治"), 50, 2).problem), int(NameProblem::kTooShort));
        QCOMPARE(int(PlanPlainName(Gb("李治国"), 50, 2).problem), int(NameProblem::kTooLong));
    }
};

QTEST_APPLESS_MAIN(NameFieldTest)
#include "test_name_field.moc"
