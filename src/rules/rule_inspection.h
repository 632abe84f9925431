#pragma once
// Every rule of one kind of page run over a saved page, to show which rule a change of the
// marketplace's pages broke.

#include "rules/page_rules.h"

#include <string>
#include <string_view>
#include <vector>

namespace caskwell {

struct RuleReading {
    std::string_view name;
    bool found = false;
    // What it found: the value; of a rule of several values the first match's groups
    // ("name=text" separated by spaces) after the count of matches; of a presence rule where it
    // starts.
    std::string value;
};

struct PageInspection {
    std::vector<RuleReading> readings; // in the order of the rules
    // Every required rule found something (of rules tried as alternatives, one of them).
    bool requiredFound = true;
    // The required rules (or families of alternatives) that found nothing.
    std::vector<std::string> missing;
};

// Runs every rule of `kind` over `page`. A rule that looks for something the program supplies
// ({name}) looks for anything in its place; a pair of markers holding one is not run.
PageInspection inspectPage(const PageRules& rules, std::string_view kind, std::string_view page);

// `text` cut to its first 80 characters, control characters shown as spaces.
std::string shownValue(std::string_view text);

} // namespace caskwell
