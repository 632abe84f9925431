#include "check/problem_report.h"

#include "check/json_value.h"
#include "text/log_time.h"

namespace caskwell {

std::string problemLine(const PackageProblem& problem) {
    return std::to_string(problem.row) + "\t" + std::string(problemCodeName(problem.code)) + "\t" +
           problem.detail;
}

std::string problemsJson(const std::vector<PackageProblem>& problems) {
    std::string out = "[";
    for (std::size_t i = 0; i < problems.size(); ++i)
        out += std::string(i ? "," : "") + "{\"row\":" + std::to_string(problems[i].row) +
               ",\"code\":" + jsonQuoted(problemCodeName(problems[i].code)) +
               ",\"detail\":" + jsonQuoted(problems[i].detail) + "}";
    return out + "]";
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
