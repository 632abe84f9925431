/*
 * Reads the package a job appends to: on a first run the whole file, checked to be a package of
 * the run's mode; on a resumed run only the leading bytes its journal recorded, checked against
 * that record.
 */
#include "job/package_base.h"

#include "files/file_read.h"
#include "job/run_record.h"
#include "package/package_writer.h"

#include <filesystem>

namespace caskwell {

bool packageExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(path, error) && !std::filesystem::is_directory(path, error);
}

Result<std::string> readAppendBase(const std::string& path, OutputMode mode) {
    std::optional<std::string> bytes = readFileBytes(path);
    if (!bytes)
        return Failure{"无法读取已有的数据包：" + path};
    // Passing no new rows, this only tests that the bytes are a package of `mode` that this
    // program can append to; the returned bytes are not used.
    if (!appendedPackageBytes(mode, *bytes, ""))
        return Failure{"已有的文件不是本程序写的" + packageKindWords(mode) + "，不能追加：" + path};
    return std::move(*bytes);
}

Result<std::string> readRecordedBase(const std::string& path, const AppendBase& base) {
    const std::optional<std::string> bytes = readFileBytes(path);
    if (!bytes || bytes->size() < base.length ||
        appendBaseOf(std::string_view(*bytes).substr(0, base.length)) != base)
        return Failure{"上次的任务要追加到的数据包已不在或被改动，无法继续：" + path};
    return bytes->substr(0, base.length);
}

} // namespace caskwell
