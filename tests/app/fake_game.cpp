// A stand-in for the game's sking.exe in the tests of the game start: it writes into its working
// folder, as started.txt, that folder and (on Windows) the show state it was started with.
#ifdef _WIN32
#include <windows.h>
#endif

#include <filesystem>
#include <fstream>

int main() {
    const std::filesystem::path here = std::filesystem::current_path();
    std::ofstream out(here / "started.txt", std::ios::binary);
#ifdef _WIN32
    STARTUPINFOW startup{};
    ::GetStartupInfoW(&startup);
    const int show = (startup.dwFlags & STARTF_USESHOWWINDOW) ? startup.wShowWindow : -1;
#else
    const int show = -1;
#endif
    out << show << '\n' << here.u8string().size() << '\n';
    out.write(reinterpret_cast<const char*>(here.u8string().data()),
              static_cast<std::streamsize>(here.u8string().size()));
    return 0;
}
