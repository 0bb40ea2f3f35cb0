// What the player reads for a system error number: a few words of Chinese, or the number itself.
// The number is the platform's own: an errno value on Linux, a GetLastError() code on Windows; each
// platform has its words (error_words_posix.cpp, error_words_win32.cpp).
#pragma once

#include <string>

namespace velmora {

// The words for `error`, a system error number: "权限不够", "磁盘已满", "找不到文件" and so on;
// "错误码 N" for one without words of its own.
std::string ErrorWords(int error);

// The system's numbers for the errors the core tells apart: a name already taken (EEXIST;
// ERROR_ALREADY_EXISTS) and a path that is no folder where one is needed (ENOTDIR;
// ERROR_DIRECTORY).
extern const int kFileExistsError;
extern const int kNotAFolderError;

}  // namespace velmora
