// The officials' section: one 47-byte record per official from offset 758, read into the
// OfficialTable in file order through the rows of kOfficialFields; the post and title names; the
// rules that copy the frame's boxes into the selected entry on every change; and the write-back of
// the selected official.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/name_field.h"
#include "core/panel_answer.h"
#include "core/record_view.h"
#include "core/roster.h"
#include "core/save_document.h"
#include "panels/officials/official_fields.h"

namespace velmora {

// The row of a box in kOfficialFields.
const OfficialField& OfficialFieldOf(OfficialBox box);

// One official as held by the panel: the record's numbers by box, and its name.
using OfficialEntry = RosterEntry<OfficialBox, kOfficialBoxCount>;

// The officials a load placed, in file order: entry i is the record at OfficialRecordOffset(i).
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

// Texts of text boxes (GB2312), in the order they are set.
using OfficialTexts = std::vector<std::pair<OfficialBox, std::string>>;

// What the text boxes show for an official, in table order: the numbers in decimal and the name.
OfficialTexts ShownOfficial(const OfficialEntry& entry);

// The rule of box `box`'s row, run on every change of its text while official `selected` is shown
// (a row outside the table means none). kZeroTo99: any text but 0 ... 99, or none, gives back "99"
// for the box; a text within range is stored rounded, halves to even. kRefill: an emptied box gets
// the held name back; any other text is stored as it is, and the list line shows it. The other
// rows have no text box.
EditAnswer EditOfficialField(OfficialTable& table, int selected, OfficialBox box,
                             std::string_view text);

// The title box's choice: `entry` is the position of the chosen NobleTitle entry, -1 when the
// box holds typed text, which stores nothing.
void SelectOfficialTitle(OfficialTable& table, int selected, int entry);

// "最佳值": stores each row's best value as the selected official's, and answers the texts of their
// boxes in table order. Rows without one stay. While no official is selected the boxes still get
// their texts, and nothing is stored.
OfficialTexts ApplyOfficialBestValues(OfficialTable& table, int selected);

// Shown when a name is shorter than three characters; for two characters the player types a space
// between them.
inline constexpr std::string_view kOfficialNameTooShort = "名字不能少于三个,两个字请补空格";

// "修改": the selected official's fields at OfficialRecordOffset(selected) plus each row's offset,
// as one patch, or the refusal of a name that cannot be stored. Nothing when no official is
// selected. The post and the bytes no row names are never part of the patch.
std::optional<WriteAnswer> WriteOfficial(const OfficialTable& table, int selected);

}  // namespace velmora
