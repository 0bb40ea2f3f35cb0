// Writes demo saves king1.sav to king3.sav into the folder given, made by our own save builder:
// three reigns with different numbers of officials and children. Slots 4 and 5 stay empty.
#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/support/save_builder.h"

namespace {

struct Reign {
    const char* eraName;
    const char* emperorName;
    int officials, children;
    int yearIndex, monthIndex, tenDayPeriod;
    int treasuryCash, labourers, centralSoldiers;
};

constexpr Reign kReigns[] = {
    {"贞观", "世民", 24, 9, 5, 2, 0, 1800000, 6000, 24000},
    {"永徽", "李治", 16, 4, 2, 8, 1, 950000, 3500, 18000},
    {"开元", "隆基", 20, 2, 11, 0, 1, 2600000, 9000, 30000},
};

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <game folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    int slot = 1;
    for (const Reign& reign : kReigns) {
        velmora::testing::SaveContents contents =
            velmora::testing::DefaultSave(reign.officials, reign.children);
        contents.head.eraName = reign.eraName;
        contents.head.emperorName = reign.emperorName;
        contents.head.yearIndex = reign.yearIndex;
        contents.head.monthIndex = reign.monthIndex;
        contents.head.tenDayPeriod = reign.tenDayPeriod;
        contents.head.treasuryCash = reign.treasuryCash;
        contents.head.labourers = reign.labourers;
        contents.troops.centralSoldiers = reign.centralSoldiers;
        const auto path = folder / ("king" + std::to_string(slot++) + ".sav");
        velmora::testing::WriteBytes(path, velmora::testing::BuildSave(contents));
        std::printf("%s\n", path.string().c_str());
    }
    return 0;
}
