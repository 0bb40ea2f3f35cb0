/*
 * Carries the window's side of EditorWrites. Warnings and the drop-edits question become message
 * boxes owned by `window_`, while status text and reloads go through the callbacks the window
 * assigns. Text moves between UTF-8, UTF-16 and GB bytes through the conversions of win32/text.h.
 * Both callbacks must be set before EditorWrites uses them, since calling an empty std::function
 * throws std::bad_function_call.
 */
#include "win32/editor_context.h"

#include "core/look.h"
#include "core/panel_edits.h"
#include "win32/text.h"

namespace velmora::win32 {
namespace {

// The first character of `text` code page 936 lacks, if any (a surrogate pair is one character).
std::optional<std::wstring> FirstCharOutsideGbk(const std::wstring& text) {
    for (std::size_t at = 0; at < text.size();) {
        // A high surrogate followed by another unit is checked as a pair; a lone high surrogate at
        // the end of the text is checked alone.
        const bool pair = IS_HIGH_SURROGATE(text[at]) && at + 1 < text.size();
        const std::wstring character = text.substr(at, pair ? 2 : 1);
        bool lacking = false;
        // Only the `lacking` flag is used; the converted bytes are dropped.
        ToGb(character, &lacking);
        if (lacking) return character;
        at += character.size();
    }
    return std::nullopt;
}

// The question's buttons renamed as it opens: OK is 放弃, Cancel is 取消.
HHOOK questionHook = nullptr;

// A CBT hook on this thread only. On the first activation, which is the message box's, it renames
// OK and Cancel and then removes itself, so any window activated later keeps its own button texts.
LRESULT CALLBACK NameQuestionButtons(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE) {
        const auto box = reinterpret_cast<HWND>(wParam);
        SetDlgItemTextW(box, IDOK, FromUtf8(kDropEdits).c_str());
        SetDlgItemTextW(box, IDCANCEL, FromUtf8(kKeepEdits).c_str());
        UnhookWindowsHookEx(questionHook);
        questionHook = nullptr;
        return 0;
    }
    return CallNextHookEx(questionHook, code, wParam, lParam);
}

}  // namespace

bool EditorContext::RefusesUnencodable(HWND box) {
    const auto bad = FirstCharOutsideGbk(TextOf(box));
    if (!bad) return false;
    // The warning names the offending character; the box then gets the focus with its whole text
    // selected.
    RefuseUnencodable(ToUtf8(*bad));
    FocusForTyping(box);
    return true;
}

bool EditorContext::DropsEdits() {
    // The hook must be in place before MessageBoxW, because the box is activated during that call.
    questionHook = SetWindowsHookExW(WH_CBT, NameQuestionButtons, nullptr, GetCurrentThreadId());
    const int answer =
        MessageBoxW(window_, FromUtf8(kDropEditsQuestion).c_str(), FromUtf8(kMessageTitle).c_str(),
                    MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2);
    return answer == IDOK;
}

void EditorContext::ShowMessage(const std::wstring& text) {
    MessageBoxW(window_, text.c_str(), FromUtf8(kMessageTitle).c_str(), MB_OK | MB_ICONWARNING);
}

void EditorContext::ShowWarning(const std::string& text) {
    ShowMessage(FromUtf8(text));
}

void EditorContext::ShowStatusText(const std::string& text) {
    showStatus(FromUtf8(text));
}

void EditorContext::Reload(const std::optional<SaveFile>& file, const ReadError& why) {
    reloadFrom(file, why);
}

std::string EditorContext::Utf8OfGb(std::string_view gb) const {
    return ToUtf8(FromGb(gb));
}

void FocusForTyping(HWND box) {
    SetFocus(box);
    // A selection from 0 to -1 covers the whole text.
    SendMessageW(box, EM_SETSEL, 0, -1);
}

}  // namespace velmora::win32
