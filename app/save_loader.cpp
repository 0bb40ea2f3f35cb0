/*
 * Loads a save in file order, where each section's place comes from what the step before it found.
 * The officials' count gives the consort base, the consort base gives the child count's offset and
 * the child base, and the child base and count give the region base, which in turn places the
 * troops, the equipment and the region record. Each step reads layout members that an earlier step
 * sets, so the steps only work in this order. A step builds into locals and writes into the
 * LoadedSave only on success, so a failure leaves the earlier sections as they were.
 */
#include "app/save_loader.h"

#include <algorithm>

namespace velmora {
namespace {

// Room for `count` records of `size` bytes from `first`, but never more than fit below the offset
// limit: a count read from a damaged file must not allocate for records that cannot exist.
std::size_t RecordsToReserve(int count, int first, int size) {
    // Example: if kOffsetLimit - first is 3000 and size is 100, at most 30 records are reserved,
    // even when count says 20000; a first past the limit gives 0. Callers reject a negative count
    // first, which keeps clamp's low bound of 0 below its high bound.
    return static_cast<std::size_t>(std::clamp((kOffsetLimit - first) / size, 0, count));
}

// Each step reads one section into `save` and moves `save.stage` on; false stops the load.

bool LoadHead(const SaveFile& file, LoadedSave& save) {
    auto head = ReadEmperorHead(file);
    if (!head) return false;
    save.head = std::move(*head);
    save.stage = LoadStage::kHead;
    return true;
}

bool LoadOfficials(const SaveFile& file, LoadedSave& save) {
    const auto count = file.I16(kOfficialCountOffset);
    // A count that cannot be read, or a negative one, stops the load before anything is reserved.
    if (!count || *count < 0) return false;
    OfficialTable table;
    table.reserve(RecordsToReserve(*count, kOfficialBase, kOfficialRecordSize));
    for (int i = 0; i < *count; ++i) {
        auto official = ReadOfficial(file, i);
        if (!official) return false;
        table.push_back(std::move(*official));
    }
    save.officials = std::move(table);
    // Kept because LoadConsorts places the consorts from this count.
    save.layout.officialCount = *count;
    save.stage = LoadStage::kOfficials;
    return true;
}

bool LoadConsorts(const SaveFile& file, LoadedSave& save) {
    // The consorts follow the variable-length officials' table, so their base moves with the
    // officials' count.
    const int consortBase = ConsortBaseFor(save.layout.officialCount);
    ConsortTable table;
    table.reserve(kConsortCount);
    for (int k = 0; k < kConsortCount; ++k) {
        auto consort = ReadConsort(file, consortBase, k);
        if (!consort) return false;
        table.push_back(std::move(*consort));
    }
    save.consorts = std::move(table);
    save.layout.consortBase = consortBase;
    save.stage = LoadStage::kConsorts;
    return true;
}

bool LoadChildren(const SaveFile& file, LoadedSave& save) {
    const int consortBase = save.layout.consortBase;
    // The child count sits at an offset derived from the consort base that LoadConsorts stored.
    const auto count = file.I16(ChildCountOffset(consortBase));
    if (!count || *count < 0) return false;
    const int childBase = ChildBaseFor(consortBase);
    ChildTable table;
    table.reserve(RecordsToReserve(*count, childBase, kChildRecordSize));
    for (int c = 0; c < *count; ++c) {
        auto child = ReadChild(file, childBase, c);
        if (!child) return false;
        table.push_back(std::move(*child));
    }
    save.children = std::move(table);
    save.layout.childCount = *count;
    save.layout.childBase = childBase;
    save.stage = LoadStage::kChildren;
    return true;
}

bool LoadTroops(const SaveFile& file, LoadedSave& save) {
    // Works on a copy, so the region, troops and equipment offsets reach save.layout only when the
    // troops read succeeds; until then they stay 0.
    SaveLayout layout = save.layout;
    layout.regionBase = RegionBaseFor(layout.childBase, layout.childCount);
    layout.troopsOffset = TroopsOffsetFor(layout.regionBase);
    layout.equipmentOffset = EquipmentOffsetFor(layout.regionBase);
    auto troops = ReadTroops(file, layout);
    if (!troops) return false;
    save.troops = *troops;
    save.layout = layout;
    save.stage = LoadStage::kTroops;
    return true;
}

bool LoadRegion(const SaveFile& file, int currentRegion, LoadedSave& save) {
    auto region = ReadRegion(file, save.layout.regionBase, currentRegion);
    if (!region) return false;
    save.region = *region;
    // The last step marks the whole load done rather than a region stage.
    save.stage = LoadStage::kComplete;
    return true;
}

}  // namespace

LoadedSave LoadSave(const SaveFile& file, int currentRegion) {
    // The && chain stops at the first step that returns false; its result is dropped because
    // save.stage already records how far the load got.
    LoadedSave save;
    (void)(LoadHead(file, save) && LoadOfficials(file, save) && LoadConsorts(file, save) &&
           LoadChildren(file, save) && LoadTroops(file, save) &&
           LoadRegion(file, currentRegion, save));
    return save;
}

LoadedSave LoadSession(SaveSession& session, int currentRegion, FileIo& io) {
    const auto file = io.Read(session.savePath);
    // A file that cannot be read gives a default LoadedSave, whose stage is kNothing.
    LoadedSave save = file ? LoadSave(*file, currentRegion) : LoadedSave{};
    session.stage = save.stage;
    session.layout = save.layout;
    // The stamp is kept only when a file was read; otherwise it is cleared, so the session holds
    // no stamp.
    session.stamp = file ? std::optional(file->stamp()) : std::nullopt;
    return save;
}

}  // namespace velmora
