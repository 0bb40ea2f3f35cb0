// The children's section: childCount ChildRecords of 21 bytes from childBase, read into the
// ChildTable in file order; what the child frame shows, the rule run on every change of one of its
// boxes, and the write-back of the selected child, all driven by the rows of kChildFields.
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
#include "core/save_document.h"
#include "core/save_layout.h"
#include "panels/children/child_fields.h"

namespace velmora {

// The row of a box in kChildFields.
const ChildField& ChildFieldOf(ChildBox box);

// One child as the table holds it, each field by its box.
struct ChildEntry {
    std::array<std::string, kChildBoxCount> names;       // the name rows' GB2312 editor text
    std::array<StoredName, kChildBoxCount> loadedNames;  // the name rows as read, written back
                                                         // unchanged while the text is unchanged
    std::array<std::int32_t, kChildBoxCount> numbers{};  // the number rows' values

    std::string& Name(ChildBox box) { return names[static_cast<std::size_t>(box)]; }
    const std::string& Name(ChildBox box) const { return names[static_cast<std::size_t>(box)]; }
    std::int32_t& Number(ChildBox box) { return numbers[static_cast<std::size_t>(box)]; }
    std::int32_t Number(ChildBox box) const { return numbers[static_cast<std::size_t>(box)]; }
};

using ChildTable = std::vector<ChildEntry>;

// A child's record, the names decoded; nullopt when a field cannot be read.
std::optional<ChildEntry> ReadChild(const RecordView& record);
// The children the load of `document` placed, in file order.
ChildTable ReadChildren(const SaveDocument& document);

// Texts of the child frame's boxes by ChildBox (GB2312).
using ChildBoxTexts = std::array<std::string, kChildBoxCount>;

// What the child frame shows for one child, GB2312 text: the frame's caption and the four boxes'
// texts.
struct ChildDisplay {
    std::string caption;
    ChildBoxTexts boxTexts;
};

ChildDisplay ShowChild(const ChildEntry& entry);

// Stores the new text of box `box` in the entry `selected` of `table` (-1: none selected), by the
// box's rule. The answer's box text is the refill of an emptied box: "1" for the age (with or
// without a selection), the stored sex or the stored name; the mother's box may stay empty. The
// list line of the selected child changes with its name box.
EditAnswer EditChildField(ChildTable& table, int selected, ChildBox box, std::string_view text);

// What "修改" writes for the child in record `index` under `layout`, `entry`: a refusal of an age
// box (`boxTexts`; only the number boxes' texts are read) showing an age the file would not get,
// then of the child's name, then of the mother's; or the patch that writes the mother's name, the
// name, the age and the sex, in this order, from the entry.
WriteAnswer WriteChild(const ChildEntry& entry, int index, const ChildBoxTexts& boxTexts,
                       const SaveLayout& layout);

}  // namespace velmora
