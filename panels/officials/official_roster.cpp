#include "panels/officials/official_roster.h"

#include "shell/save_layout.h"

namespace velmora {

std::optional<OfficialEntry> ReadOfficial(const SaveFile& file, int index) {
    namespace f = official_field;
    const int r = OfficialRecordOffset(index);
    auto name = ReadBlankMiddleName(file, r + f::kName);
    const auto age = file.U8(r + f::kAge);
    const auto intelligence = file.I16(r + f::kIntelligence);
    const auto force = file.I16(r + f::kForce);
    const auto integrity = file.I16(r + f::kIntegrity);
    const auto loyalty = file.I16(r + f::kLoyalty);
    const auto experience = file.I16(r + f::kExperience);
    const auto title = file.U8(r + f::kTitle);
    const auto post = file.U8(r + f::kPost);
    if (!name || !age || !intelligence || !force || !integrity || !loyalty || !experience ||
        !title || !post) {
        return std::nullopt;
    }
    OfficialEntry entry;
    entry.name = name->text;
    entry.loadedName = std::move(*name);
    entry.age = *age;
    entry.intelligence = *intelligence;
    entry.force = *force;
    entry.integrity = *integrity;
    entry.loyalty = *loyalty;
    entry.experience = *experience;
    entry.title = *title;
    entry.post = *post;
    entry.officialFieldOffsets = {r + f::kName,       r + f::kAge,       r + f::kIntelligence,
                                  r + f::kForce,      r + f::kIntegrity, r + f::kLoyalty,
                                  r + f::kExperience, r + f::kTitle};
    return entry;
}

}  // namespace velmora
