/*
 * Turns the emperor's head and troops fields into box texts and back. Reading walks kEmperorFields
 * for one block, taking each field at its offset inside that block and stopping at the first it
 * cannot read. Edits go straight into the document: names are held until a write, and numbers only
 * for range fields. WriteEmperor builds one SavePatch at file offsets under the document's layout,
 * numbers first, then edited names.
 */
#include "panels/emperor/emperor_block.h"

#include "core/name_field.h"
#include "core/number_text.h"

namespace velmora {
namespace {

constexpr std::string_view kEarlyInMonth = "\xC9\xCF\xD1\xAE";  // 上旬 in GB2312
constexpr std::string_view kLateInMonth = "\xCF\xC2\xD1\xAE";   // 下旬 in GB2312

// The file offset of a field under `layout`.
int FileOffset(const EmperorField& field, const SaveLayout& layout) {
    // For example, an equipment field at offset 4 lands at equipmentOffset + 4; a head field's
    // offset already counts from the file's start.
    switch (field.base) {
        case EmperorBase::kHead:
            return field.offset;
        case EmperorBase::kTroops:
            return layout.troopsOffset + field.offset;
        case EmperorBase::kEquipment:
            return layout.equipmentOffset + field.offset;
    }
    return field.offset;
}

// The text a box shows for a number field holding `value`.
std::string ShownNumber(const EmperorField& field, std::int32_t value) {
    switch (field.rule) {
        case EmperorRule::kShownPlusOne:
            // The stored index counts from 0, so a stored month 0 shows "1".
            return std::to_string(value + 1);
        case EmperorRule::kTenDayPeriod:
            return std::string(value == 0 ? kEarlyInMonth : kLateInMonth);
        default:
            return std::to_string(value);
    }
}

// The texts of the head's fields (headBlock) or the troops block's, in table order up to the first
// field `block` does not hold.
EmperorTexts ReadFields(const RecordView& block, bool headBlock) {
    EmperorTexts texts;
    for (const EmperorField& field : kEmperorFields) {
        // Only the fields of the block asked for are read; the other block's rows are skipped.
        if ((field.base == EmperorBase::kHead) != headBlock) continue;
        const int offset = EmperorBlockOffset(field);
        if (IsName(field.kind)) {
            auto name = ReadNameText(block, offset, field.kind);
            // Breaking rather than skipping keeps the texts in table order up to the first
            // unreadable field, so a short block shows nothing after it.
            if (!name) break;
            texts.emplace_back(field.box, std::move(*name));
            continue;
        }
        const auto value = ReadNumber(block, offset, field.kind);
        if (!value) break;
        texts.emplace_back(field.box, ShownNumber(field, *value));
    }
    return texts;
}

}  // namespace

const EmperorField& EmperorFieldOf(EmperorBox box) {
    return RowOf(kEmperorFields, box);
}

std::string_view EmperorLabel(EmperorBox box) {
    return EmperorFieldOf(box).label;
}

EmperorTexts ReadEmperorHead(const RecordView& h) {
    return ReadFields(h, true);
}

EmperorTexts TroopsTexts(const RecordView& troops) {
    return ReadFields(troops, false);
}

EmperorTexts LoadedEmperorTexts(const SaveDocument& document) {
    EmperorTexts texts = ReadEmperorHead(document.Head());
    if (const auto troops = document.Troops()) {
        const EmperorTexts read = TroopsTexts(*troops);
        texts.insert(texts.end(), read.begin(), read.end());
    }
    return texts;
}

EmperorTexts EmperorBestValues(const EmperorInput& shown) {
    EmperorTexts texts;
    for (const EmperorField& field : kEmperorFields) {
        // Boxes without a best value are left out, so their text stays as it is.
        if (field.best.empty()) continue;
        texts.emplace_back(field.box,
                           BestText(shown[static_cast<std::size_t>(field.box)], field.best));
    }
    return texts;
}

void EditEmperorName(SaveDocument& document, EmperorBox box, std::string gbText) {
    const EmperorField& field = EmperorFieldOf(box);
    document.PutName(field.offset, field.kind, std::move(gbText));
}

void EditEmperorNumber(SaveDocument& document, EmperorBox box, std::string_view gbText) {
    const EmperorField& field = EmperorFieldOf(box);
    if (field.rule != EmperorRule::kRange) return;
    // A troops or equipment field has no file offset until the load has placed the troops block.
    if (field.base != EmperorBase::kHead && !document.Troops()) return;
    document.PutNumberText(FileOffset(field, document.layout()), field.kind, gbText);
}

WriteAnswer WriteEmperor(const SaveDocument& document, const EmperorInput& input) {
    const SaveLayout& layout = document.layout();
    SavePatch patch;
    for (const EmperorField& field : kEmperorFields) {
        if (field.rule != EmperorRule::kRange) continue;
        const auto value =
            ParseField(input[static_cast<std::size_t>(field.box)], WidthOf(field.kind));
        // This refusal returns before any name is checked, and the numbers already put into the
        // patch are dropped with it.
        if (!value) return RangeRefusal(field);
        PutNumber(patch, FileOffset(field, layout), field.kind, *value);
    }
    for (const EmperorField& field : kEmperorFields) {
        if (!IsName(field.kind)) continue;
        const int offset = FileOffset(field, layout);
        const std::string* edit = document.EditedName(offset);
        // Only names typed since the last write go into the patch.
        if (!edit) continue;
        if (auto bad = FirstUnencodable(*edit)) {
            return NameRefusal(static_cast<int>(field.box), {NameProblem::kUnencodable, *bad, {}},
                               {});
        }
        const std::string name = FitTwoCharName(*edit);
        // The era name goes to both offsets with the same fitted bytes, the copy first.
        if (field.rule == EmperorRule::kEraName) patch.PutBytes(head::kEraNameCopy, name);
        patch.PutBytes(offset, name);
    }
    return patch;
}

}  // namespace velmora
