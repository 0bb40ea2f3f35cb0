/*
 * Maps Linux errno values to short Chinese phrases, with several values sharing one phrase. It
 * also defines the two error numbers the core tests for.
 */
#include "core/error_words.h"

#include <cerrno>

namespace velmora {

const int kFileExistsError = EEXIST;
const int kNotAFolderError = ENOTDIR;

std::string ErrorWords(int error) {
    switch (error) {
        case EACCES:
        case EPERM:
            return "权限不够";
        case ENOSPC:
            return "磁盘已满";
        case EROFS:
            return "只读文件系统";
        case EIO:
            return "读写错误";
        case ENOENT:
            return "找不到文件";
        case ENOTDIR:
            return "路径中有一项不是文件夹";
        case ENOEXEC:
            return "不是可以运行的程序";
        case ENOMEM:
            return "内存不足";
        case EAGAIN:
            return "系统资源暂时不足";
        case ETXTBSY:
            return "文件正被写入";
        case ENAMETOOLONG:
            return "路径太长";
        case ELOOP:
            return "链接层数太多";
        // Any errno without its own case, 0 included, shows as "错误码 " followed by its decimal
        // value.
        default:
            return "错误码 " + std::to_string(error);
    }
}

}  // namespace velmora
