// How tests print bytes and offsets in their failure messages.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::testing {

// "12 13 40": the offsets in order, for comparing sets of changed offsets.
std::string Listed(const std::set<int>& offsets);

// "a4 fd 20 20": `count` bytes from `first` in hexadecimal.
std::string Hex(const std::vector<std::uint8_t>& bytes, int first, int count);
// Every byte of `bytes` so.
std::string Hex(std::string_view bytes);

}  // namespace velmora::testing
