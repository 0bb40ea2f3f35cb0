/*
 * Formats offset sets and byte runs as space-separated text for test messages; the vector overload
 * of Hex passes a view of its slice to the string_view overload.
 */
#include "tests/support/test_text.h"

namespace velmora::testing {

std::string Listed(const std::set<int>& offsets) {
    std::string out;
    for (int offset : offsets) {
        // A space only between entries, so an empty set gives an empty string.
        if (!out.empty()) out += ' ';
        out += std::to_string(offset);
    }
    return out;
}

std::string Hex(const std::vector<std::uint8_t>& bytes, int first, int count) {
    return Hex(std::string_view(reinterpret_cast<const char*>(bytes.data()) + first,
                                static_cast<std::size_t>(count)));
}

std::string Hex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (const char c : bytes) {
        // Unsigned so a byte such as 0xA4 splits into 10 and 4, giving "a4".
        const auto byte = static_cast<unsigned char>(c);
        if (!out.empty()) out += ' ';
        out += kDigits[byte >> 4];
        out += kDigits[byte & 0xF];
    }
    return out;
}

}  // namespace velmora::testing
