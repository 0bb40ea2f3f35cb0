// The children's section: childCount ChildRecords of 21 bytes from childBase, read into the
// ChildTable in file order.
#pragma once

#include <optional>
#include <vector>

#include "shell/name_field.h"
#include "shell/save_file.h"

namespace velmora {

// Field offsets inside a ChildRecord. Bytes 4-6 and 15-20 are not interpreted.
namespace child_field {
inline constexpr int kName = 0;  // two-character name field, 4 bytes
inline constexpr int kNameChars = 2;
inline constexpr int kAge = 7;         // u8
inline constexpr int kSex = 8;         // u8: 0 male, anything else female
inline constexpr int kMotherName = 9;  // three-character name field, 6 bytes
}  // namespace child_field

// Where one child's fields lie in the file, as found by the last load.
struct ChildFieldOffsets {
    int name, age, sex, motherName;
};

struct ChildEntry {
    std::string name;  // GB2312 editor text
    StoredName loadedName;
    int age = 0;
    int sex = 0;
    std::string motherName;  // GB2312 editor text
    StoredName loadedMotherName;
    ChildFieldOffsets childFieldOffsets{};
};

using ChildTable = std::vector<ChildEntry>;

// Child `c`'s record in a section starting at `childBase`; nullopt when a field cannot be read.
std::optional<ChildEntry> ReadChild(const SaveFile& file, int childBase, int c);

}  // namespace velmora
