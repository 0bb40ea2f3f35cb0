// The children's section, read and edited through the document: childCount ChildRecords of 21
// bytes from childBase, listed in file order; what the child frame shows, the rule run on every
// change of one of its boxes, and the write-back of the selected child, all driven by the rows of
// kChildFields; kChildRoster hands them to the roster view. The edits live in the document;
// nothing here holds a copy of a child.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/panel_answer.h"
#include "core/roster.h"
#include "core/save_document.h"
#include "panels/children/child_fields.h"

namespace velmora {

// The row of a box in kChildFields.
const ChildField& ChildFieldOf(ChildBox box);

// Texts of the child frame's boxes by ChildBox (GB2312).
using ChildBoxTexts = std::array<std::string, kChildBoxCount>;

// The text box `box` of the placed child `c` shows: a number as stored, the sex as "男" for 0 and
// "女" for any other value, a name as edited or else as stored (GB2312).
std::string ChildBoxText(const SaveDocument& document, int c, ChildBox box);

// The list line of the placed child `c`: its name as edited or else as stored (GB2312).
std::string ChildListLine(const SaveDocument& document, int c);

// Runs the rule of box `box` on its new text `gbText` and stores the result into the child
// `selected` of `document` (-1: none selected; nothing is stored then). The answer's box text is
// the refill of an emptied box: "1" for the age (with or without a selection), the held sex or the
// held name; the mother's box may stay empty. The list line of the selected child changes with
// each text of its name box but the refill.
EditAnswer EditChildField(SaveDocument& document, int selected, ChildBox box,
                          std::string_view gbText);

// What "修改" writes for the placed child `selected`: a refusal of an age box (`boxTexts`; only
// the age's and the sex's texts are read) showing an age the file would not get, of a sex box
// showing neither "男" nor "女", then of the child's name, then of the mother's; or the patch that
// writes the edited mother's name, the edited name, the age and the sex, in this order, from the
// document. A name not edited is not in the patch.
WriteAnswer WriteChild(const SaveDocument& document, int selected, const ChildBoxTexts& boxTexts);

// The children's rules as the roster view calls them.
inline constexpr RosterRules<ChildBox, kChildBoxCount> kChildRoster{
    LoadStage::kChildren,
    [](const SaveDocument& document) { return document.childrenRead(); },
    [](const SaveDocument& document, int entry) { return document.Child(entry); },
    &ChildListLine,
    &ChildBoxText,
    &EditChildField,
    &WriteChild,
};

}  // namespace velmora
