/*
 * Remembers whether the player typed in the field since the last pick or Show. Selected then
 * reports -1 for typed text, even though the combo box may still hold a current selection.
 */
#include "win32/fixed_drop_down.h"

#include <utility>

#include "win32/text.h"

namespace velmora::win32 {

FixedDropDown::FixedDropDown(Form& form, HWND box, std::span<const std::string_view> entries,
                             std::function<void(int position)> chosen)
    : box_(box), chosen_(std::move(chosen)) {
    for (std::string_view entry : entries) {
        SendMessageW(box_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(FromUtf8(entry).c_str()));
    }
    form.On(box_, [this](int notification) {
        // CBN_EDITCHANGE marks typing; only CBN_SELCHANGE, a pick from the list, clears the mark
        // and runs `chosen_` with the new index.
        if (notification == CBN_EDITCHANGE) typed_ = true;
        if (notification != CBN_SELCHANGE) return;
        typed_ = false;
        if (chosen_) chosen_(static_cast<int>(SendMessageW(box_, CB_GETCURSEL, 0, 0)));
    });
}

void FixedDropDown::Show(int position) {
    // CB_SETCURSEL sends no CBN_SELCHANGE, so `chosen_` does not run for a value the program
    // shows.
    SendMessageW(box_, CB_SETCURSEL, WPARAM(position), 0);
    typed_ = false;
}

int FixedDropDown::Selected() const {
    return typed_ ? -1 : static_cast<int>(SendMessageW(box_, CB_GETCURSEL, 0, 0));
}

}  // namespace velmora::win32
