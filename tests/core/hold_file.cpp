// A stand-in for the game holding a save open: hold_file FILE opens FILE without sharing it with
// anyone, makes FILE.held once it holds it, and keeps it open until it is ended.
#include <windows.h>

#include <string>

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) return 2;
    const std::wstring file = argv[1];
    const HANDLE held = ::CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (held == INVALID_HANDLE_VALUE) return 1;
    // The mark appears whole and closed, by its name: the test may remove it at once.
    const std::wstring making = file + L".holding";
    const HANDLE mark = ::CreateFileW(making.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (mark == INVALID_HANDLE_VALUE) return 1;
    ::CloseHandle(mark);
    if (!::MoveFileW(making.c_str(), (file + L".held").c_str())) return 1;
    ::Sleep(INFINITE);
    return 0;
}
