#include "panels/officials/official_roster.h"

#include "core/field_kind.h"
#include "core/name_field.h"
#include "core/number_text.h"
#include "core/roster.h"

namespace velmora {
namespace {

constexpr std::string_view kNoPost = "无";
// The 0-99 rule: what a box gives back for a text outside the range.
constexpr int kZeroTo99Max = 99;
constexpr std::string_view kZeroTo99Refused = "99";

// The record of official `selected`, which the load placed whole; nullopt when none is selected.
std::optional<RecordView> SelectedRecord(const SaveDocument& document, int selected) {
    if (!IsOfficialOf(document, selected)) return std::nullopt;
    return document.Official(selected);
}

// Puts `value` into the row of `box` of `record`, a record the load placed whole, which holds it.
void Store(SaveDocument& document, const RecordView& record, OfficialBox box, std::int32_t value) {
    const OfficialField& field = OfficialFieldOf(box);
    document.PutNumber(record.At(field.offset), field.kind, value);
}

EditAnswer EditZeroTo99(SaveDocument& document, const std::optional<RecordView>& record,
                        OfficialBox box, std::string_view text) {
    // The box takes only 0-99 whether or not an official is selected; only a selected one stores
    // what the box holds.
    if (!NumberWithin(text, 0, kZeroTo99Max)) return {std::string(kZeroTo99Refused)};
    if (record)
        Store(document, *record, box, static_cast<std::int32_t>(*ParseRoundedInteger(text)));
    return {};
}

EditAnswer EditRefill(SaveDocument& document, const std::optional<RecordView>& record,
                      std::string_view text) {
    if (!record) return {};
    const OfficialField& field = OfficialFieldOf(OfficialBox::kName);
    if (text.empty()) {
        std::string held = FieldText(*record, field);
        return {held.empty() ? std::nullopt : std::optional(std::move(held))};
    }
    document.PutName(record->At(field.offset), field.kind, std::string(text));
    return {std::nullopt, true};
}

}  // namespace

const std::array<std::string_view, kNamedPostCodes> PostTable = {
    // 0-12: the court. There is no vice minister of justice.
    "宰相", "吏部尚书", "吏部侍郎", "户部尚书", "户部侍郎", "礼部尚书", "礼部侍郎", "兵部尚书",
    "兵部侍郎", "刑部尚书", "工部尚书", "工部侍郎", "中央将军",
    // 13-42: regional governors; 33 is not a post.
    "河北刺史", "河南刺史", "淮南刺史", "领南刺史", "河东刺史", "关内刺史", "山南刺史", "剑南刺史",
    "陇右刺史", "契丹刺史", "日本刺史", "高丽刺史", "铁勒刺史", "奚刺史", "东突厥刺史", "回纥刺史",
    "吐谷浑刺史", "南诏刺史", "波斯刺史", "高昌刺史", kNoPost, "龟茲刺史", "吐蕃刺史", "天竺刺史",
    "大食刺史", "西突厥刺史", "疏勒刺史", "小勃律刺史", "吐火罗刺史", "罗马刺史",
    // 43-72: regional generals, in the governors' order; 63 is not a post.
    "河北将军", "河南将军", "淮南将军", "领南将军", "河东将军", "关内将军", "山南将军", "剑南将军",
    "陇右将军", "契丹将军", "日本将军", "高丽将军", "铁勒将军", "奚将军", "东突厥将军", "回纥将军",
    "吐谷浑将军", "南诏将军", "波斯将军", "高昌将军", kNoPost, "龟茲将军", "吐蕃将军", "天竺将军",
    "大食将军", "西突厥将军", "疏勒将军", "小勃律将军", "吐火罗将军", "罗马将军"};

// "伯" (earl) stands before "侯" (marquis), as the game numbers them.
const std::array<std::string_view, kTitleCount> NobleTitle = {"王", "公", "伯", "侯",
                                                              "子", "男", "无"};

const OfficialField& OfficialFieldOf(OfficialBox box) {
    return RowOf(kOfficialFields, box);
}

bool IsOfficialOf(const SaveDocument& document, int selected) {
    return IsEntryOf(document.officialsRead(), selected);
}

std::string OfficialName(const SaveDocument& document, int i) {
    return OfficialBoxText(document, i, OfficialBox::kName);
}

std::string OfficialBoxText(const SaveDocument& document, int i, OfficialBox box) {
    return FieldText(document.Official(i), OfficialFieldOf(box));
}

std::int32_t OfficialNumber(const SaveDocument& document, int i, OfficialBox box) {
    const OfficialField& field = OfficialFieldOf(box);
    return ReadNumber(document.Official(i), field.offset, field.kind).value();
}

std::string_view PostName(int code) {
    if (code < 0 || code >= kNamedPostCodes) return kNoPost;
    return PostTable[static_cast<std::size_t>(code)];
}

std::optional<int> TitleEntryOf(int title) {
    if (title < 0 || title >= kTitleCount) return std::nullopt;
    return title;
}

EditAnswer EditOfficialField(SaveDocument& document, int selected, OfficialBox box,
                             std::string_view gbText) {
    const auto record = SelectedRecord(document, selected);
    switch (OfficialFieldOf(box).rule) {
        case OfficialRule::kZeroTo99:
            return EditZeroTo99(document, record, box, gbText);
        case OfficialRule::kRefill:
            return EditRefill(document, record, gbText);
        case OfficialRule::kDropDown:
        case OfficialRule::kShownPost:
            break;
    }
    return {};
}

void SelectOfficialTitle(SaveDocument& document, int selected, int entry) {
    const auto record = SelectedRecord(document, selected);
    if (record && TitleEntryOf(entry)) Store(document, *record, OfficialBox::kTitle, entry);
}

OfficialTexts ApplyOfficialBestValues(SaveDocument& document, int selected) {
    const auto record = SelectedRecord(document, selected);
    OfficialTexts texts;
    for (const OfficialField& field : kOfficialFields) {
        if (field.best.empty()) continue;
        if (record) {
            Store(document, *record, field.box,
                  static_cast<std::int32_t>(*ParseRoundedInteger(field.best)));
        }
        texts.emplace_back(field.box, std::string(field.best));
    }
    return texts;
}

std::optional<WriteAnswer> WriteOfficial(const SaveDocument& document, int selected) {
    const auto record = SelectedRecord(document, selected);
    if (!record) return std::nullopt;
    SavePatch patch;
    for (const OfficialField& field : kOfficialFields) {
        switch (field.rule) {
            case OfficialRule::kRefill:
                // Only an edited name is written: an untouched one keeps its bytes.
                if (const auto name = PlanEditedName(document, *record, field)) {
                    if (name->problem != NameProblem::kNone) {
                        return NameRefusal(int(field.box), *name, kOfficialNameTooShort);
                    }
                    for (const auto& [at, bytes] : name->pieces) patch.PutBytes(at, bytes);
                }
                break;
            case OfficialRule::kZeroTo99:
            case OfficialRule::kDropDown:
                PutNumberRow(patch, *record, field);
                break;
            case OfficialRule::kShownPost:
                break;
        }
    }
    return patch;
}

}  // namespace velmora
