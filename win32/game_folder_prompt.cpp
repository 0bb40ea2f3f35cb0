/*
 * Chooses the folder a run starts from. A folder given on the command line comes first, then the
 * folder the program lies in, then ChooseGameFolder with the folder remembered in a per-user ini
 * file and the shell's folder dialog. The ini file lies under APPDATA and is created as UTF-16 so
 * any path can be written. PickFolder needs COM set up on the calling thread; without it
 * CoCreateInstance fails and it returns nullopt.
 */
#include "win32/game_folder_prompt.h"

#include <windows.h>

#include <shobjidl.h>

#include <fstream>
#include <string>
#include <system_error>
#include <utility>

#include "app/game_folder.h"
#include "core/look.h"
#include "win32/text.h"

namespace velmora::win32 {
namespace {

constexpr wchar_t kSection[] = L"Velmora";
constexpr wchar_t kGameFolderKey[] = L"gameFolder";

// The value of the environment variable `name`; nullopt when it is not set.
std::optional<std::wstring> Environment(const wchar_t* name) {
    std::wstring value(MAX_PATH, L'\0');
    for (;;) {
        // When the value does not fit, the call returns the size needed including the terminator;
        // the buffer grows to that size and the loop asks again. A fitting value returns its
        // length without the terminator, which is always less than the buffer size. A variable set
        // to an empty value also returns 0, so it counts as unset.
        const DWORD length = GetEnvironmentVariableW(name, value.data(), DWORD(value.size()));
        if (length == 0) return std::nullopt;
        if (length < value.size()) {
            value.resize(length);
            return value;
        }
        value.resize(length);
    }
}

// Releases a COM interface when it goes.
template <typename Interface>
struct Held {
    Interface* pointer = nullptr;
    ~Held() {
        if (pointer) pointer->Release();
    }
    // Hands out the slot a COM call fills as an out parameter.
    Interface** put() { return &pointer; }
    Interface* operator->() const { return pointer; }
};

std::optional<std::filesystem::path> PickFolder(
    const std::filesystem::path& start, const std::optional<std::filesystem::path>& refused) {
    Held<IFileDialog> dialog;
    if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER,
                                IID_PPV_ARGS(dialog.put())))) {
        return std::nullopt;
    }
    FILEOPENDIALOGOPTIONS options = 0;
    dialog->GetOptions(&options);
    // Adds to the dialog's own options: folders only, file-system paths only, and a path that must
    // exist.
    dialog->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST);
    const std::wstring title =
        refused ? refused->wstring() + FromUtf8(kPickAgain) : FromUtf8(kPickGameFolder);
    dialog->SetTitle(title.c_str());
    Held<IShellItem> folder;
    if (SUCCEEDED(
            SHCreateItemFromParsingName(start.c_str(), nullptr, IID_PPV_ARGS(folder.put())))) {
        dialog->SetFolder(folder.pointer);
    }
    // Show also fails when the player cancels, so any failure means no folder.
    if (FAILED(dialog->Show(nullptr))) return std::nullopt;  // Cancel
    Held<IShellItem> picked;
    if (FAILED(dialog->GetResult(picked.put()))) return std::nullopt;
    PWSTR name = nullptr;
    if (FAILED(picked->GetDisplayName(SIGDN_FILESYSPATH, &name))) return std::nullopt;
    std::filesystem::path path(name);
    // The shell allocated the name; it is freed once copied into `path`.
    CoTaskMemFree(name);
    return path;
}

}  // namespace

std::optional<std::filesystem::path> SettingsFile() {
    const auto appData = Environment(L"APPDATA");
    // An unset or empty APPDATA gives no settings file, so no folder is read or remembered.
    if (!appData || appData->empty()) return std::nullopt;
    return std::filesystem::path(*appData) / L"Velmora" / L"velmora.ini";
}

std::optional<std::filesystem::path> RememberedFolder(const std::filesystem::path& settings) {
    std::wstring value(32768, L'\0');  // the longest path Windows takes
    const DWORD length = GetPrivateProfileStringW(kSection, kGameFolderKey, L"", value.data(),
                                                  DWORD(value.size()), settings.c_str());
    // A missing file, a missing key or an empty value all return 0 and mean no remembered folder.
    if (length == 0) return std::nullopt;
    value.resize(length);
    return std::filesystem::path(value);
}

bool RememberFolder(const std::filesystem::path& settings, const std::filesystem::path& folder) {
    std::error_code error;
    // Errors are ignored here; a folder that cannot be made shows up as a failed write below.
    std::filesystem::create_directories(settings.parent_path(), error);
    // Windows writes a profile file in UTF-16 only when it already is one: made so, with its BOM.
    if (!std::filesystem::exists(settings, error)) {
        std::ofstream made(settings, std::ios::binary);
        // The bytes FF FE mark the file as little-endian UTF-16.
        made.write("\xFF\xFE", 2);
        if (!made) return false;
    }
    return WritePrivateProfileStringW(kSection, kGameFolderKey, folder.c_str(), settings.c_str());
}

FolderPicker FolderDialog() {
    return PickFolder;
}

StartFolder ChooseStartFolder(const std::optional<std::filesystem::path>& argument) {
    if (argument) {
        std::error_code error;
        const std::filesystem::path folder = std::filesystem::absolute(*argument, error);
        // A relative argument is resolved against the current folder. It is used only if HoldsGame
        // accepts it; otherwise a warning is shown and the run ends with exit code 2, with no
        // fallback to the other sources.
        if (!error && HoldsGame(folder)) return {.exitCode = std::nullopt, .gameDir = folder};
        MessageBoxW(nullptr, (argument->wstring() + FromUtf8(kNoGameIn)).c_str(),
                    FromUtf8(kMessageTitle).c_str(), MB_OK | MB_ICONWARNING);
        return {.exitCode = 2, .gameDir = std::nullopt};
    }
    if (auto own = OwnGameFolder(ExecutableFolder())) {
        return {.exitCode = std::nullopt, .gameDir = std::move(own)};
    }
    const auto settings = SettingsFile();
    // Without USERPROFILE the dialog starts from the current folder.
    const auto home = Environment(L"USERPROFILE");
    auto picked =
        ChooseGameFolder(settings ? RememberedFolder(*settings) : std::nullopt,
                         home ? std::filesystem::path(*home) : std::filesystem::current_path(),
                         FolderDialog(), [&settings](const std::filesystem::path& folder) {
                             // Not remembered (no rights, a full disk): the next start asks
                             // again, nothing is lost.
                             if (settings) RememberFolder(*settings, folder);
                         });
    // No folder chosen, for example after cancelling the dialog, ends the run with exit code 1.
    if (!picked) return {.exitCode = 1, .gameDir = std::nullopt};
    return {.exitCode = std::nullopt, .gameDir = std::move(picked)};
}

}  // namespace velmora::win32
