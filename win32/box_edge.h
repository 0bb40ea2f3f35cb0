// The Windows window's boxes and controls as the shared panel logic works them
// (core/roster_boxes.h, panels/emperor/emperor_boxes.h, panels/regions/region_boxes.h): its text,
// a box an EDIT control, a frame a group box, a drop-down of fixed entries a FixedDropDown.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "win32/editor_context.h"
#include "win32/fixed_drop_down.h"
#include "win32/form.h"
#include "win32/text.h"

namespace velmora::win32 {

class BoxEdge : public WindowText {
  public:
    using ControlHandle = HWND;

    // Boxes made on `form`, which empties them without raising their change.
    explicit BoxEdge(Form& form) : form_(&form) {}

    void ClearQuietly(HWND box) const { form_->SetTextQuietly(box, L""); }
    static void SetShowOnly(HWND box, bool showOnly) {
        SendMessageW(box, EM_SETREADONLY, showOnly, 0);
    }
    static void Enable(HWND control, bool enabled) { EnableWindow(control, enabled); }
    static void FocusForTyping(HWND box) { win32::FocusForTyping(box); }
    // Whether `control` is a text shown only (STATIC).
    static bool IsShownText(HWND control) { return IsOfClass(control, L"Static"); }

    using FrameHandle = HWND;
    static void SetTitle(HWND frame, const std::wstring& title) {
        SetWindowTextW(frame, title.c_str());
    }
    static std::wstring FromUtf8(std::string_view utf8) { return win32::FromUtf8(utf8); }

    using DropDownHandle = FixedDropDown*;
    static void ShowChoice(FixedDropDown* list, int entry) { list->Show(entry); }
    static int Choice(const FixedDropDown* list) { return list->Selected(); }
    static void EnableChoice(FixedDropDown* list, bool enabled) {
        EnableWindow(list->box(), enabled);
    }

  private:
    Form* form_;
};

}  // namespace velmora::win32
