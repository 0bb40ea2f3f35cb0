/*
 * Decides the game folder with HoldsGame as the only test. The dialog and the store of the
 * remembered folder come in as callables, so this code shows no window and keeps no setting.
 */
#include "app/folder_choice.h"

#include <system_error>
#include <utility>

#include "app/game_folder.h"

namespace velmora {

std::optional<std::filesystem::path> OwnGameFolder(
    const std::optional<std::filesystem::path>& ownFolder) {
    if (ownFolder && HoldsGame(*ownFolder)) return ownFolder;
    return std::nullopt;
}

std::optional<std::filesystem::path> ChooseGameFolder(
    const std::optional<std::filesystem::path>& remembered, const std::filesystem::path& home,
    const FolderPicker& pick, const std::function<void(const std::filesystem::path&)>& remember) {
    if (remembered && HoldsGame(*remembered)) return remembered;
    std::error_code error;
    std::filesystem::path start =
        remembered && std::filesystem::is_directory(*remembered, error) ? *remembered : home;

    std::optional<std::filesystem::path> refused;
    for (;;) {
        std::optional<std::filesystem::path> picked = pick(start, refused);
        if (!picked) return std::nullopt;
        if (HoldsGame(*picked)) {
            remember(*picked);
            return picked;
        }
        // A refused pick becomes the next start and is passed back so the dialog names it. The
        // loop ends only on Cancel or on a folder that holds the game.
        start = *picked;
        refused = std::move(picked);
    }
}

}  // namespace velmora
