// What the Windows window's panels share besides the document: the session of the slot loaded,
// the file access and the run's backups; the message box (warning icon, the title kMessageTitle),
// the question before edits are dropped, the status line; the guarded commit of a panel's answer.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

#include "core/backup.h"
#include "core/file_io.h"
#include "core/panel_answer.h"
#include "core/save_document.h"
#include "core/save_session.h"

namespace velmora::win32 {

class EditorContext {
  public:
    // The box of a field a refusal names (its `field`), given the focus; null for none.
    using BoxOfField = std::function<HWND(int field)>;

    explicit EditorContext(HWND window) : window_(window) {}

    SaveSession session;
    Backups backups;
    FileIo* io = &DefaultFileIo();
    // Shows a text in the status line.
    std::function<void(const std::wstring& text)> showStatus;
    // Loads `file`, the current slot's save as just read (nullopt: `why` says why not).
    std::function<void(std::optional<SaveFile> file, const ReadError& why)> reloadFrom;

    // Reads the current slot's save; reloads it when it is not the file the last load or write saw
    // (the game saved meanwhile). The file as read when the document describes it, else nullopt.
    std::optional<SaveFile> ReadCurrentFile();
    // True when the last load reached `needed`; otherwise says why not and returns false.
    bool LoadReached(LoadStage needed);
    // Refuses the name in `box` when it holds a character code page 936 lacks, naming it.
    bool RefusesUnencodable(HWND box);
    // Shows `text` in a message box with the warning icon.
    void ShowMessage(const std::wstring& text);
    // Whether the player lets the unwritten edits go (放弃) rather than keep them (取消).
    bool DropsEdits();
    // Shows `answer`'s refusal (the box it names given the focus), or commits its patch when the
    // last load reached `needed` and the file is unchanged, and hands it to the document.
    bool CommitAnswer(LoadStage needed, const WriteAnswer& answer, SaveDocument& document,
                      const BoxOfField& boxOf);

  private:
    // Shows a refusal in a message box and in the status line.
    void Refuse(const std::wstring& text);
    bool Commit(LoadStage needed, const SavePatch& patch);

    HWND window_;
};

}  // namespace velmora::win32
