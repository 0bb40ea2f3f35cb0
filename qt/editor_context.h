// What every panel view shares with the window: the save session of the current slot, the message
// box, the guarded write-back, and the conversion between the window's text and the core's GB2312
// bytes (only the window converts; the core never sees a QString).
#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/backup.h"
#include "core/file_io.h"
#include "core/name_field.h"
#include "core/panel_answer.h"
#include "core/save_document.h"
#include "core/save_file.h"
#include "core/save_session.h"

class QLineEdit;
class QWidget;

namespace velmora {

// The text box of a panel's field, by the panel's box id; null for a field without one.
using BoxOfField = std::function<QLineEdit*(int field)>;

// Loads Qt's own Chinese (zh_CN) texts, so that standard buttons and dialogs speak Chinese ("确定",
// "取消", the folder dialog); false when Qt's translations are not installed.
bool LoadQtChinese();

class EditorContext {
  public:
    explicit EditorContext(QWidget* window);

    SaveSession session;
    // File access for loads and writes; tests put in one that fails.
    FileIo* io = &DefaultFileIo();
    // The backups taken before the first write to each slot; lives as long as the window, so a
    // reload of the slot does not make a second backup in the same run.
    Backups backups;
    // Shows `text` in a message box titled "Corvane" with the warning icon and one OK button (every
    // message says why something was not done). Tests replace it to read the message without a
    // modal loop.
    std::function<void(const QString& text)> showMessage;
    // Asks `question` in a message box titled "Corvane" with two buttons, `accept` and `reject`;
    // true when the player chose `accept`. `reject` is the default button and what Esc or closing
    // the box answers. Tests replace it to read the question and answer it without a modal loop.
    std::function<bool(const QString& question, const QString& accept, const QString& reject)> ask;
    // Shows `text` in the status line under the form: what a write did, or why it was refused.
    // Set by the window.
    std::function<void(const QString& text)> showStatus = [](const QString&) {};
    // Loads the current slot again from `file`, its save as just read (nullopt: it could not be
    // read, and `why` says why). Set by the window; without one nothing is reloaded.
    std::function<void(const std::optional<SaveFile>& file, const ReadError& why)> reloadFrom =
        [](const std::optional<SaveFile>&, const ReadError&) {};

    // Reads the current slot's save once; when it changed on disk since the last load or write,
    // has the window load the slot again from those bytes. Returns the file when the session now
    // describes it, so that its offsets may be read in it; nullopt otherwise.
    std::optional<SaveFile> ReadCurrentFile();
    // Whether the last load reached `needed`, so that a panel may convert the boxes it filled;
    // otherwise shows why the write is refused and is false. Asked of the session, the file is
    // read only to name a refusal; after a complete load a box the rules refuse is named before
    // a fault of the file, which the write's guard finds, as in every panel.
    bool LoadReached(LoadStage needed);
    // True, after showing the refusal and giving `box` the focus with its text selected, when the
    // name in `box` holds a character code page 936 lacks (it would reach the core as "?").
    bool RefusesUnencodable(QLineEdit* box);
    // Asks whether the unwritten edits may be dropped; true when the player chose to drop them.
    bool DropsEdits();
    // Shows why a "修改" writes nothing, then gives the box it names (boxOf(refusal.field); none
    // when null) the focus with its text selected, so that the player can type over it.
    void ShowRefusal(const Refusal& refusal, const BoxOfField& boxOf);
    // Commits the patch of `answer` as Commit does, or shows its refusal as ShowRefusal does. True
    // when written; then `document` holds what was written.
    bool CommitAnswer(LoadStage needed, const WriteAnswer& answer, SaveDocument& document,
                      const BoxOfField& boxOf);

  private:
    // Shows a refusal in a message box and in the status line.
    void Refuse(const QString& text);
    // Writes `patch` when the last load reached `needed` and the file is unchanged since;
    // otherwise, or when the write fails, shows why. True when the file was written.
    bool Commit(LoadStage needed, const SavePatch& patch);
};

// The window's text as GB2312/GBK bytes; a character the code page lacks becomes "?".
std::string ToGb(const QString& text);
// GB2312/GBK bytes as the window's text.
QString FromGb(std::string_view gb);
// The first character of `text` that code page 936 cannot hold, if any ("?" would be stored).
std::optional<QString> FirstCharOutsideGbk(const QString& text);
// Whether a name box showing `text` shows the name of `kind` at file offset `offset` as the file
// stores it.
bool ShowsStoredName(const SaveDocument& document, int offset, FieldKind kind, const QString& text);
// The GB2312 text such a box gives: the name's text as the file stores it when the box shows that,
// so that stored bytes that are not GBK, which the window's text gives back as "?", stay as they
// are and the name is no edit; else `text` converted.
std::string NameBoxText(const SaveDocument& document, int offset, FieldKind kind,
                        const QString& text);
// A UTF-8 message of the core as the window's text.
inline QString FromUtf8(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace velmora
