/*
 * Reads name fields from the save by the game's character rule and plans writes to them. Each read
 * keeps the raw bytes beside the decoded text, so an untouched name can stay as it was. Each plan
 * counts the editor text's characters against the field and screens them with FirstUnencodable. It
 * returns the encoded pieces with their file offsets, or a refusal that NameRefusalMessage turns
 * into words.
 */
#include "core/name_field.h"

#include "codec/name_codec.h"
#include "core/save_layout.h"

namespace velmora {
namespace {

bool StartsTwoByteChar(unsigned char byte) {
    return byte >= 0x81 && byte <= 0xFE;
}

constexpr std::string_view kBlankSlot = "  ";
constexpr std::string_view kIdeographicSpace = "\xA1\xA1";  // the blank slot when encoded

NameWrite Refuse(NameProblem problem, std::string badChar = {}) {
    return NameWrite{problem, std::move(badChar), {}};
}

}  // namespace

// Characters are checked in order, so the first failing one is reported. A character other than
// kIdeographicSpace that EncodeName turns into the blank slot would read back as an empty slot.
std::optional<std::string> FirstUnencodable(std::string_view gbText) {
    for (std::string_view ch : SplitGbChars(gbText)) {
        // A one-byte character would fill half a slot and leave the old second byte behind.
        if (ch.size() == 1) return std::string(ch);
        const auto lead = static_cast<std::uint8_t>(ch[0]);
        const auto trail = static_cast<std::uint8_t>(ch[1]);
        if (!IsGbPair(lead, trail)) return std::string(ch);
        if (ch != kIdeographicSpace && EncodeName(ch) == kBlankSlot) return std::string(ch);
    }
    return std::nullopt;
}

// Only lead bytes are read one at a time, to find each character's width. For example, bytes B0 41
// 20 with chars 2 give widths 2 and 1, so Bytes is asked for 3 bytes.
std::optional<std::string> ReadNameChars(const SaveFile& file, int offset, int chars) {
    int end = offset;
    for (int taken = 0; taken < chars; ++taken) {
        const auto first = file.U8(end);
        if (!first) return std::nullopt;
        end += StartsTwoByteChar(*first) ? 2 : 1;
    }
    return file.Bytes(offset, end - offset);
}

std::optional<StoredName> ReadName(const SaveFile& file, int offset, int chars) {
    auto raw = ReadNameChars(file, offset, chars);
    if (!raw) return std::nullopt;
    return StoredName{DecodeName(*raw), *raw};
}

std::optional<StoredName> ReadBlankMiddleName(const SaveFile& file, int offset) {
    auto raw = ReadNameChars(file, offset, 3);
    if (!raw) return std::nullopt;
    const std::size_t firstWidth = StartsTwoByteChar(static_cast<unsigned char>((*raw)[0])) ? 2 : 1;
    // A space straight after the first character marks a blank middle slot; otherwise the three
    // characters read are the name.
    if ((*raw)[firstWidth] != ' ') return StoredName{DecodeName(*raw), *raw};
    // The raw read would take the blank slot's second space as the third character, so the last
    // character is read from its own slot. The stored bytes run from offset through it.
    auto last = ReadNameChars(file, offset + kLastNameSlot, 1);
    if (!last) return std::nullopt;
    const std::string name = raw->substr(0, firstWidth) + " " + *last;
    auto stored = file.Bytes(offset, kLastNameSlot + static_cast<int>(last->size()));
    if (!stored) return std::nullopt;
    return StoredName{DecodeName(name), *stored};
}

std::vector<std::string_view> SplitGbChars(std::string_view gbText) {
    std::vector<std::string_view> chars;
    while (!gbText.empty()) {
        // A lead byte at the very end, with no byte after it, counts as a one-byte character.
        const std::size_t width =
            StartsTwoByteChar(static_cast<unsigned char>(gbText[0])) && gbText.size() > 1 ? 2 : 1;
        chars.push_back(gbText.substr(0, width));
        gbText.remove_prefix(width);
    }
    return chars;
}

std::string FitTwoCharName(std::string_view gbText) {
    // The encoded bytes are split, not the GB text, so the cut falls after two stored characters.
    // For example, a one-character name becomes its bytes followed by one blank slot.
    const std::string encoded = EncodeName(gbText);
    auto chars = SplitGbChars(encoded);
    std::string fitted;
    for (std::size_t i = 0; i < 2; ++i) {
        fitted += i < chars.size() ? std::string(chars[i]) : std::string(kBlankSlot);
    }
    return fitted;
}

NameWrite PlanBlankMiddleName(std::string_view gbText, int offset) {
    const auto chars = SplitGbChars(gbText);
    if (chars.size() < 3) return Refuse(NameProblem::kTooShort);
    if (chars.size() > 3) return Refuse(NameProblem::kTooLong);
    if (chars[1] != " ") {
        if (auto bad = FirstUnencodable(gbText)) return Refuse(NameProblem::kUnencodable, *bad);
        return NameWrite{NameProblem::kNone, {}, {{offset, EncodeName(gbText)}}};
    }
    // A two-character name, in three pieces: first character, blank slot, second character.
    const std::string outer = std::string(chars[0]) + std::string(chars[2]);
    // The space is left out of the check, which refuses every one-byte character; it is written as
    // the blank slot instead.
    if (auto bad = FirstUnencodable(outer)) return Refuse(NameProblem::kUnencodable, *bad);
    return NameWrite{NameProblem::kNone,
                     {},
                     {{offset, EncodeName(chars[0])},
                      {offset + kMiddleNameSlot, std::string(kBlankSlot)},
                      {offset + kLastNameSlot, EncodeName(chars[2])}}};
}

NameWrite PlanPlainName(std::string_view gbText, int offset, int chars) {
    const auto count = static_cast<int>(SplitGbChars(gbText).size());
    if (count < chars) return Refuse(NameProblem::kTooShort);
    if (count > chars) return Refuse(NameProblem::kTooLong);
    if (auto bad = FirstUnencodable(gbText)) return Refuse(NameProblem::kUnencodable, *bad);
    return NameWrite{NameProblem::kNone, {}, {{offset, EncodeName(gbText)}}};
}

std::string NameRefusalMessage(NameProblem problem, std::string_view tooShort) {
    switch (problem) {
        case NameProblem::kNone:
            return {};
        case NameProblem::kTooShort:
            return std::string(tooShort);
        case NameProblem::kTooLong:
            return "姓名最多三个字";
        case NameProblem::kUnencodable:
            return "名字中的“%1”无法存入存档";
    }
    return {};
}

}  // namespace velmora
