/*
 * Names the save slots and the executable within a folder, and tells whether a folder holds any of
 * them.
 */
#include "app/game_folder.h"

#include <string>
#include <system_error>

namespace velmora {

std::filesystem::path SaveFileIn(const std::filesystem::path& gameDir, int slot) {
    return gameDir / ("king" + std::to_string(slot) + ".sav");
}

std::filesystem::path GameExecutableIn(const std::filesystem::path& gameDir) {
    return gameDir / "sking.exe";
}

bool HoldsGame(const std::filesystem::path& dir) {
    if (dir.empty()) return false;  // never the working folder
    const auto present = [](const std::filesystem::path& file) {
        std::error_code error;
        // `symlink_status` does not follow links, so a dangling link still counts. On error, the
        // status it returns makes `exists` false.
        return std::filesystem::exists(std::filesystem::symlink_status(file, error));
    };
    for (int slot = 1; slot <= kSaveSlots; ++slot) {
        if (present(SaveFileIn(dir, slot))) return true;
    }
    return present(GameExecutableIn(dir));
}

}  // namespace velmora
