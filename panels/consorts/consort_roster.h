// The consorts' section: exactly 28 ConsortRecords of 24 bytes from consortBase, read and edited in
// the document through the rows of kConsortFields: what the consort frame shows for a consort, the
// per-keystroke rule of its boxes, and the write-back of one consort; kConsortRoster hands them to
// the roster view.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/panel_answer.h"
#include "core/roster.h"
#include "core/save_document.h"
#include "panels/consorts/consort_fields.h"

namespace velmora {

// The row of a box in kConsortFields.
const ConsortField& ConsortFieldOf(ConsortBox box);

// The refusal of a name shorter than three characters (UTF-8).
inline constexpr std::string_view kConsortNameTooShort =
    "姓名不能少于三个字,两个字的请在中间补空格";

// Texts of the consort frame's boxes by ConsortBox (GB2312).
using ConsortBoxTexts = std::array<std::string, kConsortBoxCount>;

// Consort `k`'s name, as edited or else as stored: her list line (GB2312).
std::string ConsortName(const SaveDocument& document, int k);

// What box `box` shows for consort `k`: a number in plain decimal, the name as edited or else as
// stored (GB2312).
std::string ConsortBoxText(const SaveDocument& document, int k, ConsortBox box);

// Runs on every change of Text8(`box`) while consort `selected` of List2 is selected (-1: none). A
// number box puts its text's value, rounded half to even, into the document when the value fits
// the field; any other text leaves the document as it was. The name box holds its text as the
// consort's name and changes her list line. No box is refilled.
EditAnswer EditConsortField(SaveDocument& document, int selected, ConsortBox box,
                            std::string_view text);

// What "修改" writes for consort `k`: a refusal of her name, then of the first number box
// (`boxTexts`; the name's text is not read) whose text its field cannot take, so that the file
// never gets a value other than the one on screen; or the patch of her age, appearance, experience
// and the two bytes of ability as the document holds them, with the name field's six bytes only
// when her name was edited.
WriteAnswer WriteConsort(const SaveDocument& document, int k, const ConsortBoxTexts& boxTexts);

// The consorts' rules as the roster view calls them.
inline constexpr RosterRules<ConsortBox, kConsortBoxCount> kConsortRoster{
    LoadStage::kConsorts,
    [](const SaveDocument& document) { return document.consortsRead(); },
    [](const SaveDocument& document, int entry) { return document.Consort(entry); },
    &ConsortName,
    &ConsortBoxText,
    &EditConsortField,
    &WriteConsort,
};

}  // namespace velmora
