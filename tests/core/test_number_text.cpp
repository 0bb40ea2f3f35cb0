// The number parser every box uses: what counts as a number, rounding, ranges and "+1" arithmetic.
#include <QTest>

#include "core/number_text.h"

using namespace velmora;

Q_DECLARE_METATYPE(velmora::IntWidth)

class NumberTextTest : public QObject {
    Q_OBJECT

  private slots:
    void parseField_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<IntWidth>("width");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("value");
        // clang-format off
        QTest::newRow("plain")           << "42"          << IntWidth::kI16 << true  << 42;
        QTest::newRow("half down even")  << "12.5"        << IntWidth::kI16 << true  << 12;
        QTest::newRow("half up even")    << "13.5"        << IntWidth::kI16 << true  << 14;
        QTest::newRow("above half")      << "12.51"       << IntWidth::kI16 << true  << 13;
        QTest::newRow("below half")      << "12.4999999"  << IntWidth::kI16 << true  << 12;
        QTest::newRow("minus half")      << "-0.5"        << IntWidth::kI16 << true  << 0;
        QTest::newRow("minus 1.5")       << "-1.5"        << IntWidth::kI16 << true  << -2;
        QTest::newRow("blanks")          << " 7 "         << IntWidth::kI16 << true  << 7;
        QTest::newRow("plus sign")       << "+8"          << IntWidth::kI16 << true  << 8;
        QTest::newRow("leading point")   << ".6"          << IntWidth::kI16 << true  << 1;
        QTest::newRow("trailing point")  << "5."          << IntWidth::kI16 << true  << 5;
        QTest::newRow("long fraction")   << "2.500000000000000000001" << IntWidth::kI16 << true << 3;
        QTest::newRow("exponent")        << "1e3"         << IntWidth::kI16 << false << 0;
        QTest::newRow("hexadecimal")     << "0x10"        << IntWidth::kI16 << false << 0;
        QTest::newRow("empty")           << ""            << IntWidth::kI16 << false << 0;
        QTest::newRow("blank")           << "   "         << IntWidth::kI16 << false << 0;
        QTest::newRow("sign only")       << "+"           << IntWidth::kI16 << false << 0;
        QTest::newRow("double sign")     << "--1"         << IntWidth::kI16 << false << 0;
        QTest::newRow("point only")      << "."           << IntWidth::kI16 << false << 0;
        QTest::newRow("inner blank")     << "1 2"         << IntWidth::kI16 << false << 0;
        QTest::newRow("separator")       << "1,000"       << IntWidth::kI32 << false << 0;
        QTest::newRow("i16 max")         << "32767"       << IntWidth::kI16 << true  << 32767;
        QTest::newRow("i16 over")        << "32768"       << IntWidth::kI16 << false << 0;
        QTest::newRow("i16 rounds over") << "32767.5"     << IntWidth::kI16 << false << 0;
        QTest::newRow("i16 min")         << "-32768"      << IntWidth::kI16 << true  << -32768;
        QTest::newRow("i16 under")       << "-32769"      << IntWidth::kI16 << false << 0;
        QTest::newRow("i32 min")         << "-2147483648" << IntWidth::kI32 << true  << int(-2147483648LL);
        QTest::newRow("i32 under")       << "-2147483649" << IntWidth::kI32 << false << 0;
        QTest::newRow("i32 max")         << "2147483647"  << IntWidth::kI32 << true  << 2147483647;
        QTest::newRow("u8 max")          << "255"         << IntWidth::kU8  << true  << 255;
        QTest::newRow("u8 over")         << "256"         << IntWidth::kU8  << false << 0;
        QTest::newRow("u8 negative")     << "-1"          << IntWidth::kU8  << false << 0;
        QTest::newRow("huge")            << "99999999999999999999999" << IntWidth::kI32 << false << 0;
        // clang-format on
    }
    void parseField() {
        QFETCH(QString, text);
        QFETCH(IntWidth, width);
        QFETCH(bool, ok);
        QFETCH(int, value);
        const auto parsed = ParseField(text.toStdString(), width);
        QCOMPARE(parsed.has_value(), ok);
        if (ok) QCOMPARE(*parsed, value);
    }

    // Found by fuzzing: "999999999999999999.5" rounded to 10^18 while "1000000000000000000" itself
    // was refused.
    void roundedMagnitudeLimit_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qint64>("value");
        // clang-format off
        QTest::newRow("rounds up to the limit") << "999999999999999999.5"  << true  << qint64(1000000000000000000);
        QTest::newRow("the limit")              << "1000000000000000000"   << true  << qint64(1000000000000000000);
        QTest::newRow("minus the limit")        << "-1000000000000000000"  << true  << qint64(-1000000000000000000);
        QTest::newRow("half above, even")       << "1000000000000000000.5" << true  << qint64(1000000000000000000);
        QTest::newRow("rounds past the limit")  << "1000000000000000000.6" << false << qint64(0);
        QTest::newRow("past the limit")         << "1000000000000000001"   << false << qint64(0);
        QTest::newRow("twenty nines")           << "99999999999999999999"  << false << qint64(0);
        // clang-format on
    }
    void roundedMagnitudeLimit() {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(qint64, value);
        const auto parsed = ParseRoundedInteger(text.toStdString());
        QCOMPARE(parsed.has_value(), ok);
        if (parsed) QCOMPARE(*parsed, value);
    }

    void addOne_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");
        // clang-format off
        QTest::newRow("whole")          << "7"      << "8";
        QTest::newRow("half")           << "2.5"    << "3.5";
        QTest::newRow("carry")          << "99"     << "100";
        QTest::newRow("carry fraction") << "9.75"   << "10.75";
        QTest::newRow("minus one")      << "-1"     << "0";
        QTest::newRow("minus 7")        << "-7"     << "-6";
        QTest::newRow("minus half")     << "-0.5"   << "0.5";
        QTest::newRow("minus 1.25")     << "-1.25"  << "-0.25";
        QTest::newRow("trailing zeros") << "1.50"   << "2.5";
        QTest::newRow("blanks")         << " 3 "    << "4";
        QTest::newRow("not a number")   << "abc"    << "";
        QTest::newRow("empty")          << ""       << "";
        QTest::newRow("big")            << "99999999999999999999" << "100000000000000000000";
        // clang-format on
    }
    void addOne() {
        QFETCH(QString, text);
        QFETCH(QString, result);
        const auto sum = AddOneToNumberText(text.toStdString());
        QCOMPARE(sum.has_value(), !result.isEmpty());
        if (sum) QCOMPARE(QString::fromStdString(*sum), result);
    }

    void numberWithin_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("within");  // within 0 ... 99, before rounding
        // clang-format off
        QTest::newRow("zero")           << "0"      << true;
        QTest::newRow("minus zero")     << "-0.0"   << true;
        QTest::newRow("top")            << "99"     << true;
        QTest::newRow("fraction")       << "98.6"   << true;
        QTest::newRow("above top")      << "99.01"  << false;
        QTest::newRow("rounds to top")  << "99.4"   << false;
        QTest::newRow("just below")     << "-0.2"   << false;
        QTest::newRow("negative")       << "-3"     << false;
        QTest::newRow("far above")      << "150"    << false;
        QTest::newRow("not a number")   << "abc"    << false;
        QTest::newRow("empty")          << ""       << false;
        QTest::newRow("huge")           << "1234567890123456789012" << false;
        // clang-format on
    }
    void numberWithin() {
        QFETCH(QString, text);
        QFETCH(bool, within);
        QCOMPARE(NumberWithin(text.toStdString(), 0, 99), within);
    }

    // The larger of the box's number and the best value 8000, exactly; the best value for a text
    // that is not a number.
    void bestText_data() {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("kept");
        // clang-format off
        QTest::newRow("above")          << "30000"  << "30000";
        QTest::newRow("below")          << "7999"   << "8000";
        QTest::newRow("equal")          << "8000"   << "8000";
        QTest::newRow("equal fraction") << "8000.0" << "8000";
        QTest::newRow("just above")     << "8000.01" << "8000.01";
        QTest::newRow("just below")     << "7999.99" << "8000";
        QTest::newRow("blanks above")   << " 9000 " << " 9000 ";
        QTest::newRow("negative")       << "-9000"  << "8000";
        QTest::newRow("not a number")   << "abc"    << "8000";
        QTest::newRow("exponent")       << "1e9"    << "8000";
        QTest::newRow("empty")          << ""       << "8000";
        QTest::newRow("past any range") << "1234567890123456789012" << "1234567890123456789012";
        QTest::newRow("far below")      << "-1234567890123456789012" << "8000";
        // clang-format on
    }
    void bestText() {
        QFETCH(QString, shown);
        QFETCH(QString, kept);
        QCOMPARE(QString::fromStdString(BestText(shown.toStdString(), "8000")), kept);
    }

    void rangeMessage() {
        QCOMPARE(QString::fromStdString(RangeMessage("年龄:", RangeOf(IntWidth::kI16))),
                 QStringLiteral("年龄: 必须是 -32768 到 32767 之间的整数"));
    }
};

QTEST_APPLESS_MAIN(NumberTextTest)
#include "test_number_text.moc"
