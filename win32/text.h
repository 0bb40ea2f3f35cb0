// The Windows window's text (UTF-16) and the core's: GB2312/GBK bytes through code page 936, and
// the core's UTF-8 messages and captions.
#pragma once

#include <string>
#include <string_view>

#include <windows.h>

#include "core/field_kind.h"
#include "core/save_document.h"

namespace velmora::win32 {

// GB2312/GBK bytes as the window's text.
std::wstring FromGb(std::string_view gb);
// The window's text as GB2312/GBK bytes; a character the code page lacks becomes "?", and
// `lacking` (when given) says whether one did.
std::string ToGb(std::wstring_view text, bool* lacking = nullptr);
// A UTF-8 text of the core as the window's text.
std::wstring FromUtf8(std::string_view utf8);
// The text of `control` (an edit box, a drop-down's field, a caption).
std::wstring TextOf(HWND control);
// Whether a name box showing `text` shows the name of `kind` at file offset `offset` as the file
// stores it.
bool ShowsStoredName(const SaveDocument& document, int offset, FieldKind kind,
                     std::wstring_view text);
// The GB2312 text a name box of `kind` at file offset `offset` showing `text` gives: the name's
// text as the file stores it when the box shows that, so that stored bytes that are not GBK, which
// the window's text gives back as "?", stay as they are and the name is no edit; else `text`
// converted.
std::string NameBoxText(const SaveDocument& document, int offset, FieldKind kind,
                        std::wstring_view text);

}  // namespace velmora::win32
