#include "panels/consorts/consort_roster.h"

#include "shell/save_layout.h"

namespace velmora {

std::optional<ConsortEntry> ReadConsort(const SaveFile& file, int consortBase, int k) {
    namespace f = consort_field;
    const int p = ConsortRecordOffset(consortBase, k);
    auto name = ReadBlankMiddleName(file, p + f::kName);
    const auto age = file.U8(p + f::kAge);
    const auto appearance = file.U8(p + f::kAppearance);
    const auto experience = file.U8(p + f::kExperience);
    const auto ability = file.I16(p + f::kAbility);
    if (!name || !age || !appearance || !experience || !ability) return std::nullopt;
    ConsortEntry entry;
    entry.name = name->text;
    entry.loadedName = std::move(*name);
    entry.age = *age;
    entry.appearance = *appearance;
    entry.experience = *experience;
    entry.ability = *ability;
    entry.consortFieldOffsets = {p + f::kName, p + f::kAge, p + f::kAppearance, p + f::kExperience,
                                 p + f::kAbility};
    return entry;
}

}  // namespace velmora
