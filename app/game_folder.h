// The game's folder, the one the editor works on: where its save slots king1.sav … king5.sav and
// its executable sking.exe lie, which folder that is for a start of the editor, and starting the
// game from it. Folder names are the file system's bytes throughout, whatever their encoding.
#pragma once

#include <filesystem>
#include <optional>

#include "core/game_start.h"

namespace velmora {

inline constexpr int kSaveSlots = 5;

// king<slot>.sav in `gameDir`, slot 1 to kSaveSlots.
std::filesystem::path SaveFileIn(const std::filesystem::path& gameDir, int slot);
// sking.exe in `gameDir`.
std::filesystem::path GameExecutableIn(const std::filesystem::path& gameDir);

// Whether `dir` holds a save slot or the game's executable (of any kind of file).
bool HoldsGame(const std::filesystem::path& dir);

// The folder of the running executable as the operating system names it; nullopt when the system
// does not say (the working folder is never taken instead).
std::optional<std::filesystem::path> ExecutableFolder();

// Starts the game's executable in `gameDir`, an absolute folder, as a process of its own working
// in that folder, and returns once the program runs or failed to: the game missing, or the system
// error number of the step that failed (the start of the program included). On Linux the game
// runs through `wine` when given, and the started process reports a failed start back; on Windows
// (`wine` unused) CreateProcessW starts it with its window minimized, and the editor never waits
// for it.
GameStart StartGame(const std::filesystem::path& gameDir,
                    const std::optional<std::filesystem::path>& wine);

}  // namespace velmora
