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
constexpr std::string_view kNameNotTwoChars = "名字要两个字";
constexpr std::string_view kMotherTooShort = "生母名字不能少于三个字,两个请在中间补空格";

std::string SexText(std::int32_t sex) {
    return std::string(sex == 0 ? kMale : kFemale);
}

// The text an emptied box of `field` shows instead; `entry` is the selected child, if any.
std::optional<std::string> Refill(const ChildEntry* entry, const ChildField& field) {
    if (field.rule == ChildRule::kRangeOrOne) return std::string(kEmptiedAge);
    if (!entry) return std::nullopt;
    if (field.rule == ChildRule::kDropDown) return SexText(entry->Number(field.box));
    if (field.rule == ChildRule::kRefill) return entry->Name(field.box);
    return std::nullopt;
}

// Any stored value but 0 shows as a daughter; it stays as stored until the box says son, so that
// showing a child cannot change its byte.
void StoreSex(std::int32_t& sex, std::string_view text) {
    if (text == kMale) {
        sex = 0;
    } else if (sex == 0) {
        sex = 1;
    }
}

void Store(ChildEntry& entry, const ChildField& field, std::string_view text) {
    switch (field.rule) {
        case ChildRule::kRangeOrOne:
            if (auto value = ParseField(text, WidthOf(field.kind)))
                entry.Number(field.box) = *value;
            break;
        case ChildRule::kDropDown:
            StoreSex(entry.Number(field.box), text);
            break;
        case ChildRule::kRefill:
        case ChildRule::kName:
            entry.Name(field.box) = text;
            break;
    }
}

// The writes of a name row at file offset `at`: the child's name encoded whole in two characters,
// the mother's as a blank-middle three-character field.
NameWrite PlanName(const ChildEntry& entry, const ChildField& field, int at) {
    const std::size_t box = static_cast<std::size_t>(field.box);
    if (field.kind == FieldKind::kName3) {
        return PlanBlankMiddleName(entry.names[box], entry.loadedNames[box], at);
    }
    return PlanPlainName(entry.names[box], entry.loadedNames[box], at, FieldBytes(field.kind) / 2);
}

// The refusal of a name row that cannot be stored. A child's name of any length but two gets the
// one message.
Refusal RefuseName(const ChildField& field, NameWrite write) {
    if (field.rule == ChildRule::kRefill) {
        if (write.problem == NameProblem::kTooLong) write.problem = NameProblem::kTooShort;
        return NameRefusal(int(field.box), write, kNameNotTwoChars);
    }
    return NameRefusal(int(field.box), write, kMotherTooShort);
}

}  // namespace

const ChildField& ChildFieldOf(ChildBox box) {
    return RowOf(kChildFields, box);
}

std::optional<ChildEntry> ReadChild(const RecordView& record) {
    ChildEntry entry;
    for (const ChildField& field : kChildFields) {
        const std::size_t box = static_cast<std::size_t>(field.box);
        if (IsName(field.kind)) {
            auto name = field.kind == FieldKind::kName3
                            ? record.BlankMiddleName(field.offset)
                            : record.Name(field.offset, FieldBytes(field.kind) / 2);
            if (!name) return std::nullopt;
            entry.names[box] = name->text;
            entry.loadedNames[box] = std::move(*name);
            continue;
        }
        const auto value = ReadNumber(record, field.offset, field.kind);
        if (!value) return std::nullopt;
        entry.numbers[box] = *value;
    }
    return entry;
}

ChildTable ReadChildren(const SaveDocument& document) {
    return ReadPlacedRecords(
        document.childrenRead(), [&document](int i) { return document.Child(i); }, &ReadChild);
}

ChildDisplay ShowChild(const ChildEntry& entry) {
    ChildDisplay display{FrameCaption(entry.Name(ChildBox::kName)), {}};
    for (const ChildField& field : kChildFields) {
        std::string& text = display.boxTexts[static_cast<std::size_t>(field.box)];
        if (IsName(field.kind)) {
            text = entry.Name(field.box);
        } else if (field.rule == ChildRule::kDropDown) {
            text = SexText(entry.Number(field.box));
        } else {
            text = std::to_string(entry.Number(field.box));
        }
    }
    return display;
}

EditAnswer EditChildField(ChildTable& table, int selected, ChildBox box, std::string_view text) {
    ChildEntry* entry =
        IsEntryOf(table, selected) ? &table[static_cast<std::size_t>(selected)] : nullptr;
    const ChildField& field = ChildFieldOf(box);
    EditAnswer answer;
    if (text.empty()) answer.boxText = Refill(entry, field);
    if (!entry) return answer;
    Store(*entry, field, answer.boxText ? std::string_view(*answer.boxText) : text);
    answer.listLineChanged = field.rule == ChildRule::kRefill;
    return answer;
}

WriteAnswer WriteChild(const ChildEntry& entry, int index, const ChildBoxTexts& boxTexts,
                       const SaveLayout& layout) {
    const int record = ChildRecordOffset(layout.childBase, index);
    for (const ChildField& field : kChildFields) {
        if (field.rule != ChildRule::kRangeOrOne) continue;
        const IntWidth width = WidthOf(field.kind);
        if (!ParseField(boxTexts[static_cast<std::size_t>(field.box)], width)) {
            return Refusal{int(field.box), RangeMessage(field.label, RangeOf(width))};
        }
    }
    std::array<NameWrite, kChildBoxCount> names;
    for (const ChildField& field : kChildFields) {
        if (!IsName(field.kind)) continue;
        NameWrite& name = names[static_cast<std::size_t>(field.box)];
        name = PlanName(entry, field, record + field.offset);
        if (name.problem != NameProblem::kNone) return RefuseName(field, name);
    }

    // The names first, the mother's before the child's, then the numbers.
    SavePatch patch;
    std::for_each(kChildFields.rbegin(), kChildFields.rend(), [&](const ChildField& field) {
        if (!IsName(field.kind)) return;
        for (const auto& [at, bytes] : names[static_cast<std::size_t>(field.box)].pieces) {
            patch.PutBytes(at, bytes);
        }
    });
    for (const ChildField& field : kChildFields) {
        if (!IsName(field.kind)) {
            PutNumber(patch, record + field.offset, field.kind, entry.Number(field.box));
        }
    }
    return patch;
}

}  // namespace velmora
