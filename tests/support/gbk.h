// Texts of the tests as the window converts them: UTF-8 to the GBK bytes of code page 936 and back,
// through the GBK table of tests/support (gbk_to_unicode.ins), with no library's converter, so that
// the same conversion runs wherever the tests do.
#pragma once

#include <string>
#include <string_view>

namespace velmora::testing {

// UTF-8 text to GBK bytes; a character GBK lacks becomes "?", as the window's converter makes it.
std::string Gb(std::string_view utf8);
// GBK bytes to UTF-8 text; a byte that starts no GBK character becomes U+FFFD.
std::string Utf8(std::string_view gb);

// The characters of UTF-8 text (a malformed byte is U+FFFD), and one character as UTF-8.
std::u32string Chars(std::string_view utf8);
std::string Utf8Of(char32_t ch);

}  // namespace velmora::testing
