// Arbitrary bytes read as a save, section by section in file order, the way the load reads them:
// no read may pass the end of the bytes or the offset limit, and every section placed must start
// below the limit.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "panels/children/child_roster.h"
#include "panels/consorts/consort_roster.h"
#include "panels/officials/official_roster.h"
#include "panels/regions/region_record.h"
#include "shell/save_file.h"
#include "shell/save_layout.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velmora;
    const SaveFile file(std::vector<std::uint8_t>(data, data + size));
    const auto officials = file.I16(kOfficialCountOffset);
    if (!officials || *officials < 0) return 0;
    for (int i = 0; i < *officials; ++i) {
        if (!ReadOfficial(file, i)) return 0;
    }
    const int consortBase = ConsortBaseFor(*officials);
    for (int k = 0; k < kConsortCount; ++k) {
        if (!ReadConsort(file, consortBase, k)) return 0;
    }
    const auto children = file.I16(ChildCountOffset(consortBase));
    if (!children || *children < 0) return 0;
    const int childBase = ChildBaseFor(consortBase);
    for (int c = 0; c < *children; ++c) {
        if (!ReadChild(file, childBase, c)) return 0;
    }
    const int regionBase = RegionBaseFor(childBase, *children);
    for (int r = 0; r < kRegionCount; ++r) {
        if (ReadRegion(file, regionBase, r) && RegionRecordOffset(regionBase, r) >= kOffsetLimit) {
            std::abort();
        }
    }
    return 0;
}
