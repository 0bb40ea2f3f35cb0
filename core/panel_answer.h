// What every panel's rules answer the window: after an edit, what the box shows next; after
// "修改", the one patch to commit or the one reason nothing is written.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "core/field_kind.h"
#include "core/name_field.h"
#include "core/number_text.h"
#include "core/save_patch.h"

namespace velmora {

// Why a "修改" writes nothing: the field it stopped at and the message the window shows.
struct Refusal {
    int field;                   // the panel's box id of the field
    std::string message;         // UTF-8; "%1" stands for `character` when that is set
    std::string character = {};  // GB2312 bytes of a character the save cannot hold, or empty
};

// The refusal of the text in the box of field-table row `field`, which its kind cannot hold: it
// names the box, and the field by its caption with the kind's range.
template <typename Field>
Refusal RangeRefusal(const Field& field) {
    return Refusal{static_cast<int>(field.box),
                   RangeMessage(field.label, RangeOf(WidthOf(field.kind)))};
}

// The refusal of a name that cannot be stored; `tooShort` is the panel's own message.
Refusal NameRefusal(int field, const NameWrite& write, std::string_view tooShort);

// What "修改" answers: the patch to commit, or one refusal.
using WriteAnswer = std::variant<SavePatch, Refusal>;

// What an edit answers: the text the box must show instead of what was typed (nothing: it keeps
// the typed text), and whether the selected entry's list line changed.
struct EditAnswer {
    std::optional<std::string> boxText;  // GB2312
    bool listLineChanged = false;
};

}  // namespace velmora
