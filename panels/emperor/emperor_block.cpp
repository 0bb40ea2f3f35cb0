#include "panels/emperor/emperor_block.h"

namespace velmora {
namespace {

constexpr std::string_view kEarlyInMonth = "\xC9\xCF\xD1\xAE";  // 上旬 in GB2312
constexpr std::string_view kLateInMonth = "\xCF\xC2\xD1\xAE";   // 下旬 in GB2312

// The file offset of a field under `layout`.
int FileOffset(const EmperorField& field, const SaveLayout& layout) {
    switch (field.base) {
        case EmperorBase::kHead:
            return field.offset;
        case EmperorBase::kTroops:
            return layout.troopsOffset + field.offset;
        case EmperorBase::kEquipment:
            return layout.equipmentOffset + field.offset;
    }
    return field.offset;
}

// The text a box shows for a number field holding `value`.
std::string ShownNumber(const EmperorField& field, std::int32_t value) {
    switch (field.rule) {
        case EmperorRule::kShownPlusOne:
            return std::to_string(value + 1);
        case EmperorRule::kTenDayPeriod:
            return std::string(value == 0 ? kEarlyInMonth : kLateInMonth);
        default:
            return std::to_string(value);
    }
}

// The texts of the head's fields (headBlock) or the troops block's, in table order up to the first
// field `block` does not hold; the names read go to `head`.
EmperorTexts ReadFields(const RecordView& block, bool headBlock, EmperorHead* head) {
    EmperorTexts texts;
    for (const EmperorField& field : kEmperorFields) {
        if ((field.base == EmperorBase::kHead) != headBlock) continue;
        if (IsName(field.kind)) {
            auto name = block.Name(EmperorBlockOffset(field), head::kNameChars);
            if (!name) break;
            texts.emplace_back(field.box, name->text);
            (field.rule == EmperorRule::kEraName ? head->eraName : head->emperorName) = *name;
            continue;
        }
        const auto value = ReadNumber(block, EmperorBlockOffset(field), field.kind);
        if (!value) break;
        texts.emplace_back(field.box, ShownNumber(field, *value));
    }
    return texts;
}

const StoredName& LoadedName(const EmperorField& field, const StoredName& era,
                             const StoredName& emperor) {
    return field.rule == EmperorRule::kEraName ? era : emperor;
}

// The refusal of a changed name holding a character the save cannot hold.
std::optional<Refusal> RefusedName(const EmperorField& field, const std::string& text,
                                   const StoredName& loaded) {
    if (text == loaded.text) return std::nullopt;
    auto bad = FirstUnencodable(text);
    if (!bad) return std::nullopt;
    return NameRefusal(static_cast<int>(field.box), {NameProblem::kUnencodable, *bad, {}}, {});
}

}  // namespace

const EmperorField& EmperorFieldOf(EmperorBox box) {
    return RowOf(kEmperorFields, box);
}

std::string_view EmperorLabel(EmperorBox box) {
    return EmperorFieldOf(box).label;
}

EmperorHead ReadEmperorHead(const RecordView& h) {
    EmperorHead read;
    read.texts = ReadFields(h, true, &read);
    return read;
}

EmperorTexts TroopsTexts(const RecordView& troops) {
    return ReadFields(troops, false, nullptr);
}

EmperorTexts EmperorBestValues() {
    EmperorTexts texts;
    for (const EmperorField& field : kEmperorFields) {
        if (!field.best.empty()) texts.emplace_back(field.box, std::string(field.best));
    }
    return texts;
}

WriteAnswer WriteEmperor(const EmperorInput& input, const StoredName& loadedEraName,
                         const StoredName& loadedEmperorName, const SaveLayout& layout) {
    const auto textOf = [&input](const EmperorField& field) -> const std::string& {
        return input[static_cast<std::size_t>(field.box)];
    };
    std::array<std::int32_t, kEmperorBoxCount> numbers{};
    for (const EmperorField& field : kEmperorFields) {
        if (field.rule != EmperorRule::kRange) continue;
        const auto value = ParseField(textOf(field), WidthOf(field.kind));
        if (!value) {
            return Refusal{static_cast<int>(field.box),
                           RangeMessage(field.label, RangeOf(WidthOf(field.kind)))};
        }
        numbers[static_cast<std::size_t>(field.box)] = *value;
    }
    for (const EmperorField& field : kEmperorFields) {
        if (!IsName(field.kind)) continue;
        const StoredName& loaded = LoadedName(field, loadedEraName, loadedEmperorName);
        if (auto refused = RefusedName(field, textOf(field), loaded)) return *refused;
    }

    SavePatch patch;
    for (const EmperorField& field : kEmperorFields) {
        const int offset = FileOffset(field, layout);
        const std::int32_t value = numbers[static_cast<std::size_t>(field.box)];
        if (IsName(field.kind)) {
            const std::string name =
                FitTwoCharName(textOf(field), LoadedName(field, loadedEraName, loadedEmperorName));
            if (field.rule == EmperorRule::kEraName) patch.PutBytes(head::kEraNameCopy, name);
            patch.PutBytes(offset, name);
        } else if (field.rule == EmperorRule::kRange) {
            PutNumber(patch, offset, field.kind, value);
        }
    }
    return patch;
}

}  // namespace velmora
