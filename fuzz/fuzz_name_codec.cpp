// Arbitrary bytes through both name conversions. A conversion maps each character to one of the
// same width and copies every other byte, so a name never changes its length on the way.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "codec/name_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (velmora::DecodeName(bytes).size() != size) std::abort();
    if (velmora::EncodeName(bytes).size() != size) std::abort();
    return 0;
}
