#include "panels/officials/official_roster.h"

#include "core/number_text.h"
#include "core/roster.h"

namespace velmora {
namespace {

constexpr std::string_view kNoPost = "无";
constexpr int kBoxMin = 0;
constexpr int kBoxMax = 99;
constexpr std::string_view kBoxMaxText = "99";
constexpr int kFirstAbilityBox = 1;
constexpr int kLastAbilityBox = 5;

// The number field box `box` edits (0 age ... 5 experience).
int& NumberOf(OfficialEntry& entry, int box) {
    switch (box) {
        case 0:
            return entry.age;
        case 1:
            return entry.intelligence;
        case 2:
            return entry.force;
        case 3:
            return entry.integrity;
        case 4:
            return entry.loyalty;
        default:
            return entry.experience;
    }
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

std::optional<OfficialEntry> ReadOfficial(const RecordView& r) {
    namespace f = official_field;
    auto name = r.BlankMiddleName(f::kName);
    const auto age = r.U8(f::kAge);
    const auto intelligence = r.I16(f::kIntelligence);
    const auto force = r.I16(f::kForce);
    const auto integrity = r.I16(f::kIntegrity);
    const auto loyalty = r.I16(f::kLoyalty);
    const auto experience = r.I16(f::kExperience);
    const auto title = r.U8(f::kTitle);
    const auto post = r.U8(f::kPost);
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
    entry.officialFieldOffsets = {r.At(f::kName),       r.At(f::kAge),       r.At(f::kIntelligence),
                                  r.At(f::kForce),      r.At(f::kIntegrity), r.At(f::kLoyalty),
                                  r.At(f::kExperience), r.At(f::kTitle)};
    return entry;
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

OfficialBoxTexts OfficialTexts(const OfficialEntry& entry) {
    return {std::to_string(entry.age),
            std::to_string(entry.intelligence),
            std::to_string(entry.force),
            std::to_string(entry.integrity),
            std::to_string(entry.loyalty),
            std::to_string(entry.experience),
            entry.name};
}

std::optional<std::string> EditOfficialField(OfficialTable& table, int selected, int box,
                                             std::string_view text) {
    if (box < 0 || box >= kOfficialBoxCount) return std::nullopt;
    // A number box takes only 0-99 whether or not an official is selected; only a selected one
    // stores what the box holds.
    if (box != kNameBox && !NumberWithin(text, kBoxMin, kBoxMax)) return std::string(kBoxMaxText);
    if (!IsEntryOf(table, selected)) return std::nullopt;
    OfficialEntry& entry = table[static_cast<std::size_t>(selected)];
    if (box != kNameBox) {
        NumberOf(entry, box) = static_cast<int>(*ParseRoundedInteger(text));
        return std::nullopt;
    }
    if (text.empty()) return entry.name.empty() ? std::nullopt : std::optional(entry.name);
    entry.name = text;
    return std::nullopt;
}

void SelectOfficialTitle(OfficialTable& table, int selected, int entry) {
    if (!IsEntryOf(table, selected) || !TitleEntryOf(entry)) return;
    table[static_cast<std::size_t>(selected)].title = entry;
}

std::vector<BoxText> ApplyOfficialBestValues(OfficialTable& table, int selected) {
    std::vector<BoxText> texts;
    for (int box = kFirstAbilityBox; box <= kLastAbilityBox; ++box) {
        if (IsEntryOf(table, selected))
            NumberOf(table[static_cast<std::size_t>(selected)], box) = kBoxMax;
        texts.push_back({box, std::string(kBoxMaxText)});
    }
    return texts;
}

std::optional<OfficialWrite> WriteOfficial(const OfficialTable& table, int selected) {
    if (!IsEntryOf(table, selected)) return std::nullopt;
    const OfficialEntry& entry = table[static_cast<std::size_t>(selected)];
    const OfficialFieldOffsets& at = entry.officialFieldOffsets;
    OfficialWrite write;
    write.name = PlanBlankMiddleName(entry.name, entry.loadedName, at.name);
    if (write.name.problem != NameProblem::kNone) return write;
    for (const auto& [offset, bytes] : write.name.pieces) write.patch.PutBytes(offset, bytes);
    write.patch.PutU8(at.age, static_cast<std::uint8_t>(entry.age));
    write.patch.PutI16(at.intelligence, static_cast<std::int16_t>(entry.intelligence));
    write.patch.PutI16(at.force, static_cast<std::int16_t>(entry.force));
    write.patch.PutI16(at.integrity, static_cast<std::int16_t>(entry.integrity));
    write.patch.PutI16(at.loyalty, static_cast<std::int16_t>(entry.loyalty));
    write.patch.PutI16(at.experience, static_cast<std::int16_t>(entry.experience));
    write.patch.PutU8(at.title, static_cast<std::uint8_t>(entry.title));
    return write;
}

}  // namespace velmora
