// One region's record: 370 bytes from regionBase + 370 x index. The editor reads and writes only
// bytes 0-19 (five populations) and 94-137 (wealth level and 21 values); the rest is never touched.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "shell/save_file.h"

namespace velmora {

namespace region_field {
inline constexpr int kPopulation = 0;  // 5 x i32: farmers, herders, merchants, workers, soldiers
inline constexpr int kPopulationCount = 5;
inline constexpr int kWealthLevel = 94;  // i16, index into WealthLevel
inline constexpr int kValues = 96;       // 21 x i16: temples ... training
inline constexpr int kValueCount = 21;
}  // namespace region_field

// The 27 values of a region, in record order.
struct RegionRecord {
    std::array<std::int32_t, region_field::kPopulationCount> population{};
    int wealthLevel = 0;
    std::array<int, region_field::kValueCount> values{};
};

// Region `index`'s values; nullopt when a field cannot be read.
std::optional<RegionRecord> ReadRegion(const SaveFile& file, int regionBase, int index);

}  // namespace velmora
