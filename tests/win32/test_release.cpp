// velmora.exe as the release zip holds it, as Windows sees it: its version resource (what
// Explorer's properties show) and its icon at every size it carries, drawn; and the icon in its
// window's title bar. The zip was unpacked beside this program into release-unpacked/ by
// check_release_zip.cmake.
#include <doctest.h>
#include <windows.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/save_builder.h"
#include "tests/support/temp_folder.h"
#include "tests/win32/window_driver.h"

using namespace velmora::testing;

namespace {

constexpr int kIconResource = 1;                 // as velmora.exe numbers it: its first icon
constexpr std::uint32_t kBackground = 0x00FF00;  // a green no pixel of the icon has

std::filesystem::path Unpacked() {
    std::wstring path(MAX_PATH, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), DWORD(path.size())));
    return std::filesystem::path(path).parent_path() / "release-unpacked";
}

std::string Utf8(const wchar_t* text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(std::size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), size, nullptr, nullptr);
    utf8.resize(std::size_t(size) - 1);
    return utf8;
}

// The version resource of the program at `path`.
std::vector<std::uint8_t> VersionInfo(const std::filesystem::path& path) {
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), nullptr);
    std::vector<std::uint8_t> info(size);
    if (size == 0 || !GetFileVersionInfoW(path.c_str(), 0, size, info.data())) info.clear();
    return info;
}

// The text `name` of the version resource's Simplified Chinese table (UTF-16); "(none)" without it.
std::string VersionText(std::vector<std::uint8_t>& info, const std::wstring& name) {
    void* value = nullptr;
    UINT length = 0;
    const std::wstring key = L"\\StringFileInfo\\080404b0\\" + name;
    if (!VerQueryValueW(info.data(), key.c_str(), &value, &length) || length == 0) return "(none)";
    return Utf8(static_cast<const wchar_t*>(value));
}

// The first line of the unpacked LICENSE.txt that starts with "Copyright".
std::string CopyrightLine() {
    std::ifstream license(Unpacked() / "LICENSE.txt");
    for (std::string line; std::getline(license, line);) {
        if (line.rfind("Copyright ", 0) == 0) return line;
    }
    return "(no copyright line)";
}

// `icon` drawn at `size` x `size` over `background` (0x00RRGGBB).
Picture IconPicture(HICON icon, int size, std::uint32_t background = kBackground) {
    return Drawn(size, size, [&](HDC memory, HDC) {
        HBRUSH brush = CreateSolidBrush(
            RGB(background >> 16 & 0xFF, background >> 8 & 0xFF, background & 0xFF));
        RECT area{0, 0, size, size};
        FillRect(memory, &area, brush);
        DeleteObject(brush);
        DrawIconEx(memory, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
    });
}

int Red(std::uint32_t pixel) {
    return int(pixel >> 16 & 0xFF);
}
int Green(std::uint32_t pixel) {
    return int(pixel >> 8 & 0xFF);
}
int Blue(std::uint32_t pixel) {
    return int(pixel & 0xFF);
}

// The icon's look, drawn: a vermilion tile with rounded corners bearing a cream scroll.
void CheckLooksLikeTheIcon(const Picture& picture) {
    const int size = picture.width;
    const auto at = [&](int x, int y) { return picture.pixels[std::size_t(y * size + x)]; };
    // The rounded corners let the background through.
    CHECK(at(0, 0) == kBackground);
    CHECK(at(size - 1, 0) == kBackground);
    CHECK(at(0, size - 1) == kBackground);
    CHECK(at(size - 1, size - 1) == kBackground);
    int vermilion = 0, cream = 0;
    for (std::uint32_t pixel : picture.pixels) {
        if (Red(pixel) >= 0x80 && Green(pixel) < 0x50 && Blue(pixel) < 0x50) ++vermilion;
        if (Red(pixel) >= 0xE0 && Green(pixel) >= 0xC8 && Blue(pixel) >= 0x98) ++cream;
    }
    CHECK(vermilion * 100 >= 25 * size * size);
    CHECK(cream * 100 >= 4 * size * size);  // 5 % at 16 pixels, smoothed
}

#pragma pack(push, 2)
struct GroupIconEntry {
    BYTE width, height, colours, reserved;
    WORD planes, bitCount;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)

}  // namespace

TEST_CASE("the version resource names the program, its version and its licence") {
    std::vector<std::uint8_t> info = VersionInfo(Unpacked() / "velmora.exe");
    REQUIRE(!info.empty());

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    REQUIRE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    REQUIRE(length == sizeof(VS_FIXEDFILEINFO));
    CHECK(fixed->dwSignature == 0xFEEF04BD);
    const DWORD high = MAKELONG(VELMORA_VERSION_MINOR, VELMORA_VERSION_MAJOR);
    CHECK(fixed->dwFileVersionMS == high);
    CHECK(fixed->dwFileVersionLS == 0);
    CHECK(fixed->dwProductVersionMS == high);
    CHECK(fixed->dwProductVersionLS == 0);
    CHECK(fixed->dwFileType == VFT_APP);

    // One table, Simplified Chinese (PRC) in UTF-16.
    WORD* languages = nullptr;
    REQUIRE(VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation",
                           reinterpret_cast<void**>(&languages), &length));
    REQUIRE(length == 2 * sizeof(WORD));
    CHECK(languages[0] == 0x0804);
    CHECK(languages[1] == 1200);

    CHECK(VersionText(info, L"ProductName") == "Velmora");
    CHECK(VersionText(info, L"FileDescription") == "Velmora 存档编辑器");
    CHECK(VersionText(info, L"FileVersion") == VELMORA_VERSION);
    CHECK(VersionText(info, L"ProductVersion") == VELMORA_VERSION);
    CHECK(VersionText(info, L"OriginalFilename") == "velmora.exe");
    CHECK(VersionText(info, L"LegalCopyright") == CopyrightLine());
    CHECK(CopyrightLine().find("Velmora maintainers") != std::string::npos);
}

