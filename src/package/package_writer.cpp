#include "package/package_writer.h"

#include "package/biz_package.h"
#include "package/taobao_package.h"
#include "text/log_time.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace caskwell {

namespace {

WriteResult failure(int error) {
    return {false, std::generic_category().message(error)};
}

// A name beside `path` that no other write of this process uses; the open still insists on a
// new file in case another program picked the same name.
std::string temporaryPathFor(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    return path.substr(0, nameStart) + "." + path.substr(nameStart) + ".tmp" +
           std::to_string(getpid()) + "-" + std::to_string(counter++);
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0)
            errno = EIO;
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

} // namespace

std::string packageBytes(OutputMode mode, std::string_view packageText) {
    return mode == OutputMode::Biz ? bizPackageBytes(packageText) : taobaoPackageBytes(packageText);
}

WriteResult writePackage(const std::string& path, std::string_view bytes) {
    if (path.empty())
        return failure(ENOENT);
    const std::string temporary = temporaryPathFor(path);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return failure(errno);

    int error = 0;
    if (!writeAll(fd, bytes) || ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && std::rename(temporary.c_str(), path.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        return failure(error);
    }
    return {true, {}};
}

std::vector<std::string> writeLogLines(const WriteResult& result, std::string_view path) {
    const std::string where(path);
    if (!result.written)
        return {logTime() + " 文件写失败！" + where + "：" + result.reason + "\r\n"};
    return {logTime() + " 文件写成功！\r\n", logTime() + " 数据包存放位置" + where + "\r\n"};
}

std::string writeFailureMessage(const WriteResult& result, std::string_view path) {
    return "数据包写入失败：\r\n" + std::string(path) + "\r\n" + result.reason;
}

} // namespace caskwell
