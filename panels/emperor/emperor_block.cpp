#include "panels/emperor/emperor_block.h"

namespace velmora {
namespace {

constexpr std::string_view kEarlyInMonth = "\xC9\xCF\xD1\xAE";  // 上旬 in GB2312
constexpr std::string_view kLateInMonth = "\xCF\xC2\xD1\xAE";   // 下旬 in GB2312

// Indexed by EmperorBox. The box right of the attribute column has no caption on screen; messages
// call it by where it sits.
constexpr std::array<std::string_view, kEmperorBoxCount> kLabels{
    "年龄:",  "年龄右侧的数值:", "寿命:",   "体力值:", "体力当前值:", "智慧:",
    "魅力:",  "武术:",           "才艺:",   "健康:",   "快乐:",       "国库现金:",
    "民夫:",  "中央士兵:",       "兵刀:",   "长枪:",   "战马:",       "头盔:",
    "皮甲:",  "皮盾:",           "训练值:", "年号:",   "姓名:",       "年数：",
    "月数：", "时间：",          "皇威:",   "税收:",   "官吏薪俸:",   "士兵薪俸:",
};

EmperorBox BoxAt(int index) {
    return static_cast<EmperorBox>(index);
}

int Index(EmperorBox box) {
    return static_cast<int>(box);
}

// The file offset of a written numeric box.
int OffsetOf(EmperorBox box, const SaveLayout& layout) {
    const int i = Index(box);
    if (i <= Index(EmperorBox::kHappiness)) return AttributeOffset(i);
    if (box == EmperorBox::kTreasuryCash) return head::kTreasuryCash;
    if (box == EmperorBox::kLabourers) return head::kLabourers;
    if (box == EmperorBox::kCentralSoldiers) return layout.troopsOffset;
    return EquipmentValueOffset(layout, i - Index(EmperorBox::kSwords));
}

IntWidth WidthOf(EmperorBox box) {
    return box == EmperorBox::kTreasuryCash ? IntWidth::kI32 : IntWidth::kI16;
}

const std::string& TextOf(const EmperorInput& input, EmperorBox box) {
    return input[static_cast<std::size_t>(Index(box))];
}

// The first changed name holding a character the save cannot hold.
std::optional<NameWrite> RefusedName(const std::string& text, const StoredName& loaded) {
    if (text == loaded.text) return std::nullopt;
    auto bad = FirstUnencodable(text);
    if (!bad) return std::nullopt;
    return NameWrite{NameProblem::kUnencodable, *bad, {}};
}

}  // namespace

std::string_view EmperorLabel(EmperorBox box) {
    return kLabels[static_cast<std::size_t>(Index(box))];
}

EmperorHead ReadEmperorHead(const RecordView& h) {
    EmperorHead read;
    // Adds the text of a number read for `box`, `shift` higher than stored; false when unread.
    const auto shown = [&read](EmperorBox box, auto value, int shift = 0) {
        if (value) read.texts.emplace_back(box, std::to_string(*value + shift));
        return value.has_value();
    };
    read.eraName = h.Name(head::kEraName, head::kNameChars);
    if (!read.eraName) return read;
    read.texts.emplace_back(EmperorBox::kEraName, read.eraName->text);
    if (!shown(EmperorBox::kYear, h.U8(head::kYearIndex), 1) ||
        !shown(EmperorBox::kMonth, h.U8(head::kMonthIndex), 1)) {
        return read;
    }
    const auto tenDay = h.U8(head::kTenDayPeriod);
    if (!tenDay) return read;
    read.texts.emplace_back(EmperorBox::kTenDayPeriod,
                            std::string(*tenDay == 0 ? kEarlyInMonth : kLateInMonth));
    read.emperorName = h.Name(head::kEmperorName, head::kNameChars);
    if (!read.emperorName) return read;
    read.texts.emplace_back(EmperorBox::kEmperorName, read.emperorName->text);
    for (int i = 0; i < head::kAttributeCount; ++i) {
        if (!shown(BoxAt(i), h.I16(AttributeOffset(i)))) return read;
    }
    (void)(shown(EmperorBox::kPrestige, h.I16(head::kPrestige)) &&
           shown(EmperorBox::kTreasuryCash, h.I32(head::kTreasuryCash)) &&
           shown(EmperorBox::kTaxRevenue, h.I32(head::kTaxRevenue)) &&
           shown(EmperorBox::kOfficialSalaries, h.I32(head::kOfficialSalaries)) &&
           shown(EmperorBox::kSoldierPay, h.I32(head::kSoldierPay)) &&
           shown(EmperorBox::kLabourers, h.I16(head::kLabourers)));
    return read;
}

EmperorTexts TroopsTexts(const RecordView& troops) {
    EmperorTexts texts;
    const auto soldiers = troops.I16(0);
    if (!soldiers) return texts;
    texts.emplace_back(EmperorBox::kCentralSoldiers, std::to_string(*soldiers));
    for (int j = 0; j < kEquipmentCount; ++j) {
        const auto value = troops.I16(kEquipmentAfterTroops + 2 * j);
        if (!value) break;
        texts.emplace_back(BoxAt(Index(EmperorBox::kSwords) + j), std::to_string(*value));
    }
    return texts;
}

EmperorTexts EmperorBestValues() {
    return {
        {EmperorBox::kCurrentStamina, "999"},   {EmperorBox::kStamina, "999"},
        {EmperorBox::kWisdom, "500"},           {EmperorBox::kCharm, "500"},
        {EmperorBox::kMartialArts, "500"},      {EmperorBox::kTalent, "500"},
        {EmperorBox::kHealth, "100"},           {EmperorBox::kHappiness, "100"},
        {EmperorBox::kCentralSoldiers, "8000"}, {EmperorBox::kSwords, "8000"},
        {EmperorBox::kSpears, "8000"},          {EmperorBox::kWarHorses, "8000"},
        {EmperorBox::kHelmets, "8000"},         {EmperorBox::kLeatherArmour, "8000"},
        {EmperorBox::kLeatherShields, "8000"},  {EmperorBox::kTraining, "100"},
    };
}

EmperorWrite WriteEmperor(const EmperorInput& input, const StoredName& loadedEraName,
                          const StoredName& loadedEmperorName, const SaveLayout& layout) {
    EmperorWrite write;
    std::array<std::int32_t, kWrittenNumberCount> numbers{};
    for (int i = 0; i < kWrittenNumberCount; ++i) {
        const EmperorBox box = BoxAt(i);
        const auto value = ParseField(TextOf(input, box), WidthOf(box));
        if (!value) {
            write.message = RangeMessage(EmperorLabel(box), RangeOf(WidthOf(box)));
            return write;
        }
        numbers[static_cast<std::size_t>(i)] = *value;
    }
    const std::string& eraText = TextOf(input, EmperorBox::kEraName);
    const std::string& nameText = TextOf(input, EmperorBox::kEmperorName);
    if (auto refused = RefusedName(eraText, loadedEraName)) {
        write.refusedName = *refused;
        return write;
    }
    if (auto refused = RefusedName(nameText, loadedEmperorName)) {
        write.refusedName = *refused;
        return write;
    }

    // The head's numbers, the two names, then the troops block.
    const auto putNumbers = [&](EmperorBox first, EmperorBox end) {
        for (int i = Index(first); i < Index(end); ++i) {
            const int offset = OffsetOf(BoxAt(i), layout);
            const std::int32_t value = numbers[static_cast<std::size_t>(i)];
            if (WidthOf(BoxAt(i)) == IntWidth::kI32) {
                write.patch.PutI32(offset, value);
            } else {
                write.patch.PutI16(offset, static_cast<std::int16_t>(value));
            }
        }
    };
    putNumbers(EmperorBox::kAge, EmperorBox::kCentralSoldiers);
    const std::string era = FitTwoCharName(eraText, loadedEraName);
    write.patch.PutBytes(head::kEraNameCopy, era);
    write.patch.PutBytes(head::kEraName, era);
    write.patch.PutBytes(head::kEmperorName, FitTwoCharName(nameText, loadedEmperorName));
    putNumbers(EmperorBox::kCentralSoldiers, EmperorBox::kEraName);
    return write;
}

}  // namespace velmora
