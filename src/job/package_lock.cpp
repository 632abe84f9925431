#include "job/package_lock.h"

#include "files/system_error_text.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace caskwell {

namespace {

// Whether the open file `fd` is still the one at `path`: a holder that gives its lock back
// removes the file, and a job that opened it just before then would lock a file nobody sees.
bool stillAtPath(int fd, const std::string& path) {
    struct stat open {};
    struct stat named {};
    return ::fstat(fd, &open) == 0 && ::stat(path.c_str(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

} // namespace

std::string lockPathFor(const std::string& packagePath) {
    return packagePath + ".lock";
}

Result<std::unique_ptr<PackageLock>> PackageLock::take(const std::string& packagePath) {
    const std::string path = lockPathFor(packagePath);
    // A few rounds cover a holder that removes the file between our open and our lock.
    for (int round = 0; round < 5; ++round) {
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0)
            return Failure{"无法锁定数据包：" + path + "（" + systemErrorText(errno) + "）"};
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            if (error == EWOULDBLOCK)
                return Failure{"另一个任务正在生成这个数据包：" + packagePath +
                               "\r\n请等它结束后再开始。"};
            return Failure{"无法锁定数据包：" + path + "（" + systemErrorText(error) + "）"};
        }
        if (stillAtPath(fd, path))
            return std::unique_ptr<PackageLock>(new PackageLock(path, fd));
        ::close(fd);
    }
    return Failure{"另一个任务正在生成这个数据包：" + packagePath + "\r\n请等它结束后再开始。"};
}

PackageLock::~PackageLock() {
    // Removed while still held, so no other job can lock the file on its way out.
    ::unlink(path_.c_str());
    ::close(fd_);
}

} // namespace caskwell
