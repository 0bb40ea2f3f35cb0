#include "panels/regions/region_record.h"

#include "shell/save_layout.h"

namespace velmora {

std::optional<RegionRecord> ReadRegion(const SaveFile& file, int regionBase, int index) {
    namespace f = region_field;
    const int p = RegionRecordOffset(regionBase, index);
    RegionRecord record;
    for (int k = 0; k < f::kPopulationCount; ++k) {
        const auto value = file.I32(p + f::kPopulation + 4 * k);
        if (!value) return std::nullopt;
        record.population[static_cast<std::size_t>(k)] = *value;
    }
    const auto wealth = file.I16(p + f::kWealthLevel);
    if (!wealth) return std::nullopt;
    record.wealthLevel = *wealth;
    for (int k = 0; k < f::kValueCount; ++k) {
        const auto value = file.I16(p + f::kValues + 2 * k);
        if (!value) return std::nullopt;
        record.values[static_cast<std::size_t>(k)] = *value;
    }
    return record;
}

}  // namespace velmora
