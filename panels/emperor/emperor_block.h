// The emperor panel's rules: the head of the save file (era, date, the emperor, the treasury and
// the court's expenses, the labourers) and the troops block behind the regions, their display as
// box texts, the names typed, the best values, and the write-back of the editable fields as one
// checked SavePatch, all driven by the rows of kEmperorFields.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/panel_answer.h"
#include "core/record_view.h"
#include "core/save_document.h"
#include "core/save_layout.h"
#include "core/save_patch.h"
#include "panels/emperor/emperor_fields.h"

namespace velmora {

// The row of a box in kEmperorFields.
const EmperorField& EmperorFieldOf(EmperorBox box);

// The field label of a box as the panel shows it ("年龄:"), UTF-8; messages name fields by it.
std::string_view EmperorLabel(EmperorBox box);

// Box texts to show, in the order they are set. All texts are GB2312 editor text.
using EmperorTexts = std::vector<std::pair<EmperorBox, std::string>>;

// The head as shown: the texts of its fields in the order the load reads them, up to the first
// field that cannot be read; the date one higher than stored, the ten-day period as "上旬" or
// "下旬", the names as typed since the last write or else as stored.
EmperorTexts ReadEmperorHead(const RecordView& head);
// The troops block from troopsOffset as shown: the soldiers, then the seven equipment values, up to
// the first that cannot be read.
EmperorTexts TroopsTexts(const RecordView& troops);
// Every box the load of `document` gave a text: the head as far as it was read, then the troops
// when the load placed them. The panel shows these and empties and disables every other box.
EmperorTexts LoadedEmperorTexts(const SaveDocument& document);

// The text typed into the name box `box`, held by `document` until a write stores it; the stored
// text typed back leaves the name as stored.
void EditEmperorName(SaveDocument& document, EmperorBox box, std::string gbText);

// The text `gbText` in the number box `box`: a written field's number goes into the document when
// its kind can hold it, else the document holds that the box shows a text it cannot store. A box
// never written, or of a block the load did not place, changes nothing.
void EditEmperorNumber(SaveDocument& document, EmperorBox box, std::string_view gbText);

// The current text of every box, indexed by EmperorBox, GB2312. The names' texts are not read: a
// name is the document's.
using EmperorInput = std::array<std::string, kEmperorBoxCount>;

// What the "最佳值" button shows, for the boxes showing `shown`: each box with a best value keeps
// its number when that lies above the best value, and gets the best value otherwise (a text that
// is not a number included). "最佳值" never lowers a value.
EmperorTexts EmperorBestValues(const EmperorInput& shown);

// What "修改" writes: checks every written number in table order, then the names edited in
// `document`, and refuses at the first that cannot be stored (a number out of its kind's range,
// named by its caption; an edited name holding a character the save cannot hold); otherwise one
// patch of every written number at its offset (the troops from the layout's troopsOffset and
// equipmentOffset) and of every edited name fitted to two characters. A name not edited is not in
// the patch: its bytes stay as they are.
WriteAnswer WriteEmperor(const SaveDocument& document, const EmperorInput& input);

}  // namespace velmora
