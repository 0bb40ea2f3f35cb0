// What a write-back writes: a list of (offset, bytes) built only after every value was checked, and
// applied to the file's bytes in memory in the order it was built.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmora {

class SavePatch {
  public:
    void PutU8(int offset, std::uint8_t value);
    void PutI16(int offset, std::int16_t value);
    void PutI32(int offset, std::int32_t value);
    void PutBytes(int offset, std::string_view bytes);

    bool empty() const { return writes_.empty(); }
    const std::vector<std::pair<int, std::string>>& writes() const { return writes_; }
    // Every byte offset the patch writes.
    std::set<int> Offsets() const;
    // True when every byte written lies inside a file of `size` bytes and below the offset limit.
    bool FitsFileOf(std::size_t size) const;
    // Writes the patch into `bytes`; the caller has checked FitsFileOf.
    void ApplyTo(std::vector<std::uint8_t>& bytes) const;

  private:
    std::vector<std::pair<int, std::string>> writes_;
};

}  // namespace velmora
