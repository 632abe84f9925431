/*
 * Runs the package check on a written package and writes the outcome to the log, one log call per
 * line that checkLogLines gives.
 */
#include "job/package_check_log.h"

#include "check/package_check.h"
#include "check/problem_report.h"
#include "job/default_package_path.h"
#include "text/log_time.h"

namespace caskwell {

int logPackageCheck(const std::string& packagePath, const LogSink& log) {
    const PackageCheckResult result = checkPackageFile(packagePath, imageFolderFor(packagePath));
    if (!result.readable) {
        log(logTime() + " 数据包检查失败：" + result.error + "\r\n");
        // An unreadable package counts as no flagged rows.
        return 0;
    }
    for (const std::string& line : checkLogLines(result.check))
        log(line);
    return result.check.flaggedRows();
}

} // namespace caskwell
