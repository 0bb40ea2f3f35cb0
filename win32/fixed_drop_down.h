// An editable drop-down (CBS_DROPDOWN) with fixed entries, as the Qt window's: only an entry chosen
// from the list selects; typed text never selects an entry, even when it equals one.
#pragma once

#include <windows.h>

#include <functional>
#include <span>
#include <string_view>

#include "win32/form.h"

namespace velmora::win32 {

class FixedDropDown {
  public:
    // Fills `box` with `entries` (UTF-8) and routes its notifications: `chosen` runs with the
    // position of each entry the player takes from the list.
    FixedDropDown(Form& form, HWND box, std::span<const std::string_view> entries,
                  std::function<void(int position)> chosen = {});

    HWND box() const { return box_; }
    // Shows entry `position` (-1: none), as chosen.
    void Show(int position);
    // The entry chosen; -1 when none is, or the player typed since.
    int Selected() const;

  private:
    HWND box_;
    bool typed_ = false;
    std::function<void(int position)> chosen_;
};

}  // namespace velmora::win32
