// The consorts' section: exactly 28 ConsortRecords of 24 bytes from consortBase, read into the
// ConsortTable in file order.
#pragma once

#include <optional>
#include <vector>

#include "shell/name_field.h"
#include "shell/save_file.h"

namespace velmora {

// Field offsets inside a ConsortRecord. Bytes 6-7, 11 and 14-23 are not interpreted.
namespace consort_field {
inline constexpr int kName = 0;         // three-character name field, 6 bytes
inline constexpr int kAge = 8;          // u8
inline constexpr int kAppearance = 9;   // u8
inline constexpr int kExperience = 10;  // u8
inline constexpr int kAbility = 12;     // i16
}  // namespace consort_field

// Where one consort's fields lie in the file, as found by the last load.
struct ConsortFieldOffsets {
    int name, age, appearance, experience, ability;
};

struct ConsortEntry {
    std::string name;       // GB2312 editor text
    StoredName loadedName;  // the name as read, written back unchanged while `name` is unchanged
    int age = 0, appearance = 0, experience = 0;
    int ability = 0;
    ConsortFieldOffsets consortFieldOffsets{};
};

using ConsortTable = std::vector<ConsortEntry>;

// Consort `k`'s record in a section starting at `consortBase`; nullopt when a field cannot be read.
std::optional<ConsortEntry> ReadConsort(const SaveFile& file, int consortBase, int k);

}  // namespace velmora
