// What the Windows window's panels share besides the document: the session of the slot loaded,
// the file access, the run's backups and the guarded commit of a panel's answer (EditorWrites,
// shared with the Qt window), shown in a message box (warning icon, the title kMessageTitle) and
// the status line; the question before edits are dropped.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/editor_writes.h"
#include "core/panel_answer.h"
#include "core/save_document.h"

namespace velmora::win32 {

class EditorContext : public EditorWrites {
  public:
    explicit EditorContext(HWND window) : window_(window) {}

    // Shows a text in the status line.
    std::function<void(const std::wstring& text)> showStatus;
    // Loads `file`, the current slot's save as just read (nullopt: `why` says why not).
    std::function<void(std::optional<SaveFile> file, const ReadError& why)> reloadFrom;

    // Refuses the name in `box` when it holds a character code page 936 lacks, naming it.
    bool RefusesUnencodable(HWND box);
    // Shows `text` in a message box with the warning icon.
    void ShowMessage(const std::wstring& text);
    // Whether the player lets the unwritten edits go (放弃) rather than keep them (取消).
    bool DropsEdits();

  private:
    void ShowWarning(const std::string& text) override;
    void ShowStatusText(const std::string& text) override;
    void Reload(const std::optional<SaveFile>& file, const ReadError& why) override;
    std::string Utf8OfGb(std::string_view gb) const override;

    HWND window_;
};

// Gives `box` the focus with its whole text selected, as the player finds a box named by a message,
// so that the player can type over it.
void FocusForTyping(HWND box);

}  // namespace velmora::win32
