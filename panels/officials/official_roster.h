// The officials' section: one 47-byte OfficialRecord per official from offset 758, read into the
// OfficialTable in file order.
#pragma once

#include <optional>
#include <vector>

#include "shell/name_field.h"
#include "shell/save_file.h"

namespace velmora {

// Field offsets inside an OfficialRecord. Bytes 6-8 and 22-46 are not interpreted.
namespace official_field {
inline constexpr int kName = 0;           // three-character name field, 6 bytes
inline constexpr int kAge = 9;            // u8
inline constexpr int kIntelligence = 10;  // i16
inline constexpr int kForce = 12;         // i16
inline constexpr int kIntegrity = 14;     // i16
inline constexpr int kLoyalty = 16;       // i16
inline constexpr int kExperience = 18;    // i16
inline constexpr int kTitle = 20;         // u8, index into NobleTitle
inline constexpr int kPost = 21;          // u8, code in PostTable
}  // namespace official_field

// Where one official's fields lie in the file, as found by the last load.
struct OfficialFieldOffsets {
    int name, age, intelligence, force, integrity, loyalty, experience, title;
};

struct OfficialEntry {
    std::string name;       // GB2312 editor text
    StoredName loadedName;  // the name as read, written back unchanged while `name` is unchanged
    int age = 0;
    int intelligence = 0, force = 0, integrity = 0, loyalty = 0, experience = 0;
    int title = 0;
    int post = 0;
    OfficialFieldOffsets officialFieldOffsets{};
};

using OfficialTable = std::vector<OfficialEntry>;

// Official `index`'s record; nullopt when one of its fields cannot be read.
std::optional<OfficialEntry> ReadOfficial(const SaveFile& file, int index);

}  // namespace velmora
