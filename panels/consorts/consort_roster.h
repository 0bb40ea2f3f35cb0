// The consorts' section: exactly 28 ConsortRecords of 24 bytes from consortBase, read into the
// ConsortTable in file order; what the consort frame shows for an entry, the per-keystroke rule of
// its boxes, and the write-back of one consort.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/name_field.h"
#include "core/record_view.h"
#include "core/save_document.h"
#include "core/save_layout.h"
#include "core/save_patch.h"

namespace velmora {

// Field offsets inside a ConsortRecord. Bytes 6-7, 11 and 14-23 are not interpreted.
namespace consort_field {
inline constexpr int kName = 0;         // three-character name field, 6 bytes
inline constexpr int kAge = 8;          // u8
inline constexpr int kAppearance = 9;   // u8
inline constexpr int kExperience = 10;  // u8
inline constexpr int kAbility = 12;     // i16
static_assert(kAbility + 2 == kConsortReadSize);
}  // namespace consort_field

// Where one consort's fields lie in the file, as found by the last load.
struct ConsortFieldOffsets {
    int name, age, appearance, experience, ability;
};

struct ConsortEntry {
    std::string name;       // GB2312 editor text
    StoredName loadedName;  // the name as read, written back unchanged while `name` is unchanged
    int age = 0, appearance = 0, experience = 0;
    int ability = 0;
    ConsortFieldOffsets consortFieldOffsets{};
};

using ConsortTable = std::vector<ConsortEntry>;

// A consort's record, her name decoded; nullopt when a field cannot be read.
std::optional<ConsortEntry> ReadConsort(const RecordView& record);
// The consorts the load of `document` placed, in file order.
ConsortTable ReadConsorts(const SaveDocument& document);

// The boxes of the consort frame, Text8(0) to Text8(4); the first four hold numbers.
inline constexpr int kConsortNameBox = 4;
inline constexpr int kConsortNumberBoxes = 4;
inline constexpr int kConsortBoxes = 5;

// Captions of Label6(0) to Label6(4), each beside the box of the same index (UTF-8).
inline constexpr std::array<std::string_view, kConsortBoxes> kConsortLabels = {
    "年龄：", "外表：", "经验：", "能力：", "姓名："};

// The refusal of a name shorter than three characters (UTF-8).
inline constexpr std::string_view kConsortNameTooShort =
    "姓名不能少于三个字,两个字的请在中间补空格";

// What the consort frame shows for one entry (GB2312 texts).
struct ConsortDisplay {
    std::string caption;                                // the name followed by "属性:"
    std::array<std::string, kConsortBoxes> boxTexts{};  // by box index, numbers in plain decimal
};

ConsortDisplay ShowConsort(const ConsortEntry& entry);

// The outcome of one change of a box's text.
struct ConsortEdit {
    bool stored = false;                  // the table took the text's value
    std::optional<std::string> listLine;  // the entry's new line in List2 (the name box only)
};

// Runs on every change of Text8(`box`) while entry `selected` of List2 is selected (-1: none). A
// number box stores its text's value, rounded half to even, when the value fits the field; any
// other text leaves the table as it was. The name box stores its text as it is.
ConsortEdit EditConsortField(ConsortTable& table, int selected, int box, std::string_view text);

// The texts of Text8(0) to Text8(3) when "修改" is pressed (GB2312).
using ConsortNumberTexts = std::array<std::string, kConsortNumberBoxes>;

// What "修改" does for one consort: a refusal, or the patch of her name and four numbers.
struct ConsortWrite {
    NameWrite name;            // name.problem != kNone: the name is refused
    std::string rangeMessage;  // non-empty: a number box holds no value its field can take
    SavePatch patch;           // the bytes to write when neither refusal applies

    bool ok() const { return name.problem == NameProblem::kNone && rangeMessage.empty(); }
};

// Plans the write-back of `entry` from the table. Every number box must hold a valid value for its
// field, so that the file never gets a value other than the one on screen. Writes only the name
// field's six bytes, age, appearance, experience and the two bytes of ability.
ConsortWrite WriteConsort(const ConsortEntry& entry, const ConsortNumberTexts& numberTexts);

}  // namespace velmora
