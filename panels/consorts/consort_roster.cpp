/*
 * Reads, edits and writes one consort through the rows of kConsortFields, each field located
 * inside her record by the document's record view. A box change goes straight into the document,
 * so the document holds every edit. WriteConsort makes two passes: it checks the name, then every
 * number box's text, and only then builds the patch from the document's values. Because of this
 * order, a refusal never leaves part of a patch.
 */
#include "panels/consorts/consort_roster.h"

#include "core/number_text.h"

namespace velmora {

const ConsortField& ConsortFieldOf(ConsortBox box) {
    return RowOf(kConsortFields, box);
}

std::string ConsortName(const SaveDocument& document, int k) {
    return ConsortBoxText(document, k, ConsortBox::kName);
}

std::string ConsortBoxText(const SaveDocument& document, int k, ConsortBox box) {
    return FieldText(document.Consort(k), ConsortFieldOf(box));
}

EditAnswer EditConsortField(SaveDocument& document, int selected, ConsortBox box,
                            std::string_view text) {
    // Unless `selected` is one of the consorts read, nothing is stored and the empty answer
    // refills no box.
    if (!IsEntryOf(document.consortsRead(), selected)) return {};
    const ConsortField& field = ConsortFieldOf(box);
    // At turns the field's offset inside this consort's record into the offset the document stores
    // at.
    const int offset = document.Consort(selected).At(field.offset);
    if (field.rule == ConsortRule::kName) {
        document.PutName(offset, field.kind, std::string(text));
        return {std::nullopt, true};
    }
    // A text the field's width cannot hold leaves the stored value as it was.
    if (const auto value = ParseField(text, WidthOf(field.kind))) {
        document.PutNumber(offset, field.kind, *value);
    }
    return {};
}

WriteAnswer WriteConsort(const SaveDocument& document, int k, const ConsortBoxTexts& boxTexts) {
    const RecordView record = document.Consort(k);
    std::optional<NameWrite> name;
    for (const ConsortField& field : kConsortFields) {
        if (field.rule == ConsortRule::kName) {
            name = PlanEditedName(document, record, field);
            // An unedited name gives no plan and is not checked; a plan with any problem refuses
            // before the number boxes are looked at.
            if (name && name->problem != NameProblem::kNone) {
                return NameRefusal(int(field.box), *name, kConsortNameTooShort);
            }
        } else if (!ParseField(boxTexts[static_cast<std::size_t>(field.box)],
                               WidthOf(field.kind))) {
            return RangeRefusal(field);
        }
    }

    // Reached only when every box passed, so the patch is written whole or not at all.
    SavePatch patch;
    for (const ConsortField& field : kConsortFields) {
        if (field.rule != ConsortRule::kName) {
            PutNumberRow(patch, record, field);
        } else if (name) {
            for (const auto& [offset, bytes] : name->pieces) patch.PutBytes(offset, bytes);
        }
    }
    return patch;
}

}  // namespace velmora
