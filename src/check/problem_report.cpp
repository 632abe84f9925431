/*
 * Formats the check's results as text: a tab-separated line for each problem, a JSON array with
 * members in row, code, detail order, the mend summary, and operation-log lines stamped with
 * logTime and ended by CRLF.
 */
#include "check/problem_report.h"

#include "text/log_time.h"

#include <nlohmann/json.hpp>

namespace caskwell {

std::string problemLine(const PackageProblem& problem) {
    return std::to_string(problem.row) + "\t" + std::string(problemCodeName(problem.code)) + "\t" +
           problem.detail;
}

std::string problemsJson(const std::vector<PackageProblem>& problems) {
    // Members in the order row, code, detail.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const PackageProblem& problem : problems)
        list.push_back({{"row", problem.row},
                        {"code", std::string(problemCodeName(problem.code))},
                        {"detail", problem.detail}});
    // An indent of -1 gives one compact line, ensure_ascii false keeps Chinese text unescaped, and
    // the replace handler substitutes invalid UTF-8 in a detail instead of throwing.
    return list.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string mendSummary(int mended, int flagged) {
    return "已修正 " + std::to_string(mended) + " 处，可能被拒绝 " + std::to_string(flagged) +
           " 个";
}

std::vector<std::string> checkLogLines(const PackageCheck& check) {
    std::vector<std::string> lines{logTime() + " 数据包检查：" +
                                   std::to_string(check.flaggedRows()) + " 个宝贝可能被拒绝\r\n"};
    for (const PackageProblem& problem : check.problems)
        lines.push_back(logTime() + "  " + problemLine(problem) + "\r\n");
    return lines;
}

} // namespace caskwell
