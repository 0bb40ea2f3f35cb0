#include "panels/consorts/consort_roster.h"

#include "core/number_text.h"
#include "core/roster.h"

namespace velmora {
namespace {

// The number boxes Text8(0) to Text8(3): the field each one edits, where it lies, its width.
struct NumberBox {
    int ConsortEntry::*field;
    int ConsortFieldOffsets::*offset;
    IntWidth width;
};

constexpr std::array<NumberBox, kConsortNumberBoxes> kNumberBoxes = {{
    {&ConsortEntry::age, &ConsortFieldOffsets::age, IntWidth::kU8},
    {&ConsortEntry::appearance, &ConsortFieldOffsets::appearance, IntWidth::kU8},
    {&ConsortEntry::experience, &ConsortFieldOffsets::experience, IntWidth::kU8},
    {&ConsortEntry::ability, &ConsortFieldOffsets::ability, IntWidth::kI16},
}};

// The range message for the first number box whose text its field cannot take, or "".
std::string FirstInvalidNumber(const ConsortNumberTexts& texts) {
    for (std::size_t k = 0; k < kNumberBoxes.size(); ++k) {
        const IntWidth width = kNumberBoxes[k].width;
        if (!ParseField(texts[k], width)) return RangeMessage(kConsortLabels[k], RangeOf(width));
    }
    return {};
}

}  // namespace

std::optional<ConsortEntry> ReadConsort(const RecordView& p) {
    namespace f = consort_field;
    auto name = p.BlankMiddleName(f::kName);
    const auto age = p.U8(f::kAge);
    const auto appearance = p.U8(f::kAppearance);
    const auto experience = p.U8(f::kExperience);
    const auto ability = p.I16(f::kAbility);
    if (!name || !age || !appearance || !experience || !ability) return std::nullopt;
    ConsortEntry entry;
    entry.name = name->text;
    entry.loadedName = std::move(*name);
    entry.age = *age;
    entry.appearance = *appearance;
    entry.experience = *experience;
    entry.ability = *ability;
    entry.consortFieldOffsets = {p.At(f::kName), p.At(f::kAge), p.At(f::kAppearance),
                                 p.At(f::kExperience), p.At(f::kAbility)};
    return entry;
}

ConsortTable ReadConsorts(const SaveDocument& document) {
    return ReadPlacedRecords(
        document.consortsRead(), [&document](int i) { return document.Consort(i); }, &ReadConsort);
}

ConsortDisplay ShowConsort(const ConsortEntry& entry) {
    ConsortDisplay display;
    display.caption = FrameCaption(entry.name);
    for (std::size_t k = 0; k < kNumberBoxes.size(); ++k) {
        display.boxTexts[k] = std::to_string(entry.*kNumberBoxes[k].field);
    }
    display.boxTexts[kConsortNameBox] = entry.name;
    return display;
}

ConsortEdit EditConsortField(ConsortTable& table, int selected, int box, std::string_view text) {
    if (!IsEntryOf(table, selected)) return {};
    ConsortEntry& entry = table[static_cast<std::size_t>(selected)];
    if (box == kConsortNameBox) {
        entry.name = std::string(text);
        return {true, entry.name};
    }
    if (box < 0 || box >= kConsortNumberBoxes) return {};
    const NumberBox& number = kNumberBoxes[static_cast<std::size_t>(box)];
    const auto value = ParseField(text, number.width);
    if (!value) return {};
    entry.*number.field = *value;
    return {true, std::nullopt};
}

ConsortWrite WriteConsort(const ConsortEntry& entry, const ConsortNumberTexts& numberTexts) {
    const ConsortFieldOffsets& at = entry.consortFieldOffsets;
    ConsortWrite write;
    write.name = PlanBlankMiddleName(entry.name, entry.loadedName, at.name);
    if (write.name.problem != NameProblem::kNone) return write;
    write.rangeMessage = FirstInvalidNumber(numberTexts);
    if (!write.rangeMessage.empty()) return write;

    for (const auto& [offset, bytes] : write.name.pieces) write.patch.PutBytes(offset, bytes);
    for (std::size_t k = 0; k < kNumberBoxes.size(); ++k) {
        const NumberBox& number = kNumberBoxes[k];
        const int value = entry.*number.field;
        if (number.width == IntWidth::kU8) {
            write.patch.PutU8(at.*number.offset, static_cast<std::uint8_t>(value));
        } else {
            write.patch.PutI16(at.*number.offset, static_cast<std::int16_t>(value));
        }
    }
    return write;
}

}  // namespace velmora
