/*
 * Runs the pre-flight rules over every item row of a package. readPackageText decodes the bytes,
 * and the column names come from the second header record. Each row is split with the package's
 * separator and counted from 1. A row whose field count differs from the header's is reported as
 * malformed and gets no other check, while every other row goes to the rules of its package kind.
 * packagePictureFiles walks the rows the same way but only lists their picture files, and
 * checkPackageFile reports file-level failures before checking the bytes.
 */
#include "check/package_check.h"

#include "check/biz_rules.h"
#include "check/delimited_records.h"
#include "check/package_text.h"
#include "check/picture_files.h"
#include "check/row_columns.h"
#include "check/taobao_rules.h"
#include "files/file_read.h"

namespace caskwell {

PackageCheckResult checkPackageBytes(std::string_view bytes,
                                     const std::filesystem::path& imageFolder) {
    PackageCheckResult result;
    const std::optional<PackageText> package = readPackageText(bytes);
    if (!package) {
        result.error = "不是淘宝助理或商机助理数据包";
        return result;
    }
    result.readable = true;
    PackageCheck& check = result.check;
    check.kind = package->kind;
    const bool biz = package->kind == PackageKind::Biz;
    const char separator = package->separator();
    const DelimitedRecord names = delimitedRecords(package->header[1], separator).front();
    const RowColumns columns(names);
    int row = 0;
    for (const DelimitedRecord& fields : delimitedRecords(package->rows(), separator)) {
        ++row;
        // The title is recorded for every row, malformed ones included, so titles stay aligned
        // with row numbers.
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

std::optional<std::vector<std::vector<std::filesystem::path>>>
packagePictureFiles(std::string_view bytes, const std::filesystem::path& imageFolder) {
    const std::optional<PackageText> package = readPackageText(bytes);
    if (!package)
        return std::nullopt;
    const bool biz = package->kind == PackageKind::Biz;
    const char separator = package->separator();
    const RowColumns columns(delimitedRecords(package->header[1], separator).front());
    std::vector<std::vector<std::filesystem::path>> files;
    // Unlike the check, this takes every record whatever its field count, giving one list per
    // record.
    for (const DelimitedRecord& fields : delimitedRecords(package->rows(), separator))
        files.push_back(rowPictureFiles(columns.field(fields, biz ? "imageList" : "picture"),
                                        columns.field(fields, biz ? "details" : "description"),
                                        imageFolder, biz ? ".ali" : ".tbi"));
    return files;
}

PackageCheckResult checkPackageFile(const std::filesystem::path& path,
                                    const std::filesystem::path& imageFolder) {
    std::error_code error;
    // With an error code the test does not throw; a missing path and a path that is a folder both
    // fail here.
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
