// What both windows share of a "修改": the session of the slot loaded, the file access and the
// run's backups; the guarded commit of a panel's answer or the showing of its refusal, the status
// line's text after a write, and the reload when the game saved the slot meanwhile. A window
// derives from EditorWrites and shows what it is told, in UTF-8, through the functions it
// overrides.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/backup.h"
#include "core/file_io.h"
#include "core/panel_answer.h"
#include "core/save_document.h"
#include "core/save_file.h"
#include "core/save_session.h"

namespace velmora {

// `message` with every "%1" in it replaced by `character` (UTF-8 both).
std::string Naming(std::string_view message, std::string_view character);

class EditorWrites {
  public:
    // Gives the box of a panel's field (by the panel's box id) the focus with its text selected,
    // so that the player can type over it; a field without a box is let be.
    using FocusBox = std::function<void(int field)>;

    EditorWrites() = default;
    virtual ~EditorWrites() = default;
    EditorWrites(const EditorWrites&) = delete;
    EditorWrites& operator=(const EditorWrites&) = delete;

    SaveSession session;
    // File access for loads and writes; tests put in one that fails.
    FileIo* io = &DefaultFileIo();
    // The backups taken before the first write to each slot; lives as long as the window, so a
    // reload of the slot does not make a second backup in the same run.
    Backups backups;

    // Reads the current slot's save once; when it changed on disk since the last load or write,
    // has the window load the slot again from those bytes. Returns the file when the session now
    // describes it, so that its offsets may be read in it; nullopt otherwise.
    std::optional<SaveFile> ReadCurrentFile();
    // Whether the last load reached `needed`, so that a panel may convert the boxes it filled;
    // otherwise shows why the write is refused and is false. Asked of the session, the file is
    // read only to name a refusal; after a complete load a box the rules refuse is named before
    // a fault of the file, which the write's guard finds, as in every panel.
    bool LoadReached(LoadStage needed);
    // Commits the patch of `answer` when the last load reached `needed` and the file is unchanged
    // since, then says in the status line what was written; otherwise, or when the write fails,
    // shows why. A refusal of the answer is shown naming its character, and `focus` is given its
    // field. True when written; then `document` holds what was written.
    bool CommitAnswer(LoadStage needed, const WriteAnswer& answer, SaveDocument& document,
                      const FocusBox& focus);
    // Shows that a name holds `character` (UTF-8), which code page 936 lacks.
    void RefuseUnencodable(std::string_view character);

  protected:
    // Shows `text` in a message box titled kMessageTitle with the warning icon and one button.
    virtual void ShowWarning(const std::string& text) = 0;
    // Shows `text` in the status line under the form.
    virtual void ShowStatusText(const std::string& text) = 0;
    // Loads the current slot again from `file`, its save as just read (nullopt: it could not be
    // read, and `why` says why).
    virtual void Reload(const std::optional<SaveFile>& file, const ReadError& why) = 0;
    // GB2312/GBK bytes (a refused character) as UTF-8, as the window shows them.
    virtual std::string Utf8OfGb(std::string_view gb) const = 0;

  private:
    // Shows a refusal in a message box and in the status line.
    void Refuse(const std::string& text);
    bool Commit(LoadStage needed, const SavePatch& patch);
};

}  // namespace velmora
