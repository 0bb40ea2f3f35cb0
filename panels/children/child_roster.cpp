#include "panels/children/child_roster.h"

#include "core/number_text.h"
#include "core/roster.h"

namespace velmora {
namespace {

// Editor texts, GB2312.
constexpr std::string_view kMale = "\xC4\xD0";    // 男
constexpr std::string_view kFemale = "\xC5\xAE";  // 女
constexpr std::string_view kEmptiedAge = "1";

// Messages, UTF-8.
constexpr std::string_view kAgeLabel = "年龄：";
constexpr std::string_view kNameNotTwoChars = "名字要两个字";
constexpr std::string_view kMotherTooShort = "生母名字不能少于三个字,两个请在中间补空格";

std::string SexText(int sex) {
    return std::string(sex == 0 ? kMale : kFemale);
}

std::optional<std::string> Refill(const ChildEntry* entry, ChildBox box) {
    if (box == ChildBox::kAge) return std::string(kEmptiedAge);
    if (!entry) return std::nullopt;
    if (box == ChildBox::kSex) return SexText(entry->sex);
    if (box == ChildBox::kName) return entry->name;
    return std::nullopt;
}

void Store(ChildEntry& entry, ChildBox box, std::string_view text) {
    switch (box) {
        case ChildBox::kAge:
            if (auto age = ParseField(text, IntWidth::kU8)) entry.age = *age;
            break;
        case ChildBox::kSex:
            // Any stored value but 0 shows as a daughter; it stays as stored until the box says
            // son, so that showing a child cannot change its byte.
            if (text == kMale) {
                entry.sex = 0;
            } else if (entry.sex == 0) {
                entry.sex = 1;
            }
            break;
        case ChildBox::kMother:
            entry.motherName = text;
            break;
        case ChildBox::kName:
            entry.name = text;
            break;
    }
}

ChildWrite Refuse(std::string message, std::string badChar = {}) {
    return ChildWrite{std::move(message), std::move(badChar), {}};
}

// The refusal of a name that cannot be stored, with the panel's message for a name too short.
std::optional<ChildWrite> RefuseName(NameProblem problem, const std::string& badChar,
                                     std::string_view tooShort) {
    if (problem == NameProblem::kNone) return std::nullopt;
    return Refuse(NameRefusalMessage(problem, tooShort), badChar);
}

}  // namespace

std::optional<ChildEntry> ReadChild(const RecordView& p) {
    namespace f = child_field;
    auto name = p.Name(f::kName, f::kNameChars);
    const auto age = p.U8(f::kAge);
    const auto sex = p.U8(f::kSex);
    auto mother = p.BlankMiddleName(f::kMotherName);
    if (!name || !age || !sex || !mother) return std::nullopt;
    ChildEntry entry;
    entry.name = name->text;
    entry.loadedName = std::move(*name);
    entry.age = *age;
    entry.sex = *sex;
    entry.motherName = mother->text;
    entry.loadedMotherName = std::move(*mother);
    entry.childFieldOffsets = {p.At(f::kName), p.At(f::kAge), p.At(f::kSex), p.At(f::kMotherName)};
    return entry;
}

ChildTable ReadChildren(const SaveDocument& document) {
    return ReadPlacedRecords(
        document.childrenRead(), [&document](int i) { return document.Child(i); }, &ReadChild);
}

ChildDisplay ShowChild(const ChildEntry& entry) {
    return ChildDisplay{
        FrameCaption(entry.name),
        {std::to_string(entry.age), SexText(entry.sex), entry.motherName, entry.name}};
}

ChildFieldEdit EditChildField(ChildTable& table, int selected, ChildBox box,
                              std::string_view text) {
    ChildEntry* entry =
        IsEntryOf(table, selected) ? &table[static_cast<std::size_t>(selected)] : nullptr;
    ChildFieldEdit edit;
    if (text.empty()) edit.refill = Refill(entry, box);
    if (!entry) return edit;
    Store(*entry, box, edit.refill ? std::string_view(*edit.refill) : text);
    edit.listLineRenamed = box == ChildBox::kName;
    return edit;
}

ChildWrite WriteChild(const ChildTable& table, int selected, std::string_view ageBoxText) {
    if (!IsEntryOf(table, selected)) return {};
    const ChildEntry& entry = table[static_cast<std::size_t>(selected)];
    const ChildFieldOffsets& at = entry.childFieldOffsets;
    if (!ParseField(ageBoxText, IntWidth::kU8)) {
        return Refuse(RangeMessage(kAgeLabel, RangeOf(IntWidth::kU8)));
    }
    const NameWrite name =
        PlanPlainName(entry.name, entry.loadedName, at.name, child_field::kNameChars);
    // A child's name of any length but two gets the one message.
    const NameProblem nameProblem =
        name.problem == NameProblem::kTooLong ? NameProblem::kTooShort : name.problem;
    if (auto refused = RefuseName(nameProblem, name.badChar, kNameNotTwoChars)) return *refused;
    const NameWrite mother =
        PlanBlankMiddleName(entry.motherName, entry.loadedMotherName, at.motherName);
    if (auto refused = RefuseName(mother.problem, mother.badChar, kMotherTooShort)) {
        return *refused;
    }

    ChildWrite write;
    for (const auto& [offset, bytes] : mother.pieces) write.patch.PutBytes(offset, bytes);
    for (const auto& [offset, bytes] : name.pieces) write.patch.PutBytes(offset, bytes);
    write.patch.PutU8(at.age, static_cast<std::uint8_t>(entry.age));
    write.patch.PutU8(at.sex, static_cast<std::uint8_t>(entry.sex));
    return write;
}

}  // namespace velmora
