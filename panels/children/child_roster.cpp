#include "panels/children/child_roster.h"

#include "shell/save_layout.h"

namespace velmora {

std::optional<ChildEntry> ReadChild(const SaveFile& file, int childBase, int c) {
    namespace f = child_field;
    const int p = ChildRecordOffset(childBase, c);
    auto name = ReadName(file, p + f::kName, f::kNameChars);
    const auto age = file.U8(p + f::kAge);
    const auto sex = file.U8(p + f::kSex);
    auto mother = ReadBlankMiddleName(file, p + f::kMotherName);
    if (!name || !age || !sex || !mother) return std::nullopt;
    ChildEntry entry;
    entry.name = name->text;
    entry.loadedName = std::move(*name);
    entry.age = *age;
    entry.sex = *sex;
    entry.motherName = mother->text;
    entry.loadedMotherName = std::move(*mother);
    entry.childFieldOffsets = {p + f::kName, p + f::kAge, p + f::kSex, p + f::kMotherName};
    return entry;
}

}  // namespace velmora
