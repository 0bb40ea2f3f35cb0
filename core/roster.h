// What the three roster panels (officials, consorts, children) share: the rules interface the
// roster view calls, reading and writing a row of a field table in the document, whether a list
// row names an entry, the caption of an entry's frame, and the place of a row whose box stands
// under the one before in the entry's frame.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/field_kind.h"
#include "core/field_place.h"
#include "core/name_field.h"
#include "core/panel_answer.h"
#include "core/record_view.h"
#include "core/save_document.h"
#include "core/save_patch.h"

namespace velmora {

// True when `row` (a list's selected row, -1 for none) is one of `count` entries.
inline bool IsEntryOf(int count, int row) {
    return row >= 0 && row < count;
}

// Box texts answered for several boxes at once, in the order they are set (GB2312).
template <typename Box>
using RosterTexts = std::vector<std::pair<Box, std::string>>;

// What a roster's rules answer the roster view: the entries of one roster of the document, what
// each shows, and the answers to the player's edits and buttons. `Box` names the boxes of the
// entry's frame, `BoxCount` of them. The rules read and edit the document; the view holds no copy.
template <typename Box, std::size_t BoxCount>
struct RosterRules {
    // The texts of the frame's boxes by Box (GB2312); a row without a text box has "".
    using BoxTexts = std::array<std::string, BoxCount>;

    // The load stage that places the roster: a load that reached it selects the first entry, and
    // "修改" needs it.
    LoadStage section;
    // How many entries the load placed; a selected row is an entry below it.
    int (*count)(const SaveDocument& document);
    // The record of entry `entry`, where its fields lie.
    RecordView (*record)(const SaveDocument& document, int entry);
    // The list line of entry `entry`; its frame is captioned FrameCaption(listLine).
    std::string (*listLine)(const SaveDocument& document, int entry);
    // What the text box of `box` shows for entry `entry`.
    std::string (*boxText)(const SaveDocument& document, int entry, Box box);
    // Runs on every change of the text of `box` while entry `selected` is selected (-1: none).
    EditAnswer (*edit)(SaveDocument& document, int selected, Box box, std::string_view gbText);
    // "修改" on entry `selected`, the boxes showing `boxTexts`.
    WriteAnswer (*write)(const SaveDocument& document, int selected, const BoxTexts& boxTexts);
    // "最佳值" while entry `selected` is selected (-1: none): the texts the boxes get. Null for a
    // roster without the button.
    RosterTexts<Box> (*bestValues)(SaveDocument& document, int selected) = nullptr;
};

// What a box shows for row `field` of `record` when its rule shows the field as it is: a number in
// decimal, a name as edited or else as stored (GB2312); empty when the record does not hold it.
template <typename Field>
std::string FieldText(const RecordView& record, const Field& field) {
    if (IsName(field.kind)) return ReadNameText(record, field.offset, field.kind).value_or("");
    const auto value = ReadNumber(record, field.offset, field.kind);
    return value ? std::to_string(*value) : std::string();
}

// Puts number row `field` of `record` into `patch` as the document holds it; the load placed the
// record, so it holds the field.
template <typename Field>
void PutNumberRow(SavePatch& patch, const RecordView& record, const Field& field) {
    PutNumber(patch, record.At(field.offset), field.kind,
              ReadNumber(record, field.offset, field.kind).value());
}

// The writes of name row `field` of `record` as the player edited it; nullopt while the name is as
// stored, which a write leaves alone.
template <typename Field>
std::optional<NameWrite> PlanEditedName(const SaveDocument& document, const RecordView& record,
                                        const Field& field) {
    const int offset = record.At(field.offset);
    const std::string* edited = document.EditedName(offset);
    if (!edited) return std::nullopt;
    if (field.kind == FieldKind::kName3) return PlanBlankMiddleName(*edited, offset);
    return PlanPlainName(*edited, offset, FieldBytes(field.kind) / 2);
}

// The caption of a roster frame: the entry's name followed by "属性:" (GB2312 text).
inline std::string FrameCaption(std::string_view gbName) {
    return std::string(gbName) + "\xCA\xF4\xD0\xD4:";  // 属性:
}

// Row `row` of a roster's frame from the top: the caption at the left, the box right of it.
constexpr FramePlace FrameRow(const char* control, int index, const char* labelControl, int label,
                              int row) {
    return {control, index, labelControl, label, 120, 615, 735, 270 + 360 * row, 735};
}

}  // namespace velmora
