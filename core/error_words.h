// What the player reads for a system error number: a few words of Chinese, or the number itself.
#pragma once

#include <string>

namespace velmora {

// The words for `error`, an errno value: "权限不够", "磁盘已满", "找不到文件" and so on; "错误码 N"
// for one without words of its own.
std::string ErrorWords(int error);

}  // namespace velmora
