#pragma once
// The generation wizard's choices as command-line flags.

#include "config/run_options.h"

#include <string>

namespace CLI {
class App;
}

namespace caskwell {

struct RunOptionFlags {
    std::string price; // "add|sub|mul|div:OPERAND"
    bool roundYuan = false;
    bool brandOther = false;
    bool cleanTitle = false;
    bool swapImages = false;
    bool sourceLink = false;
    // The remembered choice of "修正可能被拒绝的数据" counts when neither is given.
    bool mend = false;
    bool noMend = false;
};

void addRunOptionFlags(CLI::App& command, RunOptionFlags& flags);

// Confirms the flags as the wizard confirms its controls; false with the refusal text when they
// cannot be taken.
bool applyRunOptionFlags(const RunOptionFlags& flags, RunOptions& options, std::string& refusal);

} // namespace caskwell
