// Asks the player for the game's folder when neither the command line nor the editor's own folder
// names it, and remembers the answer for the next start: the one setting the editor keeps, the
// folder's bytes.
#pragma once

#include <QSettings>

#include <filesystem>
#include <optional>

#include "app/folder_choice.h"

namespace velmora {

// The standard folder dialog.
FolderPicker FolderDialog();

// ChooseGameFolder with the folder remembered in `settings` (its bytes), the dialog opened at the
// home folder when none is remembered.
std::optional<std::filesystem::path> AskGameFolder(QSettings& settings, const FolderPicker& pick);

}  // namespace velmora
