// What every panel view shares with the window: the save session of the current slot and the
// guarded write-back (EditorWrites, shared with the Windows window), shown in Qt's message box and
// status line, and the conversion between the window's text and the core's GB2312 bytes (only the
// window converts; the core never sees a QString).
#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/editor_writes.h"
#include "core/name_field.h"
#include "core/panel_answer.h"
#include "core/save_document.h"
#include "core/save_file.h"
#include "core/window_text.h"

class QLineEdit;
class QWidget;

namespace velmora {

// Loads Qt's own Chinese (zh_CN) texts, so that standard buttons and dialogs speak Chinese ("确定",
// "取消", the folder dialog); false when Qt's translations are not installed.
bool LoadQtChinese();

class EditorContext : public EditorWrites {
  public:
    explicit EditorContext(QWidget* window);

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

    // True, after showing the refusal and giving `box` the focus with its text selected, when the
    // name in `box` holds a character code page 936 lacks (it would reach the core as "?").
    bool RefusesUnencodable(QLineEdit* box);
    // Asks whether the unwritten edits may be dropped; true when the player chose to drop them.
    bool DropsEdits();

  private:
    void ShowWarning(const std::string& text) override;
    void ShowStatusText(const std::string& text) override;
    void Reload(const std::optional<SaveFile>& file, const ReadError& why) override;
    std::string Utf8OfGb(std::string_view gb) const override;
};

// Gives `box` the focus with its whole text selected, as the player finds a box named by a message,
// so that the player can type over it.
void FocusForTyping(QLineEdit* box);
// The window's text as GB2312/GBK bytes; a character the code page lacks becomes "?".
std::string ToGb(const QString& text);
// GB2312/GBK bytes as the window's text.
QString FromGb(std::string_view gb);
// The first character of `text` that code page 936 cannot hold, if any ("?" would be stored).
std::optional<QString> FirstCharOutsideGbk(const QString& text);
// The window's text as the core's rules take it (window_text.h, roster_boxes.h); a box is a
// QLineEdit.
struct QtText {
    using Text = QString;
    using BoxHandle = QLineEdit*;
    static QString FromGb(std::string_view gb) { return velmora::FromGb(gb); }
    static std::string ToGb(const QString& text) { return velmora::ToGb(text); }
    static QString TextOf(QLineEdit* box);
    static void SetText(QLineEdit* box, const QString& text);
};
// Whether a name box showing `text` shows the name of `kind` at file offset `offset` as the file
// stores it.
inline bool ShowsStoredName(const SaveDocument& document, int offset, FieldKind kind,
                            const QString& text) {
    return ShowsStoredName<QtText>(document, offset, kind, text);
}
// The GB2312 text such a box gives (NameBoxText of window_text.h).
inline std::string NameBoxText(const SaveDocument& document, int offset, FieldKind kind,
                               const QString& text) {
    return NameBoxText<QtText>(document, offset, kind, text);
}
// A UTF-8 message of the core as the window's text.
inline QString FromUtf8(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace velmora
