// The editor's command line: `velmora [GAME_DIR]`, `--help`, `--version`. Reading it decides
// which game folder the editor opens, or that it ends at once with a text and an exit code.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <span>

namespace velmora {

struct StartFolder {
    // Set when the editor ends at once: 0 after --help or --version, 2 after a bad command line or
    // a GAME_DIR that holds no game.
    std::optional<int> exitCode;
    // The game folder: GAME_DIR, else the editor's own folder when it holds the game. Empty when
    // the player is to be asked.
    std::optional<std::filesystem::path> gameDir;
};

// Reads `args` (the program name first). The help and the version go to `out`; the usage after a
// bad command line and the refusal of a folder that holds no game, to `err`.
StartFolder ReadCommandLine(std::span<const char* const> args,
                            const std::optional<std::filesystem::path>& ownFolder,
                            std::ostream& out, std::ostream& err);

}  // namespace velmora
