// The number parser every box uses: what counts as a number, rounding, ranges and "+1" arithmetic.
#include <doctest.h>

#include <cstdint>
#include <string>

#include "core/number_text.h"

using namespace velmora;

TEST_CASE("ParseField") {
    struct Row {
        const char* name;
        const char* text;
        IntWidth width;
        bool ok;
        // Checked only when ok is true. Refused rows carry 0.
        int value;
    };
    // clang-format off
    const Row rows[] = {
        {"plain",           "42", IntWidth::kI16, true, 42},
        {"half down even",  "12.5", IntWidth::kI16, true, 12},
        {"half up even",    "13.5", IntWidth::kI16, true, 14},
        {"above half",      "12.51", IntWidth::kI16, true, 13},
        {"below half",      "12.4999999", IntWidth::kI16, true, 12},
        {"minus half",      "-0.5", IntWidth::kI16, true, 0},
        {"minus 1.5",       "-1.5", IntWidth::kI16, true, -2},
        {"blanks",          " 7 ", IntWidth::kI16, true, 7},
        {"plus sign",       "+8", IntWidth::kI16, true, 8},
        {"leading point",   ".6", IntWidth::kI16, true, 1},
        {"trailing point",  "5.", IntWidth::kI16, true, 5},
        {"long fraction",   "2.500000000000000000001", IntWidth::kI16, true, 3},
        {"exponent",        "1e3", IntWidth::kI16, false, 0},
        {"hexadecimal",     "0x10", IntWidth::kI16, false, 0},
        {"empty",           "", IntWidth::kI16, false, 0},
        {"blank",           "   ", IntWidth::kI16, false, 0},
        {"sign only",       "+", IntWidth::kI16, false, 0},
        {"double sign",     "--1", IntWidth::kI16, false, 0},
        {"point only",      ".", IntWidth::kI16, false, 0},
        {"inner blank",     "1 2", IntWidth::kI16, false, 0},
        {"separator",       "1,000", IntWidth::kI32, false, 0},
        {"i16 max",         "32767", IntWidth::kI16, true, 32767},
        {"i16 over",        "32768", IntWidth::kI16, false, 0},
        {"i16 rounds over", "32767.5", IntWidth::kI16, false, 0},
        {"i16 min",         "-32768", IntWidth::kI16, true, -32768},
        {"i16 under",       "-32769", IntWidth::kI16, false, 0},
        {"i32 min",         "-2147483648", IntWidth::kI32, true, int(-2147483648LL)},
        {"i32 under",       "-2147483649", IntWidth::kI32, false, 0},
        {"i32 max",         "2147483647", IntWidth::kI32, true, 2147483647},
        {"u8 max",          "255", IntWidth::kU8, true, 255},
        {"u8 over",         "256", IntWidth::kU8, false, 0},
        {"u8 negative",     "-1", IntWidth::kU8, false, 0},
        {"huge",            "99999999999999999999999", IntWidth::kI32, false, 0},
    };
    // clang-format on
    for (const Row& row : rows) {
        CAPTURE(row.name);
        const auto parsed = ParseField(row.text, row.width);
        CHECK(parsed.has_value() == row.ok);
        // The guard keeps an unexpected failure from dereferencing an empty optional. The mismatch
        // is already reported by the check above.
        if (row.ok && parsed) CHECK(*parsed == row.value);
    }
}

// Found by fuzzing: "999999999999999999.5" rounded to 10^18 while "1000000000000000000" itself was
// refused.
TEST_CASE("the rounded magnitude's limit") {
    // ParseRoundedInteger accepts magnitudes up to 10^18 inclusive, both signs, after rounding
    // half to even. For example, 999999999999999999.5 lies between an odd and an even neighbour,
    // so it goes up to 10^18 and is kept. 10^18 + 0.5 goes down to the even 10^18 and is kept.
    // 10^18 + 0.6 rounds to 10^18 + 1 and is refused.
    struct Row {
        const char* name;
        const char* text;
        bool ok;
        std::int64_t value;
    };
    // clang-format off
    const Row rows[] = {
        {"rounds up to the limit", "999999999999999999.5", true, std::int64_t(1000000000000000000)},
        {"the limit",              "1000000000000000000", true, std::int64_t(1000000000000000000)},
        {"minus the limit",        "-1000000000000000000", true, std::int64_t(-1000000000000000000)},
        {"half above, even",       "1000000000000000000.5", true, std::int64_t(1000000000000000000)},
        {"rounds past the limit",  "1000000000000000000.6", false, std::int64_t(0)},
        {"past the limit",         "1000000000000000001", false, std::int64_t(0)},
        {"twenty nines",           "99999999999999999999", false, std::int64_t(0)},
    };
    // clang-format on
    for (const Row& row : rows) {
        CAPTURE(row.name);
        const auto parsed = ParseRoundedInteger(row.text);
        CHECK(parsed.has_value() == row.ok);
        if (parsed) CHECK(*parsed == row.value);
    }
}

