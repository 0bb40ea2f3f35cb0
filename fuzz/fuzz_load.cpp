// Arbitrary bytes loaded as a save. Whatever the bytes, the load must stop cleanly; every record it
// places must read through the panels' readers with the whole of each field inside the file and
// below the offset limit, and each section must lie where the counts before it say.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/save_document.h"
#include "core/save_layout.h"
#include "panels/children/child_roster.h"
#include "panels/consorts/consort_roster.h"
#include "panels/emperor/emperor_block.h"
#include "panels/officials/official_roster.h"
#include "panels/regions/region_record.h"

namespace {

using namespace velmora;

void Check(bool condition) {
    if (!condition) std::abort();
}

// A field of `width` bytes at `offset` that a write-back could write.
void CheckField(const SaveFile& file, int offset, int width) {
    Check(file.Readable(offset, width));
}

// Each roster lists the records placed, all of them once the load went past it.
void CheckCounts(const SaveDocument& save) {
    const SaveLayout& at = save.layout();
    Check(save.officialsRead() >= 0 && save.consortsRead() >= 0 && save.childrenRead() >= 0);
    if (save.stage() >= LoadStage::kOfficials) {
        Check(at.officialCount >= 0 && save.officialsRead() == at.officialCount);
    }
    if (save.stage() >= LoadStage::kConsorts) {
        Check(at.consortBase == ConsortBaseFor(at.officialCount));
        Check(save.consortsRead() == kConsortCount);
    }
    if (save.stage() >= LoadStage::kChildren) {
        Check(at.childBase == ChildBaseFor(at.consortBase));
        Check(at.childCount >= 0 && save.childrenRead() == at.childCount);
    }
}

// Every field of the first `count` records lies in the file, record `k` at `recordAt(k)`.
template <typename Fields>
void CheckPlacedFields(const SaveFile& file, std::size_t count, auto recordAt,
                       const Fields& fields) {
    for (int k = 0; k < static_cast<int>(count); ++k) {
        for (const auto& field : fields) {
            CheckField(file, recordAt(k) + field.offset, FieldBytes(field.kind));
        }
    }
}

// Every row of `fields` reads in each of the first `count` records, record `k` being `recordAt(k)`.
template <typename Fields>
void CheckRowsRead(int count, auto recordAt, const Fields& fields) {
    for (int k = 0; k < count; ++k) {
        const RecordView record = recordAt(k);
        for (const auto& field : fields) {
            Check(IsName(field.kind) ? ReadNameText(record, field.offset, field.kind).has_value()
                                     : ReadNumber(record, field.offset, field.kind).has_value());
        }
    }
}

// Every placed record reads whole (a record that cannot be read stops the readers).
void CheckRosters(const SaveDocument& save) {
    const SaveFile& file = save.file();
    const SaveLayout& at = save.layout();
    CheckPlacedFields(
        file, static_cast<std::size_t>(save.officialsRead()),
        [](int i) { return OfficialRecordOffset(i); }, kOfficialFields);
    for (int i = 0; i < save.officialsRead(); ++i) {  // what the panel shows of each reads
        const RecordView record = save.Official(i);
        for (const OfficialField& field : kOfficialFields) {
            Check(IsName(field.kind) ? ReadNameText(record, field.offset, field.kind).has_value()
                                     : ReadNumber(record, field.offset, field.kind).has_value());
        }
    }
    CheckPlacedFields(
        file, static_cast<std::size_t>(save.consortsRead()),
        [&at](int k) { return ConsortRecordOffset(at.consortBase, k); }, kConsortFields);
    CheckRowsRead(
        save.consortsRead(), [&save](int k) { return save.Consort(k); }, kConsortFields);
    CheckPlacedFields(
        file, std::size_t(save.childrenRead()),
        [&at](int c) { return ChildRecordOffset(at.childBase, c); }, kChildFields);
    CheckRowsRead(
        save.childrenRead(), [&save](int c) { return save.Child(c); }, kChildFields);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int currentRegion = static_cast<int>(size % kRegionCount);
    const SaveDocument save(SaveFile(std::vector<std::uint8_t>(data, data + size)), currentRegion);
    CheckCounts(save);
    CheckRosters(save);
    const EmperorTexts head = ReadEmperorHead(save.Head());
    if (save.stage() >= LoadStage::kHead) Check(head.size() == kEmperorBoxCount - 8);
    const SaveLayout& at = save.layout();
    if (save.stage() >= LoadStage::kTroops) {
        Check(at.regionBase == RegionBaseFor(at.childBase, at.childCount));
        CheckField(save.file(), at.troopsOffset, 2);
        CheckField(save.file(), at.equipmentOffset, 2 * kEquipmentCount);
        Check(TroopsTexts(*save.Troops()).size() == 1 + kEquipmentCount);
    }
    if (save.stage() == LoadStage::kComplete) {
        Check(ReadRegion(*save.Region(currentRegion)).has_value());
    }
    return 0;
}
