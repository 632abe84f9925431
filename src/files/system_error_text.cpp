/*
 * Turns a system error into the Chinese words the shop owner reads. A fixed table maps the errno
 * values that files, folders and disks usually give to a text, and a number missing from the table
 * becomes a text that carries the number itself.
 */
#include "files/system_error_text.h"

#include <cerrno>

namespace caskwell {

namespace {

struct ErrorText {
    int number;
    const char* text;
};

// The errors a file, a folder or a disk gives in practice.
constexpr ErrorText errorTexts[] = {
    {ENOENT, "没有那个文件或目录"},
    {EACCES, "没有权限"},
    {EPERM, "不允许的操作"},
    {EROFS, "只读文件系统，不能写入"},
    {ENOSPC, "磁盘空间不足"},
    {EDQUOT, "超出磁盘配额"},
    {EISDIR, "这是一个文件夹，不是文件"},
    {ENOTDIR, "路径中有一部分不是文件夹"},
    {EEXIST, "文件已存在"},
    {ENAMETOOLONG, "文件名太长"},
    {EIO, "读写磁盘时出错"},
    {EBUSY, "设备或资源正忙"},
    {EMFILE, "打开的文件太多"},
    {ENFILE, "系统中打开的文件太多"},
    {EFBIG, "文件太大"},
    {ELOOP, "符号链接的层次太多"},
    {EINVAL, "无效的参数"},
    {EXDEV, "不能跨文件系统移动文件"},
    {ENOTEMPTY, "文件夹不是空的"},
    {ENOMEM, "内存不足"},
    {EINTR, "操作被中断"},
    {ETXTBSY, "文件正被使用"},
};

} // namespace

std::string systemErrorText(int errorNumber) {
    for (const ErrorText& known : errorTexts)
        if (known.number == errorNumber)
            return known.text;
    return "系统错误（错误号 " + std::to_string(errorNumber) + "）";
}

// Errors of the generic or system category are looked up in the table by their number. Any other
// category gives its own message instead.
std::string systemErrorText(const std::error_code& error) {
    if (error.category() == std::generic_category() || error.category() == std::system_category())
        return systemErrorText(error.value());
    return error.message();
}

} // namespace caskwell
