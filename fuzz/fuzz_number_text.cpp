// Arbitrary text through the number parser of every box. Checks what the parser promises: a parsed
// number reads back from its plain decimal form, a field takes exactly the values of its range,
// and adding one to the text moves its rounded value by one (a half may round the other way).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/number_text.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velmora;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto value = ParseRoundedInteger(text);
    const auto plusOne = AddOneToNumberText(text);
    if (!value) {
        for (IntWidth width : {IntWidth::kU8, IntWidth::kI16, IntWidth::kI32}) {
            Check(!ParseField(text, width));
        }
        return 0;
    }
    Check(ParseRoundedInteger(std::to_string(*value)) == value);
    for (IntWidth width : {IntWidth::kU8, IntWidth::kI16, IntWidth::kI32}) {
        const IntRange range = RangeOf(width);
        const bool fits = *value >= range.min && *value <= range.max;
        const auto field = ParseField(text, width);
        Check(fits ? field == value : !field);
    }
    Check(plusOne.has_value());
    constexpr std::int64_t kSafe = 999'999'999'999'999'990;
    if (*value > -kSafe && *value < kSafe) {
        const auto next = ParseRoundedInteger(*plusOne);
        Check(next && *next - *value >= 0 && *next - *value <= 2);
    }
    return 0;
}
