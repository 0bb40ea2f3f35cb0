/*
 * Maps Windows GetLastError() codes to short Chinese phrases, with several codes sharing one
 * phrase. It also defines the two error numbers the core tests for. Any code without a case shows
 * as its bare number.
 */
#include "core/error_words.h"

#include <windows.h>

namespace velmora {

const int kFileExistsError = ERROR_ALREADY_EXISTS;
const int kNotAFolderError = ERROR_DIRECTORY;

std::string ErrorWords(int error) {
    // The error arrives as int while the ERROR_ constants are DWORD, so the switch compares in
    // DWORD. The default still prints the int value.
    switch (static_cast<DWORD>(error)) {
        case ERROR_ACCESS_DENIED:
        case ERROR_PRIVILEGE_NOT_HELD:
            return "权限不够";
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return "磁盘已满";
        case ERROR_WRITE_PROTECT:
            return "只读";
        case ERROR_READ_FAULT:
        case ERROR_WRITE_FAULT:
        case ERROR_CRC:
        case ERROR_IO_DEVICE:
            return "读写错误";
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
            return "找不到文件";
        case ERROR_DIRECTORY:
            return "路径中有一项不是文件夹";
        case ERROR_BAD_EXE_FORMAT:
        case ERROR_EXE_MACHINE_TYPE_MISMATCH:
            return "不是可以运行的程序";
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY:
            return "内存不足";
        // Sharing and lock violations both mean another program has the file open.
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return "文件正被其他程序使用";
        case ERROR_FILENAME_EXCED_RANGE:
            return "路径太长";
        case ERROR_CANT_RESOLVE_FILENAME:
            return "链接层数太多";
        default:
            return "错误码 " + std::to_string(error);
    }
}

}  // namespace velmora
