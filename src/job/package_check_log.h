#pragma once
// The pre-flight check of the package a run has just written, reported in the operation log.

#include "package/link_handling.h"

#include <string>

namespace caskwell {

// Checks the package at `packagePath` (with its image folder) and logs the count line and one
// line per problem. Returns how many items the listing program may reject.
int logPackageCheck(const std::string& packagePath, const LogSink& log);

} // namespace caskwell
