/*
 * Turns one region's record into values and box texts and back into document edits and write
 * patches, all by walking the rows of kRegionFields. ReadRegion and RegionTextsOf feed the boxes
 * when a region is shown. EditRegionField and SelectWealthLevel put each change into the document
 * as it is typed or picked. WriteRegion builds the checked patch for "修改" from the boxes' texts.
 */
#include "panels/regions/region_record.h"

#include "core/field_kind.h"
#include "core/number_text.h"

namespace velmora {

std::optional<RegionValues> ReadRegion(const RecordView& record) {
    RegionValues values{};
    for (const RegionField& field : kRegionFields) {
        const auto value = ReadNumber(record, field.offset, field.kind);
        // A single unreadable field makes the whole region nullopt, so callers never show a
        // half-read region.
        if (!value) return std::nullopt;
        values[static_cast<std::size_t>(field.box)] = *value;
    }
    return values;
}

RegionTexts RegionTextsOf(const RegionValues& values) {
    RegionTexts texts;
    // The wealth level gets a text too, but its box slot is empty and the view shows it through
    // the drop-down instead.
    for (std::size_t box = 0; box < texts.size(); ++box) texts[box] = std::to_string(values[box]);
    return texts;
}

int WealthEntryOf(int wealthLevel) {
    // With five levels, a stored 3 selects entry 3, while 5 or -2 gives -1 and the drop-down shows
    // no entry.
    const bool listed = wealthLevel >= 0 && wealthLevel < static_cast<int>(WealthLevel.size());
    return listed ? wealthLevel : -1;
}

void ApplyRegionBestValues(RegionTexts& texts) {
    for (const RegionField& field : kRegionFields) {
        std::string& text = texts[static_cast<std::size_t>(field.box)];
        if (field.rule == RegionRule::kBuilding) {
            // A non-numeric text stays as it is, because no raised value comes back.
            if (auto raised = AddOneToNumberText(text)) text = *raised;
        } else if (!field.best.empty()) {
            text = BestText(text, field.best);
        }
    }
}

void EditRegionField(SaveDocument& document, int region, RegionBox box, std::string_view gbText) {
    const auto record = document.Region(region);
    if (!record) return;
    const RegionField& field = RowOf(kRegionFields, box);
    document.PutNumberText(record->At(field.offset), field.kind, gbText);
}

void SelectWealthLevel(SaveDocument& document, int region, int entry) {
    const auto record = document.Region(region);
    const int level = WealthEntryOf(entry);
    // -1 for no choice, or an entry outside WealthLevel, leaves the stored level untouched.
    if (!record || level < 0) return;
    const RegionField& field = RowOf(kRegionFields, RegionBox::kWealth);
    document.PutNumber(record->At(field.offset), field.kind, level);
}

WriteAnswer WriteRegion(const SaveDocument& document, int region, const RegionInput& input) {
    // Patch addresses are absolute file offsets, regionBase plus 370 times the index. For example,
    // region 2's temples field, at offset 96, lands at regionBase + 836.
    const int record = RegionRecordOffset(document.layout().regionBase, region);
    SavePatch patch;
    for (const RegionField& field : kRegionFields) {
        if (field.rule == RegionRule::kWealthLevel) {
            const int entry = WealthEntryOf(input.wealthEntry);
            // When no entry is picked, the field stays out of the patch, so the file keeps its
            // level.
            if (entry >= 0) PutNumber(patch, record + field.offset, field.kind, entry);
            continue;
        }
        const auto parsed =
            ParseField(input.texts[static_cast<std::size_t>(field.box)], WidthOf(field.kind));
        // The refusal drops every field already put, so nothing of a partly valid region is
        // written.
        if (!parsed) return RangeRefusal(field);
        PutNumber(patch, record + field.offset, field.kind, *parsed);
    }
    return patch;
}

}  // namespace velmora
