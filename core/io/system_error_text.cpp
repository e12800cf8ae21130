/*
 * Turns an errno value into a short Chinese phrase for messages. Related codes such as EACCES and
 * EPERM, or EMFILE and ENFILE, share one phrase, and any other value, for example 123, gives a
 * generic phrase that includes "123".
 */
#include "core/io/system_error_text.h"

#include <cerrno>

std::string SystemErrorText(int err)
{
    switch (err) {
    case EACCES:
    case EPERM: return "没有访问权限";
    case ENOENT: return "文件或文件夹不存在";
    case EISDIR: return "这是一个文件夹";
    case ENOTDIR: return "路径中有一段不是文件夹";
    case EIO: return "磁盘读写错误";
    case ENOSPC: return "磁盘空间不足";
    case EDQUOT: return "超出磁盘配额";
    case EROFS: return "磁盘是只读的";
    case EMFILE:
    case ENFILE: return "打开的文件过多";
    case ENAMETOOLONG: return "文件名过长";
    case ELOOP: return "符号链接层数过多";
    case ENOMEM: return "内存不足";
    case EFBIG: return "文件过大";
    case EBUSY:
    case ETXTBSY: return "文件正被占用";
    case EXDEV: return "不能跨磁盘改名";
    case EEXIST: return "文件已存在";
    default: return "系统错误（错误号 " + std::to_string(err) + "）";
    }
}
