#include "panels/children/child_roster.h"

#include <algorithm>
#include <optional>

#include "core/number_text.h"

namespace velmora {
namespace {

// Editor texts, GB2312.
constexpr std::string_view kMale = "\xC4\xD0";    // 男
constexpr std::string_view kFemale = "\xC5\xAE";  // 女
constexpr std::string_view kEmptiedAge = "1";

// Messages, UTF-8.
constexpr std::string_view kNameNotTwoChars = "名字要两个字";
constexpr std::string_view kMotherTooShort = "生母名字不能少于三个字,两个请在中间补空格";
constexpr std::string_view kOnlyMaleOrFemale = "只能是“男”或“女”";  // after the field's caption

std::string SexText(std::int32_t sex) {
    return std::string(sex == 0 ? kMale : kFemale);
}

// The number of a number row of the placed child `c`; the load placed the child only when its
// record holds every field.
std::int32_t NumberOf(const SaveDocument& document, int c, const ChildField& field) {
    return ReadNumber(document.Child(c), field.offset, field.kind).value();
}

// The text an emptied box of `field` shows instead; `selected` is a placed child or -1.
std::optional<std::string> Refill(const SaveDocument& document, int selected,
                                  const ChildField& field) {
    if (field.rule == ChildRule::kRangeOrOne) return std::string(kEmptiedAge);
    if (selected < 0) return std::nullopt;
    if (field.rule == ChildRule::kDropDown || field.rule == ChildRule::kRefill) {
        return ChildBoxText(document, selected, field.box);
    }
    return std::nullopt;
}

// Any stored value but 0 shows as a daughter; it stays as stored until the box says son, so that
// showing a child cannot change its byte. A text but "男" or "女" stores nothing.
std::optional<std::int32_t> SexStored(std::int32_t sex, std::string_view text) {
    if (text == kMale) return 0;
    if (text == kFemale && sex == 0) return 1;
    return std::nullopt;
}

bool IsSexText(std::string_view text) {
    return text == kMale || text == kFemale;
}

// Stores `text`, the box's text after the rule's refill, into the placed child `c`.
void Store(SaveDocument& document, int c, const ChildField& field, std::string_view text) {
    const int at = document.Child(c).At(field.offset);
    std::optional<std::int32_t> value;
    switch (field.rule) {
        case ChildRule::kRangeOrOne:
            value = ParseField(text, WidthOf(field.kind));
            break;
        case ChildRule::kDropDown:
            value = SexStored(NumberOf(document, c, field), text);
            break;
        case ChildRule::kRefill:
        case ChildRule::kName:
            document.PutName(at, field.kind, std::string(text));
            break;
    }
    if (value) document.PutNumber(at, field.kind, *value);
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

std::string ChildBoxText(const SaveDocument& document, int c, ChildBox box) {
    const ChildField& field = ChildFieldOf(box);
    if (field.rule == ChildRule::kDropDown) return SexText(NumberOf(document, c, field));
    return FieldText(document.Child(c), field);
}

std::string ChildListLine(const SaveDocument& document, int c) {
    return ChildBoxText(document, c, ChildBox::kName);
}

EditAnswer EditChildField(SaveDocument& document, int selected, ChildBox box,
                          std::string_view gbText) {
    if (!IsEntryOf(document.childrenRead(), selected)) selected = -1;
    const ChildField& field = ChildFieldOf(box);
    EditAnswer answer;
    if (gbText.empty()) answer.boxText = Refill(document, selected, field);
    if (selected < 0) return answer;
    Store(document, selected, field, answer.boxText ? std::string_view(*answer.boxText) : gbText);
    answer.listLineChanged = field.rule == ChildRule::kRefill && !answer.boxText;
    return answer;
}

WriteAnswer WriteChild(const SaveDocument& document, int selected, const ChildBoxTexts& boxTexts) {
    for (const ChildField& field : kChildFields) {
        const std::string& text = boxTexts[static_cast<std::size_t>(field.box)];
        if (field.rule == ChildRule::kRangeOrOne && !ParseField(text, WidthOf(field.kind))) {
            return RangeRefusal(field);
        }
        if (field.rule == ChildRule::kDropDown && !IsSexText(text)) {
            return Refusal{static_cast<int>(field.box),
                           std::string(field.label) + std::string(kOnlyMaleOrFemale)};
        }
    }
    const RecordView record = document.Child(selected);
    std::array<std::optional<NameWrite>, kChildBoxCount> names;  // none: as stored, its bytes stay
    for (const ChildField& field : kChildFields) {
        if (!IsName(field.kind)) continue;
        auto& name = names[static_cast<std::size_t>(field.box)];
        name = PlanEditedName(document, record, field);
        if (name && name->problem != NameProblem::kNone) return RefuseName(field, *name);
    }

    // The names first, the mother's before the child's, then the numbers.
    SavePatch patch;
    std::for_each(kChildFields.rbegin(), kChildFields.rend(), [&](const ChildField& field) {
        const auto& name = names[static_cast<std::size_t>(field.box)];
        if (!name) return;
        for (const auto& [at, bytes] : name->pieces) patch.PutBytes(at, bytes);
    });
    for (const ChildField& field : kChildFields) {
        if (!IsName(field.kind)) PutNumberRow(patch, record, field);
    }
    return patch;
}

}  // namespace velmora
