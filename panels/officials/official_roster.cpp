#include "panels/officials/official_roster.h"

#include "core/number_text.h"
#include "core/roster.h"

namespace velmora {
namespace {

constexpr std::string_view kNoPost = "无";
// The 0-99 rule: what a box gives back for a text outside the range.
constexpr int kZeroTo99Max = 99;
constexpr std::string_view kZeroTo99Refused = "99";

// The entry shown while official `selected` is; null when none is.
OfficialEntry* SelectedEntry(OfficialTable& table, int selected) {
    return IsEntryOf(table, selected) ? &table[static_cast<std::size_t>(selected)] : nullptr;
}

EditAnswer EditZeroTo99(OfficialEntry* entry, OfficialBox box, std::string_view text) {
    // The box takes only 0-99 whether or not an official is selected; only a selected one stores
    // what the box holds.
    if (!NumberWithin(text, 0, kZeroTo99Max)) return {std::string(kZeroTo99Refused)};
    if (entry) entry->Number(box) = static_cast<std::int32_t>(*ParseRoundedInteger(text));
    return {};
}

EditAnswer EditRefill(OfficialEntry* entry, std::string_view text) {
    if (!entry) return {};
    if (text.empty()) return {entry->name.empty() ? std::nullopt : std::optional(entry->name)};
    entry->name = text;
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

std::optional<OfficialEntry> ReadOfficial(const RecordView& record) {
    return ReadRosterRecord<OfficialEntry>(record, kOfficialFields);
}

OfficialTable ReadOfficials(const SaveDocument& document) {
    return ReadPlacedRecords(
        document.officialsRead(), [&document](int i) { return document.Official(i); },
        &ReadOfficial);
}

std::string_view PostName(int code) {
    if (code < 0 || code >= kNamedPostCodes) return kNoPost;
    return PostTable[static_cast<std::size_t>(code)];
}

std::optional<int> TitleEntryOf(int title) {
    if (title < 0 || title >= kTitleCount) return std::nullopt;
    return title;
}

OfficialTexts ShownOfficial(const OfficialEntry& entry) {
    OfficialTexts texts;
    for (const OfficialField& field : kOfficialFields) {
        if (field.rule == OfficialRule::kZeroTo99) {
            texts.emplace_back(field.box, std::to_string(entry.Number(field.box)));
        } else if (field.rule == OfficialRule::kRefill) {
            texts.emplace_back(field.box, entry.name);
        }
    }
    return texts;
}

EditAnswer EditOfficialField(OfficialTable& table, int selected, OfficialBox box,
                             std::string_view text) {
    OfficialEntry* entry = SelectedEntry(table, selected);
    switch (OfficialFieldOf(box).rule) {
        case OfficialRule::kZeroTo99:
            return EditZeroTo99(entry, box, text);
        case OfficialRule::kRefill:
            return EditRefill(entry, text);
        case OfficialRule::kDropDown:
        case OfficialRule::kShownPost:
            break;
    }
    return {};
}

void SelectOfficialTitle(OfficialTable& table, int selected, int entry) {
    OfficialEntry* official = SelectedEntry(table, selected);
    if (official && TitleEntryOf(entry)) official->Number(OfficialBox::kTitle) = entry;
}

OfficialTexts ApplyOfficialBestValues(OfficialTable& table, int selected) {
    OfficialEntry* entry = SelectedEntry(table, selected);
    OfficialTexts texts;
    for (const OfficialField& field : kOfficialFields) {
        if (field.best.empty()) continue;
        if (entry)
            entry->Number(field.box) = static_cast<std::int32_t>(*ParseRoundedInteger(field.best));
        texts.emplace_back(field.box, std::string(field.best));
    }
    return texts;
}

std::optional<WriteAnswer> WriteOfficial(const OfficialTable& table, int selected) {
    if (!IsEntryOf(table, selected)) return std::nullopt;
    const OfficialEntry& entry = table[static_cast<std::size_t>(selected)];
    const int record = OfficialRecordOffset(selected);
    SavePatch patch;
    for (const OfficialField& field : kOfficialFields) {
        const int offset = record + field.offset;
        switch (field.rule) {
            case OfficialRule::kRefill: {
                const NameWrite name = PlanBlankMiddleName(entry.name, entry.loadedName, offset);
                if (name.problem != NameProblem::kNone) {
                    return NameRefusal(int(field.box), name, kOfficialNameTooShort);
                }
                for (const auto& [at, bytes] : name.pieces) patch.PutBytes(at, bytes);
                break;
            }
            case OfficialRule::kZeroTo99:
            case OfficialRule::kDropDown:
                PutNumber(patch, offset, field.kind, entry.Number(field.box));
                break;
            case OfficialRule::kShownPost:
                break;
        }
    }
    return patch;
}

}  // namespace velmora