// Adds one to the decimal text exactly and keeps the fraction. Trailing zeros are dropped ("1.50"
// gives "2.5") and so are the blanks around the number. The sum can cross zero ("-0.5" gives
// "0.5"), and no width bounds it: twenty nines carry to a 1 followed by twenty zeros. An empty
// expected result means no sum.
TEST_CASE("AddOneToNumberText") {
    struct Row {
        const char* name;
        std::string text, result;  // no result: not a number
    };
    // clang-format off
    const Row rows[] = {
        {"whole",          "7", "8"},
        {"half",           "2.5", "3.5"},
        {"carry",          "99", "100"},
        {"carry fraction", "9.75", "10.75"},
        {"minus one",      "-1", "0"},
        {"minus 7",        "-7", "-6"},
        {"minus half",     "-0.5", "0.5"},
        {"minus 1.25",     "-1.25", "-0.25"},
        {"trailing zeros", "1.50", "2.5"},
        {"blanks",         " 3 ", "4"},
        {"not a number",   "abc", ""},
        {"empty",          "", ""},
        {"big",            "99999999999999999999", "100000000000000000000"},
    };
    // clang-format on
    for (const Row& row : rows) {
        CAPTURE(row.name);
        const auto sum = AddOneToNumberText(row.text);
        CHECK(sum.has_value() == !row.result.empty());
        if (sum) CHECK(*sum == row.result);
    }
}

// The bounds apply to the unrounded value. So "99.4" is out even though it would round to 99, and
// "-0.2" is out even though it would round to 0, while "-0.0" equals 0 and is within.
TEST_CASE("NumberWithin") {
    struct Row {
        const char* name;
        const char* text;
        bool within;  // within 0 ... 99, before rounding
    };
    // clang-format off
    const Row rows[] = {
        {"zero",          "0", true},
        {"minus zero",    "-0.0", true},
        {"top",           "99", true},
        {"fraction",      "98.6", true},
        {"above top",     "99.01", false},
        {"rounds to top", "99.4", false},
        {"just below",    "-0.2", false},
        {"negative",      "-3", false},
        {"far above",     "150", false},
        {"not a number",  "abc", false},
        {"empty",         "", false},
        {"huge",          "1234567890123456789012", false},
    };
    // clang-format on
    for (const Row& row : rows) {
        CAPTURE(row.name);
        CHECK(NumberWithin(row.text, 0, 99) == row.within);
    }
}

// The larger of the box's number and the best value 8000, exactly; the best value for a text that
// is not a number.
TEST_CASE("BestText") {
    struct Row {
        const char* name;
        std::string shown, kept;
    };
    // Too large for any integer width, so this row shows the comparison is made on the full
    // number: the text is kept.
    const std::string huge = "1234567890123456789012";
    // clang-format off
    const Row rows[] = {
        {"above",          "30000",   "30000"},
        {"below",          "7999",    "8000"},
        {"equal",          "8000",    "8000"},
        {"equal fraction", "8000.0",  "8000"},
        {"just above",     "8000.01", "8000.01"},
        {"just below",     "7999.99", "8000"},
        {"blanks above",   " 9000 ",  " 9000 "},
        {"negative",       "-9000",   "8000"},
        {"not a number",   "abc",     "8000"},
        {"exponent",       "1e9",     "8000"},
        {"empty",          "",        "8000"},
        {"past any range", huge,      huge},
        {"far below",      "-" + huge, "8000"},
    };
    // clang-format on
    for (const Row& row : rows) {
        CAPTURE(row.name);
        // Returns the shown text unchanged, blanks included, only when its value is strictly above
        // 8000. Otherwise, including when the text is not a number, the best text is returned. So
        // "8000.0" gives "8000", while "8000.01" is kept.
        CHECK(BestText(row.shown, "8000") == row.kept);
    }
}

TEST_CASE("RangeMessage") {
    // The label is followed by a space and then kI16's bounds, -32768 and 32767, written out in
    // full.
    CHECK(RangeMessage("年龄:", RangeOf(IntWidth::kI16)) ==
          std::string("年龄: 必须是 -32768 到 32767 之间的整数"));
}
