// velmora.exe: the editor's window on Windows, over the saves of the game folder: the one named on
// the command line, else the editor's own when the game is there, else the one remembered, else the
// one the player picks (win32/game_folder_prompt.h). A folder named that holds no game, or
// cancelling the pick, ends the program.
#include <windows.h>

#include <objbase.h>
#include <shellapi.h>

#include <filesystem>
#include <optional>

#include "win32/game_folder_prompt.h"
#include "win32/main_window.h"

namespace {

// The folder named first on the command line (UTF-16); nullopt when none is.
std::optional<std::filesystem::path> FolderArgument() {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    std::optional<std::filesystem::path> folder;
    if (argv && argc > 1) folder = std::filesystem::path(argv[1]);
    LocalFree(argv);
    return folder;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    // The folder dialog is a COM object of the shell's, made on this thread.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    const velmora::StartFolder start = velmora::win32::ChooseStartFolder(FolderArgument());
    if (start.exitCode) {
        if (SUCCEEDED(com)) CoUninitialize();
        return *start.exitCode;
    }
    velmora::win32::frmMain window(instance, *start.gameDir, show);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (window.TakeWheel(message)) continue;
        if (IsDialogMessageW(window.handle(), &message)) {
            if (message.message == WM_KEYDOWN && message.wParam == VK_TAB) window.ShowFocus();
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    if (SUCCEEDED(com)) CoUninitialize();
    return static_cast<int>(message.wParam);
}
