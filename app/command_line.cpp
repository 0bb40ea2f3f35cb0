/*
 * Turns the editor's arguments into a StartFolder: an exit code once help, the version or a
 * complaint is written, or the game folder to open, or none so that the player is asked. Arguments
 * are read left to right, and help or version ends the reading at once. After "--", every argument
 * is a folder. A single named folder is made absolute and must hold the game; with none named, the
 * editor's own folder is taken when it holds the game.
 */
#include "app/command_line.h"

#include <string_view>
#include <system_error>
#include <vector>

#include "app/folder_choice.h"
#include "app/game_folder.h"

namespace velmora {
namespace {

constexpr std::string_view kUsage = "usage: velmora [GAME_DIR]\n";
constexpr std::string_view kOptions =
    "\n"
    "Edits the save files king1.sav … king5.sav of the game in GAME_DIR.\n"
    "Without GAME_DIR: the editor's own folder when it holds the game, else the folder picked\n"
    "last time, else a folder the player picks.\n"
    "\n"
    "options:\n"
    "  -h, --help     show this help and exit\n"
    "  --version      show the version and exit\n"
    "  --             take what follows as GAME_DIR even when it starts with '-'\n";

// Writes the problem and the usage line to `err`, then ends with exit code 2 and no folder.
StartFolder BadUsage(std::ostream& err, std::string_view problem) {
    err << "velmora: " << problem << '\n' << kUsage;
    return {.exitCode = 2, .gameDir = std::nullopt};
}

}  // namespace

StartFolder ReadCommandLine(std::span<const char* const> args,
                            const std::optional<std::filesystem::path>& ownFolder,
                            std::ostream& out, std::ostream& err) {
    std::vector<std::string_view> folders;
    bool options = true;
    // Index 0 is the program name. With only the name given, `folders` stays empty.
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (options && (arg == "-h" || arg == "--help")) {
            out << kUsage << kOptions;
            return {.exitCode = 0, .gameDir = std::nullopt};
        }
        if (options && arg == "--version") {
            out << "velmora " << VELMORA_VERSION << '\n';
            return {.exitCode = 0, .gameDir = std::nullopt};
        }
        if (options && arg == "--") {
            options = false;
        } else if (options && arg.size() > 1 && arg.front() == '-') {
            return BadUsage(err, "unknown option " + std::string(arg));
        } else {
            folders.push_back(arg);
        }
    }
    // Checked only after the whole scan, so `velmora a b --help` still prints the help.
    if (folders.size() > 1) return BadUsage(err, "more than one GAME_DIR");

    if (folders.size() == 1) {
        // Absolute once, here: the game starts in its folder, where a relative name means nothing.
        std::error_code error;
        const std::filesystem::path folder =
            std::filesystem::absolute(std::filesystem::path(folders.front()), error);
        // A failed `absolute` and a folder with no save slot or sking.exe both get the same
        // refusal and exit code 2.
        if (!error && HoldsGame(folder)) return {.exitCode = std::nullopt, .gameDir = folder};
        err << "velmora: " << folders.front() << kNoGameIn << '\n';
        return {.exitCode = 2, .gameDir = std::nullopt};
    }
    return {.exitCode = std::nullopt, .gameDir = OwnGameFolder(ownFolder)};
}

}  // namespace velmora
