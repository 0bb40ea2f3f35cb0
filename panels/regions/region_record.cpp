#include "panels/regions/region_record.h"

#include "core/number_text.h"

namespace velmora {

namespace f = region_field;

namespace {

constexpr int PopulationOffset(int record, int k) {
    return record + f::kPopulation + 4 * k;
}
constexpr int ValueOffset(int record, int k) {
    return record + f::kValues + 2 * k;
}

// The refusal for field `fieldIndex` (record order), naming it by its label and range.
RegionConversion Refuse(int fieldIndex, IntWidth width) {
    return {std::nullopt,
            RangeMessage(RegionFieldLabels[static_cast<std::size_t>(fieldIndex)], RangeOf(width))};
}

}  // namespace

std::optional<RegionRecord> ReadRegion(const RecordView& view) {
    RegionRecord record;
    for (int k = 0; k < f::kPopulationCount; ++k) {
        const auto value = view.I32(PopulationOffset(0, k));
        if (!value) return std::nullopt;
        record.population[static_cast<std::size_t>(k)] = *value;
    }
    const auto wealth = view.I16(f::kWealthLevel);
    if (!wealth) return std::nullopt;
    record.wealthLevel = *wealth;
    for (int k = 0; k < f::kValueCount; ++k) {
        const auto value = view.I16(ValueOffset(0, k));
        if (!value) return std::nullopt;
        record.values[static_cast<std::size_t>(k)] = *value;
    }
    return record;
}

SavePatch WriteRegion(int regionBase, int index, const RegionRecord& record) {
    const int p = RegionRecordOffset(regionBase, index);
    SavePatch patch;
    for (int k = 0; k < f::kPopulationCount; ++k) {
        patch.PutI32(PopulationOffset(p, k), record.population[static_cast<std::size_t>(k)]);
    }
    patch.PutI16(p + f::kWealthLevel, static_cast<std::int16_t>(record.wealthLevel));
    for (int k = 0; k < f::kValueCount; ++k) {
        patch.PutI16(ValueOffset(p, k),
                     static_cast<std::int16_t>(record.values[static_cast<std::size_t>(k)]));
    }
    return patch;
}

RegionTexts RegionTextsOf(const RegionRecord& record) {
    RegionTexts texts;
    for (std::size_t k = 0; k < texts.population.size(); ++k) {
        texts.population[k] = std::to_string(record.population[k]);
    }
    for (std::size_t k = 0; k < texts.values.size(); ++k) {
        texts.values[k] = std::to_string(record.values[k]);
    }
    return texts;
}

int WealthEntryOf(int wealthLevel) {
    const bool listed = wealthLevel >= 0 && wealthLevel < static_cast<int>(WealthLevel.size());
    return listed ? wealthLevel : -1;
}

void ApplyRegionBestValues(RegionTexts& texts) {
    for (std::size_t k = 0; k < f::kBuildingsRaised; ++k) {
        if (auto raised = AddOneToNumberText(texts.values[k])) texts.values[k] = *raised;
    }
    texts.values[f::kTraining] = "99";
}

RegionConversion ConvertRegionTexts(const RegionTexts& texts, int wealthEntry, int storedWealth) {
    RegionRecord record;
    for (std::size_t k = 0; k < texts.population.size(); ++k) {
        const auto value = ParseField(texts.population[k], IntWidth::kI32);
        if (!value) return Refuse(static_cast<int>(k), IntWidth::kI32);
        record.population[k] = *value;
    }
    record.wealthLevel = WealthEntryOf(wealthEntry) >= 0 ? wealthEntry : storedWealth;
    for (std::size_t k = 0; k < texts.values.size(); ++k) {
        const auto value = ParseField(texts.values[k], IntWidth::kI16);
        if (!value) return Refuse(f::kPopulationCount + 1 + static_cast<int>(k), IntWidth::kI16);
        record.values[k] = *value;
    }
    return {record, {}};
}

}  // namespace velmora
