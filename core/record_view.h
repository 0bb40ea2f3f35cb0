// One record of a save file: a slice of its bytes, read at offsets within the record. A field that
// would pass the end of the slice, the end of the file or the offset limit reads as nothing. Names
// are decoded when they are read, that is when a panel shows them.
#pragma once

#include <cstdint>
#include <optional>

#include "core/name_field.h"
#include "core/save_file.h"

namespace velmora {

class RecordView {
  public:
    // `size` bytes of `file` from `offset`; `file` must outlive the view.
    RecordView(const SaveFile& file, int offset, int size);

    // The file offset of the record's byte `field`.
    int At(int field) const { return offset_ + field; }

    std::optional<std::uint8_t> U8(int field) const;
    std::optional<std::int16_t> I16(int field) const;
    std::optional<std::int32_t> I32(int field) const;
    // A name of exactly `chars` characters.
    std::optional<StoredName> Name(int field, int chars) const;
    // A three-character name field, where a blank second slot marks a two-character name.
    std::optional<StoredName> BlankMiddleName(int field) const;

  private:
    bool Holds(int field, std::size_t width) const;
    std::optional<StoredName> Within(int field, std::optional<StoredName> name) const;

    const SaveFile* file_;
    int offset_;
    int size_;
};

}  // namespace velmora
