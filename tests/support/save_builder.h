// Synthetic save files for tests and demo saves: a head, officials, 28 consorts, children, 30
// regions and the troops block, laid out as the game writes them. Bytes no field names are filled
// with a pattern that is never zero, so that a read or write at a wrong offset shows. The record
// layouts here are written down independently of the program's own, as the game's files define
// them, so that a wrong offset in the program cannot hide behind the same wrong constant.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/save_file.h"
#include "tests/support/gbk.h"

namespace velmora::testing {

// Names are given as UTF-8 text and stored as Big5; a two-character name in a three-character field
// is stored with the blank slot in the middle.
struct HeadData {
    std::string eraName = "贞观";
    std::string emperorName = "世民";
    int yearIndex = 2, monthIndex = 4, tenDayPeriod = 0;
    std::array<int, 11> attributes{28, 7, 70, 300, 280, 180, 160, 150, 120, 90, 80};
    int prestige = 420;
    int treasuryCash = 1500000, taxRevenue = 320000, officialSalaries = 90000, soldierPay = 150000;
    int labourers = 5000;
};

struct OfficialData {
    std::string name;
    int age = 40, intelligence = 60, force = 55, integrity = 70, loyalty = 80, experience = 30;
    int title = 3, post = 1;
};

struct ConsortData {
    std::string name;
    int age = 20, appearance = 80, experience = 10, ability = 50;
};

struct ChildData {
    std::string name;
    int age = 5, sex = 0;
    std::string motherName;
};

struct RegionData {
    std::array<std::int32_t, 5> population{100000, 20000, 8000, 6000, 3000};
    int wealthLevel = 2;
    std::array<int, 21> values{3,  2,  2,  3,   1,   4,  0,   60,  55,  50, 45,
                               40, 35, 70, 200, 180, 90, 150, 120, 110, 60};
};

struct TroopsData {
    int centralSoldiers = 30000;
    std::array<int, 7> equipment{2000, 1800, 900, 1500, 1200, 1100, 60};
};

struct SaveContents {
    HeadData head;
    std::vector<OfficialData> officials;
    std::array<ConsortData, 28> consorts;
    std::vector<ChildData> children;
    std::array<RegionData, 30> regions;
    TroopsData troops;
    int tailBytes = 300;  // bytes after the equipment block
};

// A save with `officials` officials and `children` children, all with distinct plausible values.
SaveContents DefaultSave(int officials = 3, int children = 2);

// A region whose every field holds its own number: no two of its fields, the wealth level (3)
// included, hold the same value, and its populations are none of DefaultSave's regions'.
RegionData DistinctRegion();

std::vector<std::uint8_t> BuildSave(const SaveContents& contents);

// Where the builder put things, for tests that poke at the bytes directly.
int BuiltConsortBase(const SaveContents& contents);
int BuiltChildBase(const SaveContents& contents);
int BuiltRegionBase(const SaveContents& contents);

// UTF-8 text to the Big5 bytes the save stores (through the program's codec).
std::string Big5(std::string_view utf8);

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);
// The stamp of the file at `path` as a load finds it now; nullopt when the load reads nothing.
std::optional<FileStamp> StampOnDisk(const std::filesystem::path& path);

}  // namespace velmora::testing
