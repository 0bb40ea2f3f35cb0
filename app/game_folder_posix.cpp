// The editor's own folder and the game start on Linux: /proc/self/exe, fork and exec.
#include "app/game_folder.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

namespace velmora {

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

GameStart StartGame(const std::filesystem::path& gameDir,
                    const std::optional<std::filesystem::path>& wine) {
    const auto failed = [](int error) { return GameStart{GameStartOutcome::kFailed, error}; };
    const std::filesystem::path game = GameExecutableIn(gameDir);
    if (::access(game.c_str(), F_OK) != 0) {
        if (errno == ENOENT) return {GameStartOutcome::kMissing};
        return failed(errno);
    }
    std::vector<const char*> argv;
    if (wine) argv.push_back(wine->c_str());
    argv.push_back(game.c_str());
    argv.push_back(nullptr);

    // The started process writes the errno of a step that failed into `report`; a successful exec
    // closes it unwritten (close-on-exec), so the editor reads either an errno or the end.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return failed(errno);
    // The game is the child of a child that ends at once, so it outlives the editor and is never
    // left a zombie; between fork and exec only async-signal-safe calls.
    const pid_t child = ::fork();
    if (child < 0) {
        const int error = errno;
        ::close(report[0]);
        ::close(report[1]);
        return failed(error);
    }
    if (child == 0) {
        ::close(report[0]);
        ::setsid();
        const pid_t grandchild = ::fork();
        if (grandchild == 0 && ::chdir(gameDir.c_str()) == 0) {
            ::execv(argv[0], const_cast<char* const*>(argv.data()));
        }
        if (grandchild <= 0) {
            const int error = errno;
            // A report that cannot be written leaves the editor reading the end: nothing to add.
            if (::write(report[1], &error, sizeof error) != sizeof error) ::_exit(1);
        }
        ::_exit(grandchild > 0 ? 0 : 1);
    }
    ::close(report[1]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    ssize_t got = 0;
    do {
        got = ::read(report[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    const int readError = errno;
    ::close(report[0]);
    if (got < 0) return failed(readError);
    if (got == sizeof error) return failed(error);
    return {};
}

}  // namespace velmora
