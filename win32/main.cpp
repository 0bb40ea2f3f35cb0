// velmora.exe: the editor's window on Windows, over the saves of the game folder named on the
// command line, else of the editor's own folder.
#include <windows.h>

#include <shellapi.h>

#include <filesystem>

#include "app/game_folder.h"
#include "win32/main_window.h"

namespace {

// The folder named first on the command line, made absolute once; else the editor's own.
std::filesystem::path GameFolder() {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    std::filesystem::path folder;
    if (argv && argc > 1) folder = std::filesystem::absolute(argv[1]);
    LocalFree(argv);
    if (folder.empty()) folder = velmora::ExecutableFolder().value_or(folder);
    return folder;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    velmora::win32::frmMain window(instance, GameFolder(), show);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (IsDialogMessageW(window.handle(), &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
