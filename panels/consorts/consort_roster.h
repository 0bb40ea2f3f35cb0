// The consorts' section: exactly 28 ConsortRecords of 24 bytes from consortBase, read into the
// ConsortTable in file order; what the consort frame shows for an entry, the per-keystroke rule of
// its boxes, and the write-back of one consort, all driven by the rows of kConsortFields.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/name_field.h"
#include "core/panel_answer.h"
#include "core/record_view.h"
#include "core/roster.h"
#include "core/save_document.h"
#include "core/save_layout.h"
#include "panels/consorts/consort_fields.h"

namespace velmora {

// The row of a box in kConsortFields.
const ConsortField& ConsortFieldOf(ConsortBox box);

// One consort as held by the panel: her record's numbers by box, and her name.
using ConsortEntry = RosterEntry<ConsortBox, kConsortBoxCount>;

using ConsortTable = std::vector<ConsortEntry>;

// A consort's record, her name decoded; nullopt when a field cannot be read.
std::optional<ConsortEntry> ReadConsort(const RecordView& record);
// The consorts the load of `document` placed, in file order.
ConsortTable ReadConsorts(const SaveDocument& document);

// The refusal of a name shorter than three characters (UTF-8).
inline constexpr std::string_view kConsortNameTooShort =
    "姓名不能少于三个字,两个字的请在中间补空格";

// Texts of the consort frame's boxes by ConsortBox (GB2312).
using ConsortBoxTexts = std::array<std::string, kConsortBoxCount>;

// What the consort frame shows for one entry (GB2312 texts).
struct ConsortDisplay {
    std::string caption;       // the name followed by "属性:"
    ConsortBoxTexts boxTexts;  // numbers in plain decimal
};

ConsortDisplay ShowConsort(const ConsortEntry& entry);

// Runs on every change of Text8(`box`) while entry `selected` of List2 is selected (-1: none). A
// number box stores its text's value, rounded half to even, when the value fits the field; any
// other text leaves the table as it was. The name box stores its text as it is and changes the
// entry's list line. No box is refilled.
EditAnswer EditConsortField(ConsortTable& table, int selected, ConsortBox box,
                            std::string_view text);

// What "修改" writes for entry `index` of the table, the consort in record `index` under `layout`:
// a refusal of her name, then of the first number box (`boxTexts`; the name's text is not read)
// whose text its field cannot take, so that the file never gets a value other than the one on
// screen; or the patch of the name field's six bytes, age, appearance, experience and the two
// bytes of ability, from the entry.
WriteAnswer WriteConsort(const ConsortEntry& entry, int index, const ConsortBoxTexts& boxTexts,
                         const SaveLayout& layout);

}  // namespace velmora
