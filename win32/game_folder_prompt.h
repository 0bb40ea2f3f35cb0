// The game folder of a start of velmora.exe: the folder named on the command line, else the
// editor's own folder when the game is there, else the folder remembered in
// %APPDATA%\Velmora\velmora.ini while it still holds the game, else the player's pick in the
// system's folder dialog, asked again while the folder picked holds no game, and remembered in
// that file. Every name is UTF-16 throughout, the file too.
#pragma once

#include <filesystem>
#include <optional>

#include "app/command_line.h"
#include "app/folder_choice.h"

namespace velmora::win32 {

// The file remembering the game folder, velmora.ini in the folder Velmora of %APPDATA%; nullopt
// when APPDATA is not set.
std::optional<std::filesystem::path> SettingsFile();
// The folder `settings` remembers; nullopt when it remembers none or cannot be read.
std::optional<std::filesystem::path> RememberedFolder(const std::filesystem::path& settings);
// Remembers `folder` in `settings`, a UTF-16 file made with its folder when missing; false when
// it could not be written.
bool RememberFolder(const std::filesystem::path& settings, const std::filesystem::path& folder);

// The system's folder dialog (IFileDialog with FOS_PICKFOLDERS), titled with why it asks.
FolderPicker FolderDialog();

// The game folder for the command line's `argument` (nullopt: none), asking as the file's comment
// says. The editor ends at once (exitCode) with 1 when the player cancelled the dialog, with 2
// after a message box saying that the folder named holds no game.
StartFolder ChooseStartFolder(const std::optional<std::filesystem::path>& argument);

}  // namespace velmora::win32
