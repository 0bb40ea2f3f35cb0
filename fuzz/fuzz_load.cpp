// Arbitrary bytes loaded as a save. Whatever the bytes, the load must stop cleanly, and every
// offset it hands to the write-backs must lie inside the file and below the offset limit, with
// each section placed where the counts before it say.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "app/save_loader.h"
#include "core/save_file.h"
#include "core/save_layout.h"

namespace {

using namespace velmora;

void Check(bool condition) {
    if (!condition) std::abort();
}

// A field of `width` bytes at `offset` that a write-back could write.
void CheckField(const SaveFile& file, int offset, int width) {
    Check(file.Readable(offset, width));
}

// A name field as read: its bytes (an unchanged name is written back as them) lie in the file. A
// name of one-byte characters may end before the field's full width; a changed name that would
// pass the end of the file is refused at the write.
void CheckName(const SaveFile& file, int offset, const StoredName& name) {
    CheckField(file, offset, static_cast<int>(name.stored.size()));
}

void CheckRosters(const SaveFile& file, const LoadedSave& save) {
    const SaveLayout& at = save.layout;
    if (save.stage >= LoadStage::kOfficials) {
        Check(at.officialCount >= 0 && save.officials.size() == std::size_t(at.officialCount));
        for (const auto& o : save.officials) {
            CheckName(file, o.officialFieldOffsets.name, o.loadedName);
            CheckField(file, o.officialFieldOffsets.title, 1);
        }
    }
    if (save.stage >= LoadStage::kConsorts) {
        Check(at.consortBase == ConsortBaseFor(at.officialCount));
        Check(save.consorts.size() == std::size_t(kConsortCount));
        for (const auto& c : save.consorts) {
            CheckName(file, c.consortFieldOffsets.name, c.loadedName);
            CheckField(file, c.consortFieldOffsets.ability, 2);
        }
    }
    if (save.stage >= LoadStage::kChildren) {
        Check(at.childBase == ChildBaseFor(at.consortBase));
        Check(at.childCount >= 0 && save.children.size() == std::size_t(at.childCount));
        for (const auto& c : save.children) {
            CheckName(file, c.childFieldOffsets.name, c.loadedName);
            CheckName(file, c.childFieldOffsets.motherName, c.loadedMotherName);
            CheckField(file, c.childFieldOffsets.sex, 1);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const SaveFile file(std::vector<std::uint8_t>(data, data + size));
    const int currentRegion = static_cast<int>(size % kRegionCount);
    const LoadedSave save = LoadSave(file, currentRegion);
    CheckRosters(file, save);
    const SaveLayout& at = save.layout;
    if (save.stage >= LoadStage::kTroops) {
        Check(at.regionBase == RegionBaseFor(at.childBase, at.childCount));
        CheckField(file, at.troopsOffset, 2);
        CheckField(file, at.equipmentOffset, 2 * kEquipmentCount);
    }
    if (save.stage == LoadStage::kComplete) {
        CheckField(file, RegionRecordOffset(at.regionBase, currentRegion), 138);
    }
    return 0;
}
