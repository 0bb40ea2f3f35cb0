/*
 * Gives ChooseGameFolder its Qt parts: a QFileDialog as the picker, and one QSettings key holding
 * the remembered folder. The path is stored and read back as the path's native string, with no
 * text conversion.
 */
#include "app/folder_prompt.h"

#include <QDir>
#include <QFileDialog>

#include "qt/editor_context.h"
#include "qt/file_names.h"

namespace velmora {
namespace {

const QString kGameFolderKey = QStringLiteral("gameFolder");

}  // namespace

FolderPicker FolderDialog() {
    return
        [](const std::filesystem::path& start, const std::optional<std::filesystem::path>& refused)
            -> std::optional<std::filesystem::path> {
            const QString title =
                refused ? NameOf(*refused) + FromUtf8(kPickAgain) : FromUtf8(kPickGameFolder);
            QFileDialog dialog(nullptr, title);
            dialog.setFileMode(QFileDialog::Directory);
            dialog.setDirectory(NameOf(start));
            // An accepted dialog with nothing selected counts as Cancel, so ChooseGameFolder
            // returns nullopt.
            if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
                return std::nullopt;
            }
            return PathOf(dialog.selectedFiles().constFirst());
        };
}

std::optional<std::filesystem::path> AskGameFolder(QSettings& settings, const FolderPicker& pick) {
    const QByteArray bytes = settings.value(kGameFolderKey).toByteArray();
    std::optional<std::filesystem::path> remembered;
    // A missing or empty setting leaves `remembered` unset, so the dialog opens at the home
    // folder.
    if (!bytes.isEmpty()) remembered = std::filesystem::path(bytes.toStdString());
    return ChooseGameFolder(remembered, PathOf(QDir::homePath()), pick,
                            [&settings](const std::filesystem::path& picked) {
                                settings.setValue(kGameFolderKey,
                                                  QByteArray::fromStdString(picked.native()));
                                // Writes the new folder to storage now, not only later.
                                settings.sync();
                            });
}

}  // namespace velmora
