// A write-back round trip on a fuzzed save: load it, type fuzzed texts into one panel's boxes
// through the panel's rules, build the patch and apply it to the bytes in memory. Only bytes of the
// fields of the edited record may change, and reading the record again shows the values written.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "fuzz/write_back_input.h"
#include "panels/children/child_roster.h"
#include "panels/consorts/consort_roster.h"
#include "panels/regions/region_record.h"
#include "shell/number_text.h"
#include "shell/save_file.h"
#include "shell/save_layout.h"

namespace {

using namespace velmora;
using fuzz::kTextCount;
using Bytes = std::vector<std::uint8_t>;

void Check(bool condition) {
    if (!condition) std::abort();
}

// Where the sections lie, as far as the counts in the file place them.
struct Placed {
    int consortBase = -1, childBase = -1, childCount = -1, regionBase = -1;
};

Placed Place(const SaveFile& file) {
    Placed at;
    const auto officials = file.I16(kOfficialCountOffset);
    if (!officials || *officials < 0) return at;
    at.consortBase = ConsortBaseFor(*officials);
    const auto children = file.I16(ChildCountOffset(at.consortBase));
    if (!children || *children < 0) return at;
    at.childBase = ChildBaseFor(at.consortBase);
    at.childCount = *children;
    at.regionBase = RegionBaseFor(at.childBase, at.childCount);
    return at;
}

// The offsets `first` + each of `fields` (first byte, width).
std::set<int> FieldBytes(int first, std::initializer_list<std::pair<int, int>> fields) {
    std::set<int> offsets;
    for (const auto& [start, width] : fields) {
        for (int i = 0; i < width; ++i) offsets.insert(first + start + i);
    }
    return offsets;
}

// The patch applied to a copy of `bytes`, checked to touch only `allowed`; nullopt when the
// patch does not fit the file (the write-back refuses then and writes nothing).
std::optional<SaveFile> Apply(const Bytes& bytes, const SavePatch& patch,
                              const std::set<int>& allowed) {
    for (int offset : patch.Offsets()) Check(allowed.contains(offset));
    if (!patch.FitsFileOf(bytes.size())) return std::nullopt;
    Bytes after = bytes;
    patch.ApplyTo(after);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        Check(after[i] == bytes[i] || allowed.contains(static_cast<int>(i)));
    }
    return SaveFile(std::move(after));
}

void Consort(const SaveFile& file, const Placed& at, int k, const std::vector<std::string>& texts) {
    if (at.consortBase < 0) return;
    auto loaded = ReadConsort(file, at.consortBase, k);
    if (!loaded) return;
    ConsortTable table{*loaded};
    for (int box = 0; box < kConsortBoxes; ++box) EditConsortField(table, 0, box, texts[box]);
    const ConsortNumberTexts numbers{texts[0], texts[1], texts[2], texts[3]};
    const ConsortWrite write = WriteConsort(table[0], numbers);
    if (!write.ok()) return;

    namespace f = consort_field;
    const auto allowed = FieldBytes(ConsortRecordOffset(at.consortBase, k),
                                    {{f::kName, 6}, {f::kAge, 3}, {f::kAbility, 2}});
    const auto after = Apply(file.bytes(), write.patch, allowed);
    if (!after) return;
    const auto reread = ReadConsort(*after, at.consortBase, k);
    Check(reread.has_value());
    const ConsortEntry& e = table[0];
    Check(reread->age == e.age && reread->appearance == e.appearance &&
          reread->experience == e.experience && reread->ability == e.ability);
    Check(reread->age == *ParseField(texts[0], IntWidth::kU8));  // what the box shows
    Check(reread->ability == *ParseField(texts[3], IntWidth::kI16));
    if (e.name == e.loadedName.text) Check(reread->loadedName.stored == e.loadedName.stored);
}

void Child(const SaveFile& file, const Placed& at, int index,
           const std::vector<std::string>& texts) {
    if (at.childCount <= 0) return;
    const int c = index % at.childCount;
    auto loaded = ReadChild(file, at.childBase, c);
    if (!loaded) return;
    ChildTable table{*loaded};
    std::vector<std::string> boxes(texts.begin(), texts.begin() + kChildBoxCount);
    for (int box = 0; box < kChildBoxCount; ++box) {
        const auto edit = EditChildField(table, 0, ChildBox(box), boxes[box]);
        if (edit.refill) {  // the box shows the refill, whose change runs the rule again
            boxes[box] = *edit.refill;
            EditChildField(table, 0, ChildBox(box), boxes[box]);
        }
    }
    const ChildWrite write = WriteChild(table, 0, boxes[int(ChildBox::kAge)]);
    if (!write.refusal.empty()) return;

    namespace f = child_field;
    const auto allowed = FieldBytes(ChildRecordOffset(at.childBase, c),
                                    {{f::kName, 4}, {f::kAge, 2}, {f::kMotherName, 6}});
    const auto after = Apply(file.bytes(), write.patch, allowed);
    if (!after) return;
    const auto reread = ReadChild(*after, at.childBase, c);
    Check(reread.has_value());
    Check(reread->age == table[0].age && reread->sex == (table[0].sex & 0xFF));
    Check(reread->age == *ParseField(boxes[int(ChildBox::kAge)], IntWidth::kU8));
}

void Region(const SaveFile& file, const Placed& at, int index,
            const std::vector<std::string>& texts) {
    if (at.regionBase < 0) return;
    const int r = index % kRegionCount;
    const auto loaded = ReadRegion(file, at.regionBase, r);
    if (!loaded) return;
    RegionTexts boxes;
    for (int i = 0; i < region_field::kPopulationCount; ++i) boxes.population[i] = texts[i];
    for (int i = 0; i < region_field::kValueCount; ++i) {
        boxes.values[i] = texts[region_field::kPopulationCount + i];
    }
    const std::string& control = texts[kTextCount - 1];
    if (!control.empty() && control[0] & 1) ApplyRegionBestValues(boxes);
    const int wealthEntry = control.size() > 1 ? static_cast<signed char>(control[1]) % 6 : -1;
    const RegionConversion converted = ConvertRegionTexts(boxes, wealthEntry, loaded->wealthLevel);
    if (!converted.record) return;

    namespace f = region_field;
    const auto allowed = FieldBytes(RegionRecordOffset(at.regionBase, r),
                                    {{f::kPopulation, 20}, {f::kWealthLevel, 44}});
    const auto after =
        Apply(file.bytes(), WriteRegion(at.regionBase, r, *converted.record), allowed);
    if (!after) return;
    Check(ReadRegion(*after, at.regionBase, r) == converted.record);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const int panel = input.ConsumeIntegralInRange<int>(0, fuzz::kPanelCount - 1);
    const int index = input.ConsumeIntegral<std::uint8_t>();
    std::vector<std::string> texts;
    for (int i = 0; i < fuzz::kTextCount; ++i) {
        texts.push_back(input.ConsumeRandomLengthString(fuzz::kMaxTextLength));
    }
    const SaveFile file(input.ConsumeRemainingBytes<std::uint8_t>());
    const Placed at = Place(file);
    switch (panel) {
        case fuzz::kConsort:
            Consort(file, at, index % kConsortCount, texts);
            break;
        case fuzz::kChild:
            Child(file, at, index, texts);
            break;
        case fuzz::kRegion:
            Region(file, at, index, texts);
            break;
    }
    return 0;
}
