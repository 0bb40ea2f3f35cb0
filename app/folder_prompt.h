// Asks the player for the game's folder when neither the command line nor the editor's own folder
// names it, and remembers the answer for the next start: the one setting the editor keeps, the
// folder's bytes.
#pragma once

#include <QSettings>

#include <filesystem>
#include <functional>
#include <optional>

namespace velmora {

// Shows a folder dialog opened at `start`; `refused`, when set, is the folder picked before, which
// holds no game, and the dialog says so. Returns the picked folder, nullopt on Cancel.
using FolderPicker = std::function<std::optional<std::filesystem::path>(
    const std::filesystem::path& start, const std::optional<std::filesystem::path>& refused)>;

// The standard folder dialog.
FolderPicker FolderDialog();

// The remembered folder when it still holds the game; otherwise the player's pick, asked again
// while the picked folder holds no game, and remembered. nullopt when the player cancels.
std::optional<std::filesystem::path> AskGameFolder(QSettings& settings, const FolderPicker& pick);

}  // namespace velmora
