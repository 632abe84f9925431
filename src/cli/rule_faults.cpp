/*
 * Prints each refused rule on standard error and reports whether there was any; an empty list
 * prints nothing and returns false.
 */
#include "cli/rule_faults.h"

#include <iostream>

namespace caskwell {

bool reportRuleFaults(const std::vector<RulesFileFault>& faults) {
    for (const RulesFileFault& fault : faults)
        std::cerr << "页面规则不能使用：" << fault.text() << "\n";
    std::cerr << std::flush;
    return !faults.empty();
}

} // namespace caskwell
