#include "win32/editor_context.h"

#include <ctime>
#include <variant>

#include "core/look.h"
#include "core/name_field.h"
#include "core/panel_edits.h"
#include "core/status_line.h"
#include "win32/text.h"

namespace velmora::win32 {
namespace {

// Gives `box` the focus with its whole text selected, as the player finds a box named by a message.
void FocusForTyping(HWND box) {
    SetFocus(box);
    SendMessageW(box, EM_SETSEL, 0, -1);
}

// `message` with its "%1" replaced by `character`.
std::wstring Naming(std::wstring message, const std::wstring& character) {
    const std::size_t at = message.find(L"%1");
    if (at != std::wstring::npos) message.replace(at, 2, character);
    return message;
}

// The first character of `text` code page 936 lacks, if any (a surrogate pair is one character).
std::optional<std::wstring> FirstCharOutsideGbk(const std::wstring& text) {
    for (std::size_t at = 0; at < text.size();) {
        const bool pair = IS_HIGH_SURROGATE(text[at]) && at + 1 < text.size();
        const std::wstring character = text.substr(at, pair ? 2 : 1);
        bool lacking = false;
        ToGb(character, &lacking);
        if (lacking) return character;
        at += character.size();
    }
    return std::nullopt;
}

// The question's buttons renamed as it opens: OK is 放弃, Cancel is 取消.
HHOOK questionHook = nullptr;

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

std::optional<SaveFile> EditorContext::ReadCurrentFile() {
    ReadError why;
    std::optional<SaveFile> file = io->Read(session.savePath, &why);
    if (!session.Describes(file)) reloadFrom(file, why);
    if (!session.Describes(file)) return std::nullopt;  // not reloaded: its offsets are unknown
    return file;
}

bool EditorContext::Commit(LoadStage needed, const SavePatch& patch) {
    const CommitResult result = CommitPatch(session, needed, patch, *io, &backups);
    if (!result.ok()) {
        Refuse(FromUtf8(CommitMessage(result, session.savePath)));
        return false;
    }
    const std::filesystem::path* backup = backups.MadeFor(ResolveLinks(session.savePath));
    showStatus(FromUtf8(WrittenStatus(std::time(nullptr), session.savePath, backup)));
    return true;
}

bool EditorContext::LoadReached(LoadStage needed) {
    if (session.Reached(needed)) return true;
    // The write's own guard reads the file once and names why it refuses.
    Commit(needed, SavePatch{});
    return false;
}

bool EditorContext::RefusesUnencodable(HWND box) {
    const auto bad = FirstCharOutsideGbk(TextOf(box));
    if (!bad) return false;
    Refuse(Naming(FromUtf8(NameRefusalMessage(NameProblem::kUnencodable, {})), *bad));
    FocusForTyping(box);
    return true;
}

bool EditorContext::DropsEdits() {
    questionHook = SetWindowsHookExW(WH_CBT, NameQuestionButtons, nullptr, GetCurrentThreadId());
    const int answer =
        MessageBoxW(window_, FromUtf8(kDropEditsQuestion).c_str(), FromUtf8(kMessageTitle).c_str(),
                    MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2);
    return answer == IDOK;
}

void EditorContext::ShowMessage(const std::wstring& text) {
    MessageBoxW(window_, text.c_str(), FromUtf8(kMessageTitle).c_str(), MB_OK | MB_ICONWARNING);
}

void EditorContext::Refuse(const std::wstring& text) {
    ShowMessage(text);
    showStatus(text);
}

bool EditorContext::CommitAnswer(LoadStage needed, const WriteAnswer& answer,
                                 SaveDocument& document, const BoxOfField& boxOf) {
    if (const auto* refusal = std::get_if<Refusal>(&answer)) {
        Refuse(Naming(FromUtf8(refusal->message), FromGb(refusal->character)));
        if (HWND box = boxOf ? boxOf(refusal->field) : nullptr) FocusForTyping(box);
        return false;
    }
    const SavePatch& patch = std::get<SavePatch>(answer);
    if (!Commit(needed, patch)) return false;
    document.Written(patch);
    return true;
}

}  // namespace velmora::win32
