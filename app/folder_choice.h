// Which game folder a start of the editor works on when the command line names none: the editor's
// own folder when the game is there, else the folder remembered from an earlier start while it
// still holds the game, else the player's pick in a folder dialog, asked again while the folder
// picked holds no game, and remembered. Both windows decide here; each keeps the remembered folder
// and shows the dialog its own way.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

namespace velmora {

// Shows a folder dialog opened at `start`; `refused`, when set, is the folder picked before, which
// holds no game, and the dialog says so. Returns the picked folder, nullopt on Cancel.
using FolderPicker = std::function<std::optional<std::filesystem::path>(
    const std::filesystem::path& start, const std::optional<std::filesystem::path>& refused)>;

// What follows the name of a folder named or picked that holds no game (UTF-8).
inline constexpr std::string_view kNoGameIn =
    " 不是游戏文件夹（没有 king1.sav … king5.sav 或 sking.exe）";
// The dialog's title (UTF-8) for the first pick, and what follows the name of a folder refused.
inline constexpr std::string_view kPickGameFolder =
    "选择游戏文件夹（有 king1.sav … king5.sav 或 sking.exe 的文件夹）";
inline constexpr std::string_view kPickAgain =
    " 不是游戏文件夹（没有 king1.sav … king5.sav 或 sking.exe），请重新选择";

// `ownFolder`, the editor's own folder, when it holds the game.
std::optional<std::filesystem::path> OwnGameFolder(
    const std::optional<std::filesystem::path>& ownFolder);

// `remembered` when it still holds the game; otherwise the player's pick, the dialog opened at
// `remembered` while that is still a folder, else at `home`, asked again while the picked folder
// holds no game, and given to `remember`. nullopt when the player cancels.
std::optional<std::filesystem::path> ChooseGameFolder(
    const std::optional<std::filesystem::path>& remembered, const std::filesystem::path& home,
    const FolderPicker& pick, const std::function<void(const std::filesystem::path&)>& remember);

}  // namespace velmora
