// The editor's own folder and the game start on Windows: the module's UTF-16 file name, and
// CreateProcessW with the game folder as the working folder and the window shown minimized.
#include "app/game_folder.h"

#include <windows.h>

#include <string>

namespace velmora {

std::optional<std::filesystem::path> ExecutableFolder() {
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0) return std::nullopt;
        // A name that fills the buffer was cut short: again with a larger one.
        if (length < name.size()) {
            name.resize(length);
            return std::filesystem::path(name).parent_path();
        }
        name.resize(name.size() * 2);
    }
}

// `wine` serves the Linux build only: Windows starts the game itself.
GameStart StartGame(const std::filesystem::path& gameDir,
                    const std::optional<std::filesystem::path>& /*wine*/) {
    const auto failed = [](DWORD error) {
        return GameStart{GameStartOutcome::kFailed, static_cast<int>(error)};
    };
    const std::filesystem::path game = GameExecutableIn(gameDir);
    if (::GetFileAttributesW(game.c_str()) == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
            return {GameStartOutcome::kMissing};
        }
        return failed(error);
    }
    // The program named whole, quoted, as its first word: a folder name may hold spaces.
    std::wstring commandLine = L"\"" + game.wstring() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWMINIMIZED;
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(game.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          gameDir.c_str(), &startup, &process)) {
        return failed(::GetLastError());
    }
    // The game runs on its own: the editor neither waits for it nor keeps its handles.
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return {};
}

}  // namespace velmora
