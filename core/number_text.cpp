#include "core/number_text.h"

#include <algorithm>
#include <utility>

namespace velmora {
namespace {

// A decimal number as written: sign, integer digits and fraction digits, without leading zeros in
// the integer part or trailing zeros in the fraction.
struct Decimal {
    bool negative = false;
    std::string whole;     // "" for zero
    std::string fraction;  // "" for none
};

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::string_view TakeDigits(std::string_view& text) {
    std::size_t n = 0;
    while (n < text.size() && IsDigit(text[n])) ++n;
    std::string_view digits = text.substr(0, n);
    text.remove_prefix(n);
    return digits;
}

// Drops leading zeros of the whole part, trailing zeros of the fraction and the sign of zero.
Decimal MakeDecimal(bool negative, std::string_view whole, std::string_view fraction) {
    whole.remove_prefix(std::min(whole.find_first_not_of('0'), whole.size()));
    fraction = fraction.substr(0, fraction.find_last_not_of('0') + 1);
    return {negative && !(whole.empty() && fraction.empty()), std::string(whole),
            std::string(fraction)};
}

std::optional<Decimal> ParseDecimal(std::string_view text) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    std::string_view whole = TakeDigits(text);
    std::string_view fraction;
    if (!text.empty() && text.front() == '.') {
        text.remove_prefix(1);
        fraction = TakeDigits(text);
    }
    if (!text.empty() || (whole.empty() && fraction.empty())) return std::nullopt;
    return MakeDecimal(negative, whole, fraction);
}

// The integers next to a decimal of at most 18 whole digits: the largest not above it and the
// smallest not below it.
std::pair<std::int64_t, std::int64_t> FloorAndCeil(const Decimal& d) {
    const std::int64_t magnitude = d.whole.empty() ? 0 : std::stoll(d.whole);
    const std::int64_t pastFraction = d.fraction.empty() ? 0 : 1;
    return {d.negative ? -(magnitude + pastFraction) : magnitude,
            d.negative ? -magnitude : magnitude + pastFraction};
}

// Adds one unit in the last place to a string of digits.
std::string Increment(std::string digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return digits;
        }
        *it = '0';
    }
    return "1" + digits;
}

std::string PadLeft(const std::string& digits, std::size_t width) {
    return std::string(width - std::min(width, digits.size()), '0') + digits;
}

// a + b or a - b (a >= b) on digit strings of equal length.
std::string AddDigits(const std::string& a, const std::string& b, bool subtract) {
    std::string out(a.size(), '0');
    int carry = 0;
    for (std::size_t i = a.size(); i-- > 0;) {
        int v = (a[i] - '0') + (subtract ? -(b[i] - '0') : (b[i] - '0')) + carry;
        carry = subtract ? (v < 0 ? -1 : 0) : (v > 9 ? 1 : 0);
        v -= carry * 10;
        out[i] = static_cast<char>('0' + v);
    }
    return carry > 0 ? "1" + out : out;
}

std::string Format(const Decimal& d) {
    std::string out = d.whole.empty() ? "0" : d.whole;
    if (!d.fraction.empty()) out += "." + d.fraction;
    return d.negative ? "-" + out : out;
}

}  // namespace

IntRange RangeOf(IntWidth width) {
    switch (width) {
        case IntWidth::kU8:
            return {0, 255};
        case IntWidth::kI16:
            return {-32768, 32767};
        case IntWidth::kI32:
            return {-2147483648LL, 2147483647LL};
    }
    return {0, 0};
}

std::optional<std::int64_t> ParseRoundedInteger(std::string_view text) {
    // 10^18 has 19 digits; the rounded magnitude is compared as a digit string of that length.
    const std::string kMaxMagnitude = "1" + std::string(18, '0');
    auto d = ParseDecimal(text);
    if (!d || d->whole.size() > kMaxMagnitude.size()) return std::nullopt;
    std::string whole = d->whole.empty() ? "0" : d->whole;
    const std::string& f = d->fraction;
    const bool above = !f.empty() && (f[0] > '5' || (f[0] == '5' && f.size() > 1));
    const bool half = f == "5";
    const bool odd = (whole.back() - '0') % 2 == 1;
    if (above || (half && odd)) whole = Increment(whole);
    if (PadLeft(whole, kMaxMagnitude.size()) > kMaxMagnitude) return std::nullopt;
    const std::int64_t magnitude = std::stoll(whole);
    return d->negative ? -magnitude : magnitude;
}

std::optional<std::int32_t> ParseField(std::string_view text, IntWidth width) {
    const auto value = ParseRoundedInteger(text);
    const IntRange range = RangeOf(width);
    if (!value || *value < range.min || *value > range.max) return std::nullopt;
    return static_cast<std::int32_t>(*value);
}

bool NumberWithin(std::string_view text, std::int64_t min, std::int64_t max) {
    auto d = ParseDecimal(text);
    if (!d || d->whole.size() > 18) return false;
    const auto [floor, ceil] = FloorAndCeil(*d);
    // For integer bounds: value >= min exactly when floor(value) >= min, value <= max when
    // ceil(value) <= max.
    return floor >= min && ceil <= max;
}

std::string BestText(std::string_view shown, std::string_view best) {
    const auto d = ParseDecimal(shown);
    const auto bound = ParseRoundedInteger(best);
    if (!d || !bound) return std::string(best);
    // value > bound exactly when ceil(value) > bound; a whole part of 19 digits or more lies past
    // any bound on its side of zero.
    const bool above = d->whole.size() > 18 ? !d->negative : FloorAndCeil(*d).second > *bound;
    return std::string(above ? shown : best);
}

std::optional<std::string> AddOneToNumberText(std::string_view text) {
    auto d = ParseDecimal(text);
    if (!d) return std::nullopt;
    // Work on all digits as one integer scaled by the fraction's length: adding one adds 10^scale.
    const std::size_t scale = d->fraction.size();
    const std::string value = d->whole + d->fraction;
    std::string one(scale + 1, '0');  // 10^scale
    one.front() = '1';
    const std::size_t width = std::max(value.size(), one.size());
    const std::string a = PadLeft(value, width);
    const std::string b = PadLeft(one, width);
    std::string sum;
    bool negative = false;
    if (!d->negative) {
        sum = AddDigits(a, b, false);
    } else if (b <= a) {  // equal lengths: string order is numeric order
        sum = AddDigits(a, b, true);
        negative = true;
    } else {
        sum = AddDigits(b, a, true);
    }
    sum = PadLeft(sum, scale + 1);
    const std::string_view digits = sum;
    return Format(MakeDecimal(negative, digits.substr(0, digits.size() - scale),
                              digits.substr(digits.size() - scale)));
}

std::string RangeMessage(std::string_view label, IntRange range) {
    return std::string(label) + " 必须是 " + std::to_string(range.min) + " 到 " +
           std::to_string(range.max) + " 之间的整数";
}

}  // namespace velmora
