// The window's editable drop-down lists with fixed entries (the save slots, the noble titles, the
// wealth levels). The player may type into one, but typed text is never a choice: it adds no entry
// and selects none, whatever it says, on Enter or when the box loses focus. Only an entry taken
// from the list selects: a click in the open list, or the arrow keys or the mouse wheel on the
// closed box.
#pragma once

#include <functional>
#include <span>
#include <string_view>

class QComboBox;

namespace velmora {

// Makes `box` such a drop-down holding `entries` (UTF-8); `chosen` runs with the entry's position
// each time the player takes an entry from the list.
void MakeFixedDropDown(QComboBox* box, std::span<const std::string_view> entries,
                       std::function<void(int position)> chosen = {});
// Selects entry `position` from the program and shows its text; -1 selects none and empties the
// text.
void ShowEntry(QComboBox* box, int position);
// The position of the selected entry; -1 when none is, or when the player has typed since the last
// selection.
int SelectedEntry(const QComboBox* box);

}  // namespace velmora
