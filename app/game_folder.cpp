#include "app/game_folder.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <vector>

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
        return std::filesystem::exists(std::filesystem::symlink_status(file, error));
    };
    for (int slot = 1; slot <= kSaveSlots; ++slot) {
        if (present(SaveFileIn(dir, slot))) return true;
    }
    return present(GameExecutableIn(dir));
}

std::optional<std::filesystem::path> ExecutableFolder() {
    std::string target(256, '\0');
    for (;;) {
        const ssize_t length = ::readlink("/proc/self/exe", target.data(), target.size());
        if (length < 0) return std::nullopt;
        if (static_cast<std::size_t>(length) < target.size()) {
            target.resize(static_cast<std::size_t>(length));
            return std::filesystem::path(target).parent_path();
        }
        target.resize(target.size() * 2);
    }
}

bool StartGame(const std::filesystem::path& gameDir,
               const std::optional<std::filesystem::path>& wine) {
    const std::filesystem::path game = GameExecutableIn(gameDir);
    if (::access(game.c_str(), F_OK) != 0) return false;
    std::vector<const char*> argv;
    if (wine) argv.push_back(wine->c_str());
    argv.push_back(game.c_str());
    argv.push_back(nullptr);

    // The game is the child of a child that ends at once, so it outlives the editor and is never
    // left a zombie; between fork and exec only async-signal-safe calls.
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        ::setsid();
        const pid_t grandchild = ::fork();
        if (grandchild == 0 && ::chdir(gameDir.c_str()) == 0) {
            ::execv(argv[0], const_cast<char* const*>(argv.data()));
        }
        ::_exit(grandchild > 0 ? 0 : 1);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace velmora
