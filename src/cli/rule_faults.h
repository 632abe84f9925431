#pragma once
// The rules of the user's rules file that were refused, told on standard error.

#include "rules/page_rules.h"

#include <vector>

namespace caskwell {

// Writes one line per fault ("FILE:LINE: reason") on standard error; whether there was one.
bool reportRuleFaults(const std::vector<RulesFileFault>& faults);

} // namespace caskwell
