#pragma once
// The listing rules of a Business Assistant row, where its columns carry them.

#include "check/package_problem.h"
#include "check/row_columns.h"

#include <filesystem>
#include <vector>

namespace caskwell {

// The problems of item row `row`; pictures are looked up in `imageFolder` as ".ali" files.
std::vector<PackageProblem> bizRowProblems(int row, const RowColumns& columns,
                                           const DelimitedRecord& fields,
                                           const std::filesystem::path& imageFolder);

} // namespace caskwell