TEST_CASE("the program's icon is one, at 16 to 256 pixels, each drawn") {
    const std::filesystem::path program = Unpacked() / "velmora.exe";
    CHECK(ExtractIconExW(program.c_str(), -1, nullptr, nullptr, 0) == 1);

    HMODULE module = LoadLibraryExW(program.c_str(), nullptr,
                                    LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    REQUIRE(module != nullptr);
    // The icon group's directory: one image for each size, 32 bits a pixel (256 is stored as 0).
    HRSRC group = FindResourceW(module, MAKEINTRESOURCEW(kIconResource),
                                MAKEINTRESOURCEW(14));  // RT_GROUP_ICON
    REQUIRE(group != nullptr);
    const auto* directory = static_cast<const WORD*>(LockResource(LoadResource(module, group)));
    REQUIRE(directory != nullptr);
    REQUIRE(directory[1] == 1);  // icons, not cursors
    const auto* entries = reinterpret_cast<const GroupIconEntry*>(directory + 3);
    std::vector<int> sizes;
    for (int n = 0; n < directory[2]; ++n) {
        CHECK(entries[n].width == entries[n].height);
        CHECK(entries[n].bitCount == 32);
        sizes.push_back(entries[n].width == 0 ? 256 : entries[n].width);
    }
    CHECK(sizes == std::vector<int>{16, 24, 32, 48, 256});

    for (int size : {16, 24, 32, 48, 256}) {
        CAPTURE(size);
        HICON icon = static_cast<HICON>(
            LoadImageW(module, MAKEINTRESOURCEW(kIconResource), IMAGE_ICON, size, size, 0));
        REQUIRE(icon != nullptr);
        ICONINFO parts{};
        REQUIRE(GetIconInfo(icon, &parts));
        BITMAP colour{};
        GetObjectW(parts.hbmColor, sizeof colour, &colour);
        CHECK(colour.bmWidth == size);
        CHECK(colour.bmHeight == size);
        DeleteObject(parts.hbmColor);
        DeleteObject(parts.hbmMask);
        CheckLooksLikeTheIcon(IconPicture(icon, size));
        DestroyIcon(icon);
    }
    FreeLibrary(module);
}

TEST_CASE("the window's title bar shows the program's icon") {
    // The small icon as the program carries it; its opaque pixels are those that do not change
    // with the background.
    HMODULE module = LoadLibraryExW((Unpacked() / "velmora.exe").c_str(), nullptr,
                                    LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    REQUIRE(module != nullptr);
    const int size = GetSystemMetrics(SM_CXSMICON);
    HICON icon = static_cast<HICON>(
        LoadImageW(module, MAKEINTRESOURCEW(kIconResource), IMAGE_ICON, size, size, 0));
    REQUIRE(icon != nullptr);
    const Picture onGreen = IconPicture(icon, size), onMagenta = IconPicture(icon, size, 0xFF00FF);
    DestroyIcon(icon);
    FreeLibrary(module);
    std::vector<std::size_t> opaque;
    for (std::size_t n = 0; n < onGreen.pixels.size(); ++n) {
        if (onGreen.pixels[n] == onMagenta.pixels[n]) opaque.push_back(n);
    }
    REQUIRE(opaque.size() * 2 > onGreen.pixels.size());

    TempFolder game;  // a game folder: the editor refuses one without a save or the game
    WriteBytes(game.path() / "king1.sav", BuildSave(DefaultSave()));
    RunningEditor editor(game.path());
    const Picture window = ScreenPicture(editor.window());
    POINT origin{0, 0};
    ClientToScreen(editor.window(), &origin);
    RECT frame{};
    GetWindowRect(editor.window(), &frame);
    const int titleBar = origin.y - frame.top;  // the rows above the client area
    REQUIRE(titleBar >= size);
    // Somewhere in the title bar, every opaque pixel of the icon.
    bool found = false;
    for (int top = 0; !found && top + size <= titleBar; ++top) {
        for (int left = 0; !found && left + size <= window.width; ++left) {
            found = true;
            for (std::size_t n : opaque) {
                const int x = left + int(n) % size, y = top + int(n) / size;
                if (window.pixels[std::size_t(y * window.width + x)] != onGreen.pixels[n]) {
                    found = false;
                    break;
                }
            }
        }
    }
    CHECK(found);
}
