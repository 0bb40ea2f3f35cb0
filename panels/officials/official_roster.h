// The officials' section: one 47-byte record per official from offset 758, read from the document
// in file order through the rows of kOfficialFields; the post and title names; the rules that put
// the frame's boxes into the document on every change; and the write-back of the selected
// official.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/panel_answer.h"
#include "core/roster.h"
#include "core/save_document.h"
#include "panels/officials/official_fields.h"

namespace velmora {

// The row of a box in kOfficialFields.
const OfficialField& OfficialFieldOf(OfficialBox box);

// True when `selected` (a list's selected row, -1 for none) is an official the load of `document`
// placed.
bool IsOfficialOf(const SaveDocument& document, int selected);

// The name of official `i` of `document` (GB2312), as edited or else as stored: its list line; its
// frame's caption is FrameCaption of it.
std::string OfficialName(const SaveDocument& document, int i);

// What the text box of `box` shows for official `i`: a number in decimal, the name as edited or
// else as stored (GB2312).
std::string OfficialBoxText(const SaveDocument& document, int i, OfficialBox box);

// The number of box `box`'s row in official `i`'s record (the title, the post and the numbers).
std::int32_t OfficialNumber(const SaveDocument& document, int i, OfficialBox box);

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
using OfficialTexts = RosterTexts<OfficialBox>;

// The rule of box `box`'s row, run on every change of its text while official `selected` is shown
// (-1 or a row past the roster means none). kZeroTo99: any text but 0 ... 99, or none, gives back
// "99" for the box; a text within range goes into the document rounded, halves to even. kRefill:
// an emptied box gets the name back as the document holds it; any other text is held as the
// name's edit, and the list line shows it. The other rows have no text box.
EditAnswer EditOfficialField(SaveDocument& document, int selected, OfficialBox box,
                             std::string_view gbText);

// The title box's choice: `entry` is the position of the chosen NobleTitle entry, -1 when the
// box holds typed text, which stores nothing.
void SelectOfficialTitle(SaveDocument& document, int selected, int entry);

// "最佳值": puts each row's best value into the selected official's record, and answers the texts
// of their boxes in table order. Rows without one stay. While no official is selected the boxes
// still get their texts, and nothing is stored.
OfficialTexts ApplyOfficialBestValues(SaveDocument& document, int selected);

// Shown when a name is shorter than three characters; for two characters the player types a space
// between them.
inline constexpr std::string_view kOfficialNameTooShort = "名字不能少于三个,两个字请补空格";

// "修改": the selected official's fields at its record's offset plus each row's offset, as one
// patch of the numbers as the document holds them and of the name when it was edited, or the
// refusal of an edited name that cannot be stored. Nothing when no official is selected. The post,
// an untouched name and the bytes no row names are never part of the patch.
std::optional<WriteAnswer> WriteOfficial(const SaveDocument& document, int selected);

// The officials' rules as the roster view calls them. "修改" reads no box: every field it writes is
// in the document, and the view calls it only on a selected official.
inline constexpr RosterRules<OfficialBox, kOfficialBoxCount> kOfficialRoster{
    LoadStage::kOfficials,
    [](const SaveDocument& document) { return document.officialsRead(); },
    [](const SaveDocument& document, int entry) { return document.Official(entry); },
    &OfficialName,
    &OfficialBoxText,
    &EditOfficialField,
    [](const SaveDocument& document, int selected,
       const RosterRules<OfficialBox, kOfficialBoxCount>::BoxTexts&) {
        return WriteOfficial(document, selected).value();
    },
    &ApplyOfficialBestValues,
};

}  // namespace velmora
