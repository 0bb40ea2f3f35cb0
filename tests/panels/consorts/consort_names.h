// Consorts' name fields of chosen bytes in a built save, for the tests of names whose stored bytes
// the window cannot show as they are or that read as text encoding to other bytes.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "tests/support/save_builder.h"

namespace velmora::testing {

// 于 妃: 于 (a4 5f) reads as the text that 於 (a9 f3) reads as too, and that text encodes as 於.
// A write that encoded this name again would change its first two bytes.
inline constexpr std::string_view kReencodedName{"\xA4\x5F\x20\x20\xA6\x6D", 6};

// Puts `field` into the name bytes of consort `k` of `bytes`, the save of `contents` built.
inline void PutConsortName(std::vector<std::uint8_t>& bytes, const SaveContents& contents, int k,
                           std::string_view field) {
    std::copy(field.begin(), field.end(), bytes.begin() + BuiltConsortBase(contents) + 24 * k);
}

}  // namespace velmora::testing
