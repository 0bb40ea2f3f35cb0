#include "panels/consorts/consort_roster.h"

#include "core/number_text.h"
#include "core/roster.h"

namespace velmora {

const ConsortField& ConsortFieldOf(ConsortBox box) {
    return RowOf(kConsortFields, box);
}

std::optional<ConsortEntry> ReadConsort(const RecordView& record) {
    return ReadRosterRecord<ConsortEntry>(record, kConsortFields);
}

ConsortTable ReadConsorts(const SaveDocument& document) {
    return ReadPlacedRecords(
        document.consortsRead(), [&document](int i) { return document.Consort(i); }, &ReadConsort);
}

ConsortDisplay ShowConsort(const ConsortEntry& entry) {
    ConsortDisplay display;
    display.caption = FrameCaption(entry.name);
    for (const ConsortField& field : kConsortFields) {
        display.boxTexts[static_cast<std::size_t>(field.box)] =
            field.rule == ConsortRule::kName ? entry.name : std::to_string(entry.Number(field.box));
    }
    return display;
}

EditAnswer EditConsortField(ConsortTable& table, int selected, ConsortBox box,
                            std::string_view text) {
    if (!IsEntryOf(table, selected)) return {};
    ConsortEntry& entry = table[static_cast<std::size_t>(selected)];
    const ConsortField& field = ConsortFieldOf(box);
    if (field.rule == ConsortRule::kName) {
        entry.name = std::string(text);
        return {std::nullopt, true};
    }
    if (const auto value = ParseField(text, WidthOf(field.kind))) entry.Number(box) = *value;
    return {};
}

WriteAnswer WriteConsort(const ConsortEntry& entry, int index, const ConsortBoxTexts& boxTexts,
                         const SaveLayout& layout) {
    const int record = ConsortRecordOffset(layout.consortBase, index);
    NameWrite name;
    for (const ConsortField& field : kConsortFields) {
        if (field.rule == ConsortRule::kName) {
            name = PlanBlankMiddleName(entry.name, entry.loadedName, record + field.offset);
            if (name.problem != NameProblem::kNone) {
                return NameRefusal(int(field.box), name, kConsortNameTooShort);
            }
        } else if (!ParseField(boxTexts[static_cast<std::size_t>(field.box)],
                               WidthOf(field.kind))) {
            return Refusal{int(field.box), RangeMessage(field.label, RangeOf(WidthOf(field.kind)))};
        }
    }

    SavePatch patch;
    for (const ConsortField& field : kConsortFields) {
        if (field.rule == ConsortRule::kName) {
            for (const auto& [offset, bytes] : name.pieces) patch.PutBytes(offset, bytes);
        } else {
            PutNumber(patch, record + field.offset, field.kind, entry.Number(field.box));
        }
    }
    return patch;
}

}  // namespace velmora
