/*
 * Chooses the package encoding by output mode, splices new rows into an existing package, writes
 * the file, and words the log lines and message for the result.
 */
#include "package/package_writer.h"

#include "files/file_replace.h"
#include "files/system_error_text.h"
#include "package/biz_package.h"
#include "package/taobao_package.h"
#include "text/log_time.h"

#include <cerrno>

namespace caskwell {

std::string packageBytes(OutputMode mode, std::string_view packageText) {
    return mode == OutputMode::Biz ? bizPackageBytes(packageText) : taobaoPackageBytes(packageText);
}

std::optional<std::string> appendedPackageBytes(OutputMode mode, std::string_view existing,
                                                std::string_view packageText) {
    // The bytes of a package without rows are its header and whatever closes the file (the zero
    // unit of a Business Assistant file); the new rows go between the old ones and that end.
    const std::string header = mode == OutputMode::Biz ? bizHeaderBytes() : packageBytes(mode, "");
    // For the UTF-16 file these are its two zero bytes. The GBK file has no closing bytes, so its
    // header is the whole empty package.
    const std::string closing = packageBytes(mode, "").substr(header.size());
    // The size check rejects a file shorter than header plus closing, where the two would overlap.
    if (!existing.starts_with(header) || !existing.ends_with(closing) ||
        existing.size() < header.size() + closing.size())
        return std::nullopt;
    std::string bytes(existing.substr(0, existing.size() - closing.size()));
    // The new package's bytes past its header are the new rows and then the closing, so the result
    // is closed exactly once.
    bytes += std::string_view(packageBytes(mode, packageText)).substr(header.size());
    return bytes;
}

Result<void> writePackage(const std::string& path, std::string_view bytes) {
    // An empty path reports the system's text for a missing file.
    if (path.empty())
        return Failure{systemErrorText(ENOENT)};
    if (const FileWriteResult written = replaceFileContent(path, bytes); !written)
        return Failure{systemErrorText(written.error)};
    return {};
}

std::vector<std::string> writeLogLines(const Result<void>& written, std::string_view path) {
    const std::string where(path);
    if (!written)
        return {logTime() + " 文件写失败！" + where + "：" + written.reason() + "\r\n"};
    return {logTime() + " 文件写成功！\r\n", logTime() + " 数据包存放位置" + where + "\r\n"};
}

std::string writeFailureMessage(std::string_view reason, std::string_view path) {
    return "数据包写入失败：\r\n" + std::string(path) + "\r\n" + std::string(reason);
}

} // namespace caskwell
