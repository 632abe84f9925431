#pragma once
// The check's findings as text: one line per problem for a terminal and the operation log, or
// a JSON array for scripts.

#include "check/package_problem.h"

#include <string>
#include <vector>

namespace caskwell {

// "ROW<TAB>CODE<TAB>DETAIL", without a line end.
std::string problemLine(const PackageProblem& problem);

// [{"row":1,"code":"...","detail":"..."},...]
std::string problemsJson(const std::vector<PackageProblem>& problems);

// The summary of a mend and the check after it: "已修正 N 处，可能被拒绝 M 个".
std::string mendSummary(int mended, int flagged);

// The operation-log lines of a check: the count line "数据包检查：N 个宝贝可能被拒绝", then one
// line per problem, each starting with the log time and ending in "\r\n".
std::vector<std::string> checkLogLines(const PackageCheck& check);

} // namespace caskwell
