#include "package/package_writer.h"

#include "files/file_replace.h"
#include "package/biz_package.h"
#include "package/taobao_package.h"
#include "text/log_time.h"

#include <cerrno>
#include <system_error>

namespace caskwell {

std::string packageBytes(OutputMode mode, std::string_view packageText) {
    return mode == OutputMode::Biz ? bizPackageBytes(packageText) : taobaoPackageBytes(packageText);
}

WriteResult writePackage(const std::string& path, std::string_view bytes) {
    if (path.empty())
        return {false, std::generic_category().message(ENOENT)};
    const FileWriteResult written = replaceFileContent(path, bytes);
    return {static_cast<bool>(written), written ? std::string() : written.error.message()};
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
