#include "qt/editor_context.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTranslator>

#include <ctime>

#include "core/look.h"
#include "core/panel_edits.h"
#include "core/status_line.h"

namespace velmora {
namespace {

constexpr char kCodePage[] = "GBK";

bool AskInBox(QWidget* window, const QString& question, const QString& accept,
              const QString& reject) {
    QMessageBox box(QMessageBox::Question, FromUtf8(kMessageTitle), question, QMessageBox::NoButton,
                    window);
    QPushButton* yes = box.addButton(accept, QMessageBox::AcceptRole);
    QPushButton* no = box.addButton(reject, QMessageBox::RejectRole);
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

// Gives `box` the focus with its whole text selected, as the player finds a box named by a message.
void FocusForTyping(QLineEdit* box) {
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
}

}  // namespace

EditorContext::EditorContext(QWidget* window)
    : showMessage([window](const QString& text) {
          QMessageBox::warning(window, FromUtf8(kMessageTitle), text, QMessageBox::Ok);
      }),
      ask([window](const QString& question, const QString& accept, const QString& reject) {
          return AskInBox(window, question, accept, reject);
      }) {}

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
    // The answer needs no file, but the message does: a save gone, not a save or unreadable now is
    // named before the incomplete load. The write's own guard reads the file once and names it;
    // it refuses whatever the file holds, since the load fell short of `needed`.
    Commit(needed, SavePatch{});
    return false;
}

bool EditorContext::RefusesUnencodable(QLineEdit* box) {
    const auto bad = FirstCharOutsideGbk(box->text());
    if (!bad) return false;
    Refuse(FromUtf8(NameRefusalMessage(NameProblem::kUnencodable, {})).arg(*bad));
    FocusForTyping(box);
    return true;
}

bool EditorContext::DropsEdits() {
    return ask(FromUtf8(kDropEditsQuestion), FromUtf8(kDropEdits), FromUtf8(kKeepEdits));
}

void EditorContext::ShowRefusal(const Refusal& refusal, const BoxOfField& boxOf) {
    QString message = FromUtf8(refusal.message);
    if (!refusal.character.empty()) message = message.arg(FromGb(refusal.character));
    Refuse(message);
    if (QLineEdit* box = boxOf ? boxOf(refusal.field) : nullptr) FocusForTyping(box);
}

void EditorContext::Refuse(const QString& text) {
    showMessage(text);
    showStatus(text);
}

bool EditorContext::CommitAnswer(LoadStage needed, const WriteAnswer& answer,
                                 SaveDocument& document, const BoxOfField& boxOf) {
    if (const auto* refusal = std::get_if<Refusal>(&answer)) {
        ShowRefusal(*refusal, boxOf);
        return false;
    }
    const SavePatch& patch = std::get<SavePatch>(answer);
    if (!Commit(needed, patch)) return false;
    document.Written(patch);
    return true;
}

bool LoadQtChinese() {
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
                          QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

std::string ToGb(const QString& text) {
    QStringEncoder encoder(kCodePage);
    const QByteArray bytes = encoder(text);
    return bytes.toStdString();
}

QString FromGb(std::string_view gb) {
    QStringDecoder decoder(kCodePage);
    return decoder(QByteArrayView(gb.data(), static_cast<qsizetype>(gb.size())));
}

bool ShowsStoredName(const SaveDocument& document, int offset, FieldKind kind,
                     const QString& text) {
    const auto stored = document.StoredNameText(offset, kind);
    return stored && text == FromGb(*stored);
}

std::string NameBoxText(const SaveDocument& document, int offset, FieldKind kind,
                        const QString& text) {
    if (ShowsStoredName(document, offset, kind, text)) {
        return *document.StoredNameText(offset, kind);
    }
    return ToGb(text);
}

std::optional<QString> FirstCharOutsideGbk(const QString& text) {
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype width = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString ch = text.mid(i, width);
        QStringEncoder encoder(kCodePage);
        const QByteArray bytes = encoder(ch);
        if (encoder.hasError()) return ch;
        i += width;
    }
    return std::nullopt;
}

}  // namespace velmora
