// The GBK table as built into the test support from gbk_to_unicode.ins (see CMakeLists.txt).
#pragma once

#include <cstddef>

namespace velmora::embedded {

extern const unsigned char kGbkToUnicodeBlock[];
extern const std::size_t kGbkToUnicodeBlockSize;

}  // namespace velmora::embedded
