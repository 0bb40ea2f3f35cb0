// How tests print bytes and offsets in their failure messages.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <set>
#include <vector>

namespace velmora::testing {

// "12 13 40": the offsets in order, for comparing sets of changed offsets.
QString Listed(const std::set<int>& offsets);

// "a4 fd 20 20": `count` bytes from `first` in hexadecimal.
QByteArray Hex(const std::vector<std::uint8_t>& bytes, int first, int count);

}  // namespace velmora::testing
