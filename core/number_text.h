// The numbers typed into the editor's boxes: an optional sign, digits and an optional fraction,
// blanks around them ignored. Rounding is half to even, done exactly on the decimal digits.
// Exponents and hexadecimal forms are not numbers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

enum class IntWidth { kU8, kI16, kI32 };

struct IntRange {
    std::int64_t min;
    std::int64_t max;
};

IntRange RangeOf(IntWidth width);

// The text's number rounded to an integer, halves to even; nullopt when the text is not a number or
// its magnitude passes 10^18.
std::optional<std::int64_t> ParseRoundedInteger(std::string_view text);

// The text's rounded number when it fits `width`, otherwise nullopt.
std::optional<std::int32_t> ParseField(std::string_view text, IntWidth width);

// True when the text is a number whose exact value, before any rounding, lies in [min, max]:
// "-0.2" lies below 0 and "99.5" above 99.
bool NumberWithin(std::string_view text, std::int64_t min, std::int64_t max);

// What a best-values button leaves in a box showing `shown`: the larger of the two. `shown` itself
// when it is a number whose exact value lies above `best` (a whole number, as "8000"); otherwise,
// a text that is not a number included, `best`.
std::string BestText(std::string_view shown, std::string_view best);

// The text's number plus one, exactly, in its shortest decimal form ("2.5" gives "3.5", "7" gives
// "8"); nullopt when the text is not a number.
std::optional<std::string> AddOneToNumberText(std::string_view text);

// "<label> 必须是 <min> 到 <max> 之间的整数": the message for a box whose text cannot be stored.
std::string RangeMessage(std::string_view label, IntRange range);

}  // namespace velmora
