/*
 * Connects the core's guarded write-back to Qt. The constructor binds the message and question
 * callbacks to modal boxes over `window`. The EditorWrites overrides send the core's UTF-8
 * warnings, status text, reloads and GB byte decoding through those callbacks. Text crosses
 * between QString and the core's bytes with a fresh GBK encoder or decoder on each call.
 * RefusesUnencodable checks a name one character at a time before it is written.
 */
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

#include "core/look.h"
#include "core/panel_edits.h"

namespace velmora {
namespace {

constexpr char kCodePage[] = "GBK";

// "No" is both the default and the escape button, so Enter, Esc or closing the box all return
// false; only a click on `accept` returns true.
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

}  // namespace

EditorContext::EditorContext(QWidget* window)
    : showMessage([window](const QString& text) {
          QMessageBox::warning(window, FromUtf8(kMessageTitle), text, QMessageBox::Ok);
      }),
      ask([window](const QString& question, const QString& accept, const QString& reject) {
          return AskInBox(window, question, accept, reject);
      }) {}

bool EditorContext::RefusesUnencodable(QLineEdit* box) {
    // On the first character the code page lacks, it passes that character as UTF-8 to the refusal
    // and gives the box the focus with its text selected, so the player can retype it.
    const auto bad = FirstCharOutsideGbk(box->text());
    if (!bad) return false;
    RefuseUnencodable(bad->toStdString());
    FocusForTyping(box);
    return true;
}

bool EditorContext::DropsEdits() {
    return ask(FromUtf8(kDropEditsQuestion), FromUtf8(kDropEdits), FromUtf8(kKeepEdits));
}

void EditorContext::ShowWarning(const std::string& text) {
    showMessage(FromUtf8(text));
}

void EditorContext::ShowStatusText(const std::string& text) {
    showStatus(FromUtf8(text));
}

void EditorContext::Reload(const std::optional<SaveFile>& file, const ReadError& why) {
    reloadFrom(file, why);
}

std::string EditorContext::Utf8OfGb(std::string_view gb) const {
    return FromGb(gb).toStdString();
}

void FocusForTyping(QLineEdit* box) {
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
}

bool LoadQtChinese() {
    // Parented to the application, so an installed translator lives as long as the application
    // does; one that fails to load was never installed and is deleted here.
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
    // QByteArrayView takes a qsizetype length, so the string_view's size is cast.
    return decoder(QByteArrayView(gb.data(), static_cast<qsizetype>(gb.size())));
}

QString QtText::TextOf(QLineEdit* box) {
    return box->text();
}

void QtText::SetText(QLineEdit* box, const QString& text) {
    box->setText(text);
}

std::optional<QString> FirstCharOutsideGbk(const QString& text) {
    for (qsizetype i = 0; i < text.size();) {
        // A high surrogate followed by another unit is checked as a pair, so a character outside
        // the Basic Multilingual Plane is encoded whole. For example, with three units and a high
        // surrogate at 0, it checks [0,2) and then [2,3).
        const qsizetype width = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString ch = text.mid(i, width);
        // A new encoder for each character, so hasError reports only this character and not one
        // checked earlier.
        QStringEncoder encoder(kCodePage);
        const QByteArray bytes = encoder(ch);
        if (encoder.hasError()) return ch;
        i += width;
    }
    return std::nullopt;
}

}  // namespace velmora
