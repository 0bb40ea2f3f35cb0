// The officials' section: one 47-byte OfficialRecord per official from offset 758, read into the
// OfficialTable in file order; the post and title names; the rules that copy the frame's boxes into
// the selected entry on every change; and the write-back of the selected official.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/name_field.h"
#include "core/record_view.h"
#include "core/save_document.h"
#include "core/save_layout.h"
#include "core/save_patch.h"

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
static_assert(kPost + 1 == kOfficialReadSize);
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

// An official's record, its name decoded; nullopt when one of its fields cannot be read.
std::optional<OfficialEntry> ReadOfficial(const RecordView& record);
// The officials the load of `document` placed, in file order.
OfficialTable ReadOfficials(const SaveDocument& document);

// Post code -> post name (UTF-8). Codes 0-12 are the court, 13-42 the regional governors and 43-72
// the regional generals; 33 and 63 have no post.
inline constexpr int kNamedPostCodes = 73;
extern const std::array<std::string_view, kNamedPostCodes> PostTable;
// The post name of `code`, "无" for a code without one.
std::string_view PostName(int code);

// The entries of the title box in order (UTF-8); an entry's position is the stored title.
inline constexpr int kTitleCount = 7;
extern const std::array<std::string_view, kTitleCount> NobleTitle;
// The title box's entry for a stored title; nullopt for a value above the last entry.
std::optional<int> TitleEntryOf(int title);

// The frame's seven boxes: age, intelligence, force, integrity, loyalty, experience, name.
inline constexpr int kOfficialBoxCount = 7;
inline constexpr int kNameBox = 6;
using OfficialBoxTexts = std::array<std::string, kOfficialBoxCount>;

// What the boxes show for an official: the numbers in decimal and the name (GB2312 bytes).
OfficialBoxTexts OfficialTexts(const OfficialEntry& entry);

// The rule run on every change of box `box` while official `selected` is shown (a row outside the
// table means none). The numbers take 0 ... 99 only: any other text, or none, gives back "99" for
// the box; a text within range is stored rounded, halves to even. An emptied name box gets the
// stored name back; any other name text is stored as it is. Returns the text the box must show
// instead, or nothing.
std::optional<std::string> EditOfficialField(OfficialTable& table, int selected, int box,
                                             std::string_view text);

// The title box's choice: `entry` is the position of the chosen NobleTitle entry, -1 when the
// box holds typed text, which stores nothing.
void SelectOfficialTitle(OfficialTable& table, int selected, int entry);

// A text the view puts into one of the boxes.
struct BoxText {
    int box;
    std::string text;
};

// "最佳值": stores 99 as the selected official's intelligence, force, integrity, loyalty and
// experience, and answers the texts of their boxes, in that order. Age, title, post and name stay.
// While no official is selected the boxes still get their texts, and nothing is stored.
std::vector<BoxText> ApplyOfficialBestValues(OfficialTable& table, int selected);

// Shown when a name is shorter than three characters; for two characters the player types a space
// between them.
inline constexpr std::string_view kOfficialNameTooShort = "名字不能少于三个,两个字请补空格";

// The write-back of the selected official: its name, age, five numbers and title at the offsets of
// the last load. `name.problem` says why the name cannot be stored; the patch is then empty.
struct OfficialWrite {
    NameWrite name;
    SavePatch patch;
};

// Nothing when no official is selected. The post and the bytes the record does not name are never
// part of the patch.
std::optional<OfficialWrite> WriteOfficial(const OfficialTable& table, int selected);

}  // namespace velmora
