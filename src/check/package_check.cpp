#include "check/package_check.h"

#include "check/biz_rules.h"
#include "check/delimited_records.h"
#include "check/row_columns.h"
#include "check/taobao_rules.h"
#include "files/file_read.h"
#include "text/gbk_codec.h"

namespace caskwell {

namespace {

constexpr std::string_view byteOrderMark = "\xFF\xFE";

struct PackageText {
    PackageKind kind;
    std::string header[3];
    std::string_view rows; // into `text`
    std::string text;
};

// The header lines and the rows of a package; nullopt when the bytes are neither kind.
std::optional<PackageText> packageText(std::string_view bytes) {
    PackageText package;
    std::string_view lineEnd;
    if (bytes.starts_with(byteOrderMark)) {
        package.kind = PackageKind::Biz;
        package.text = fromUtf16Le(bytes.substr(byteOrderMark.size()));
        // The file ends with one zero unit after the last row.
        while (!package.text.empty() && package.text.back() == '\0')
            package.text.pop_back();
        lineEnd = "\n";
    } else {
        package.kind = PackageKind::Taobao;
        package.text = fromGbk(bytes);
        lineEnd = "\r\n";
    }
    std::size_t at = 0;
    for (std::string& line : package.header) {
        const std::size_t end = package.text.find(lineEnd, at);
        if (end == std::string::npos)
            return std::nullopt;
        line = package.text.substr(at, end - at);
        at = end + lineEnd.size();
    }
    const bool known = package.kind == PackageKind::Biz
                           ? package.header[0].starts_with("appname:") &&
                                 package.header[1].starts_with("offerId\tsubject\t")
                           : package.header[0].starts_with("version 1.00") &&
                                 package.header[1].starts_with("title,cid,");
    if (!known)
        return std::nullopt;
    package.rows = std::string_view(package.text).substr(at);
    return package;
}

} // namespace

PackageCheckResult checkPackageBytes(std::string_view bytes,
                                     const std::filesystem::path& imageFolder) {
    PackageCheckResult result;
    const std::optional<PackageText> package = packageText(bytes);
    if (!package) {
        result.error = "不是淘宝助理或商机助理数据包";
        return result;
    }
    result.readable = true;
    PackageCheck& check = result.check;
    check.kind = package->kind;
    const bool biz = package->kind == PackageKind::Biz;
    const char separator = biz ? '\t' : ',';
    const DelimitedRecord names = delimitedRecords(package->header[1], separator).front();
    const RowColumns columns(names);
    int row = 0;
    for (const DelimitedRecord& fields : delimitedRecords(package->rows, separator)) {
        ++row;
        check.titles.emplace_back(columns.field(fields, biz ? "subject" : "title"));
        if (fields.size() != columns.count()) {
            check.problems.push_back({row, ProblemCode::MalformedRow,
                                      "字段数 " + std::to_string(fields.size()) + "，应为 " +
                                          std::to_string(columns.count())});
            continue;
        }
        addProblems(check.problems, biz ? bizRowProblems(row, columns, fields, imageFolder)
                                        : taobaoRowProblems(row, columns, fields, imageFolder));
    }
    return result;
}

PackageCheckResult checkPackageFile(const std::filesystem::path& path,
                                    const std::filesystem::path& imageFolder) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        PackageCheckResult result;
        result.error = "数据包文件不存在";
        return result;
    }
    const std::optional<std::string> bytes = readFileBytes(path);
    if (!bytes) {
        PackageCheckResult result;
        result.error = "无法读取数据包文件";
        return result;
    }
    return checkPackageBytes(*bytes, imageFolder);
}

} // namespace caskwell
