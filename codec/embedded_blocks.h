// The two code-page blocks as built into the program from resources/ (see codec/CMakeLists.txt).
#pragma once

#include <cstddef>

namespace velmora::embedded {

extern const unsigned char kGbToBig5Block[];  // block 101, resources/gb_to_big5.ins
extern const std::size_t kGbToBig5BlockSize;
extern const unsigned char kBig5ToGbBlock[];  // block 102, resources/big5_to_gb.ins
extern const std::size_t kBig5ToGbBlockSize;

}  // namespace velmora::embedded
