// What the player reads for the system's error numbers, each platform its own: errno values on
// Linux, GetLastError() codes on Windows.
#include <doctest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#endif

#include "core/error_words.h"
#include "core/game_start.h"

using namespace velmora;

// Each row pairs an error number with the words ErrorWords must return for it. A number without
// words of its own comes back as "错误码" and its decimal value, as EXDEV does here with "错误码 18".
TEST_CASE("the words for the system's errors") {
    struct Row {
        int error;
        const char* words;
    };
    // clang-format off
    const Row rows[] = {
#ifdef _WIN32
        {ERROR_ACCESS_DENIED,  "权限不够"},
        {ERROR_DISK_FULL,      "磁盘已满"},
        {ERROR_HANDLE_DISK_FULL, "磁盘已满"},
        {ERROR_WRITE_PROTECT,  "只读"},
        {ERROR_FILE_NOT_FOUND, "找不到文件"},
        {ERROR_PATH_NOT_FOUND, "找不到文件"},
        {ERROR_BAD_EXE_FORMAT, "不是可以运行的程序"},
        {ERROR_SHARING_VIOLATION, "文件正被其他程序使用"},
        {ERROR_INVALID_FUNCTION, "错误码 1"},
        {ERROR_NOT_READY,      "错误码 21"},
#else
        {EACCES,               "权限不够"},
        {ENOSPC,               "磁盘已满"},
        {EROFS,                "只读文件系统"},
        {ENOENT,               "找不到文件"},
        {ENOEXEC,              "不是可以运行的程序"},
        {EXDEV,                "错误码 18"},
#endif
    };
    // clang-format on
    for (const Row& row : rows) {
        // All rows share one test case, so CAPTURE puts the failing row's number into doctest's
        // report.
        CAPTURE(row.error);
        CHECK(ErrorWords(row.error) == row.words);
        // A failed game start must reuse the same words after its prefix, so EACCES reads
        // "无法启动游戏：权限不够".
        CHECK(GameStartMessage({GameStartOutcome::kFailed, row.error}) ==
              std::string("无法启动游戏：") + row.words);
    }
}
