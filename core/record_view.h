// One record of a save file: a slice of its bytes, read at offsets within the record. A field that
// would pass the end of the slice, the end of the file or the offset limit reads as nothing. Names
// are decoded when they are read, that is when a panel shows them; a name edited since the load
// reads as the text typed.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "core/name_field.h"
#include "core/save_file.h"

namespace velmora {

// The names edited since the load and not yet written: file offset of the field -> GB2312 text.
using NameEdits = std::map<int, std::string>;

class RecordView {
  public:
    // `size` bytes of `file` from `offset`, with the names of `edits`; `file` and `edits` must
    // outlive the view.
    RecordView(const SaveFile& file, int offset, int size, const NameEdits* edits = nullptr);

    // The file offset of the record's byte `field`.
    int At(int field) const { return offset_ + field; }

    std::optional<std::uint8_t> U8(int field) const;
    std::optional<std::int16_t> I16(int field) const;
    std::optional<std::int32_t> I32(int field) const;
    // The text of a name of exactly `chars` characters (GB2312).
    std::optional<std::string> NameText(int field, int chars) const;
    // The text of a three-character name field, where a blank second slot marks a two-character
    // name (GB2312).
    std::optional<std::string> BlankMiddleNameText(int field) const;

  private:
    bool Holds(int field, std::size_t width) const;
    // The edited text of the name at `field`, else the text of `read` when the record holds it.
    std::optional<std::string> Shown(int field, std::optional<StoredName> read) const;

    const SaveFile* file_;
    int offset_;
    int size_;
    const NameEdits* edits_;
};

}  // namespace velmora
