// The children's section: childCount ChildRecords of 21 bytes from childBase, read into the
// ChildTable in file order; what the child frame shows, the rule run on every change of one of its
// boxes, and the write-back of the selected child.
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

// Field offsets inside a ChildRecord. Bytes 4-6 and 15-20 are not interpreted.
namespace child_field {
inline constexpr int kName = 0;  // two-character name field, 4 bytes
inline constexpr int kNameChars = 2;
inline constexpr int kAge = 7;         // u8
inline constexpr int kSex = 8;         // u8: 0 male, anything else female
inline constexpr int kMotherName = 9;  // three-character name field, 6 bytes
static_assert(kMotherName + 6 == kChildReadSize);
}  // namespace child_field

// Where one child's fields lie in the file, as found by the last load.
struct ChildFieldOffsets {
    int name, age, sex, motherName;
};

struct ChildEntry {
    std::string name;  // GB2312 editor text
    StoredName loadedName;
    int age = 0;
    int sex = 0;
    std::string motherName;  // GB2312 editor text
    StoredName loadedMotherName;
    ChildFieldOffsets childFieldOffsets{};
};

using ChildTable = std::vector<ChildEntry>;

// A child's record, the names decoded; nullopt when a field cannot be read.
std::optional<ChildEntry> ReadChild(const RecordView& record);
// The children the load of `document` placed, in file order.
ChildTable ReadChildren(const SaveDocument& document);

// The child frame's boxes, Text6(0) to Text6(3), by index.
enum class ChildBox { kAge, kSex, kMother, kName };
inline constexpr int kChildBoxCount = 4;

// What the child frame shows for one child, GB2312 text: the frame's caption and the four boxes'
// texts in the order they are set (age, sex, mother, name).
struct ChildDisplay {
    std::string caption;
    std::array<std::string, kChildBoxCount> boxes;
};

ChildDisplay ShowChild(const ChildEntry& entry);

// The answer to a change of a box: the text the box must show instead (an emptied box that is
// refilled), and whether the list line of the selected child now reads the box's text.
struct ChildFieldEdit {
    std::optional<std::string> refill;
    bool listLineRenamed = false;
};

// Stores the new text of box `box` in the entry `selected` of `table` (-1: none selected). An
// emptied age box is refilled with "1", an emptied sex box with the stored sex, an emptied name box
// with the stored name; the mother's box may stay empty. An age that is not a number from 0 to 255
// keeps the stored age; the sex is 0 only for exactly "男".
ChildFieldEdit EditChildField(ChildTable& table, int selected, ChildBox box, std::string_view text);

// What "修改" does for the selected child: nothing (no child selected: no refusal, empty patch), a
// refusal to show (UTF-8; "%1" stands for `badChar`, GB2312 bytes of a character the save cannot
// hold), or the patch that writes the mother's name, the name, the age and the sex, in this order.
struct ChildWrite {
    std::string refusal;
    std::string badChar;
    SavePatch patch;
};

// `ageBoxText` is the age box's text: a box showing an age the file would not get refuses the
// write.
ChildWrite WriteChild(const ChildTable& table, int selected, std::string_view ageBoxText);

}  // namespace velmora
