// The Windows window's text (UTF-16) and the core's: GB2312/GBK bytes through code page 936, and
// the core's UTF-8 messages and captions.
#pragma once

#include <string>
#include <string_view>

#include <windows.h>

#include "core/field_kind.h"
#include "core/save_document.h"
#include "core/window_text.h"

namespace velmora::win32 {

// GB2312/GBK bytes as the window's text.
std::wstring FromGb(std::string_view gb);
// The window's text as GB2312/GBK bytes; a character the code page lacks becomes "?", and
// `lacking` (when given) says whether one did.
std::string ToGb(std::wstring_view text, bool* lacking = nullptr);
// A UTF-8 text of the core as the window's text, and back.
std::wstring FromUtf8(std::string_view utf8);
std::string ToUtf8(std::wstring_view text);
// The text of `control` (an edit box, a drop-down's field, a caption).
std::wstring TextOf(HWND control);
// The window's text as the core's rules take it (window_text.h, roster_boxes.h); a box is an
// EDIT control.
struct WindowText {
    using Text = std::wstring;
    using BoxHandle = HWND;
    static std::wstring FromGb(std::string_view gb) { return win32::FromGb(gb); }
    static std::string ToGb(const std::wstring& text) { return win32::ToGb(text); }
    static std::wstring TextOf(HWND box) { return win32::TextOf(box); }
    static void SetText(HWND box, const std::wstring& text);
};
// Whether a name box showing `text` shows the name of `kind` at file offset `offset` as the file
// stores it.
inline bool ShowsStoredName(const SaveDocument& document, int offset, FieldKind kind,
                            const std::wstring& text) {
    return velmora::ShowsStoredName<WindowText>(document, offset, kind, text);
}
// The GB2312 text such a box gives (NameBoxText of window_text.h).
inline std::string NameBoxText(const SaveDocument& document, int offset, FieldKind kind,
                               const std::wstring& text) {
    return velmora::NameBoxText<WindowText>(document, offset, kind, text);
}

}  // namespace velmora::win32
