#pragma once
// The lock of one package path, held by the job that writes it from its start to its end: a
// second job on the same package (another caskwell-cli, another desktop program) would write
// over the first one's package and journal. The lock is flock(2) on "<package>.lock", so it goes
// with the process however that ends; the file is removed when the lock is given back.

#include "result/result.h"

#include <memory>
#include <string>

namespace caskwell {

class PackageLock {
public:
    // Takes the lock of `packagePath` at once, without waiting. Fails with the message that
    // refuses the job when another holds it, or with the system's reason.
    static Result<std::unique_ptr<PackageLock>> take(const std::string& packagePath);
    ~PackageLock();
    PackageLock(const PackageLock&) = delete;
    PackageLock& operator=(const PackageLock&) = delete;

private:
    PackageLock(std::string path, int fd) : path_(std::move(path)), fd_(fd) {}

    std::string path_;
    int fd_;
};

// "<package>.lock".
std::string lockPathFor(const std::string& packagePath);

} // namespace caskwell
