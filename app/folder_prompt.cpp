#include "app/folder_prompt.h"

#include <QDir>
#include <QFileDialog>

#include "app/game_folder.h"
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
                refused ? NameOf(*refused) + QStringLiteral(
                                                 " 不是游戏文件夹（没有 king1.sav … king5.sav "
                                                 "或 sking.exe），请重新选择")
                        : QStringLiteral(
                              "选择游戏文件夹（有 king1.sav … king5.sav 或 sking.exe 的文件夹）");
            QFileDialog dialog(nullptr, title);
            dialog.setFileMode(QFileDialog::Directory);
            dialog.setDirectory(NameOf(start));
            if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
                return std::nullopt;
            }
            return PathOf(dialog.selectedFiles().constFirst());
        };
}

std::optional<std::filesystem::path> AskGameFolder(QSettings& settings, const FolderPicker& pick) {
    const QByteArray remembered = settings.value(kGameFolderKey).toByteArray();
    std::filesystem::path start = remembered.toStdString();
    if (HoldsGame(start)) return start;
    std::error_code error;
    if (!std::filesystem::is_directory(start, error)) start = PathOf(QDir::homePath());

    std::optional<std::filesystem::path> refused;
    for (;;) {
        std::optional<std::filesystem::path> picked = pick(start, refused);
        if (!picked) return std::nullopt;
        if (HoldsGame(*picked)) {
            settings.setValue(kGameFolderKey, QByteArray::fromStdString(picked->native()));
            settings.sync();
            return picked;
        }
        start = *picked;
        refused = std::move(picked);
    }
}

}  // namespace velmora
