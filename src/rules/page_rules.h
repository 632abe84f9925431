#pragma once
// The page rules in force for a run: the shipped rules, each one the user's rules file names
// put in its place. Built once and then only read, so workers share it.

#include "rules/page_rule.h"
#include "rules/rule_catalogue.h"
#include "rules/rules_text.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace caskwell {

class PageRules {
public:
    const PageRule& operator[](RuleId id) const { return rules_[static_cast<std::size_t>(id)]; }
    const std::vector<PageRule>& all() const { return rules_; }

    // The version of the shipped set.
    long version() const { return version_; }
    // The user's rules file read, empty when there was none, and how many rules it replaced.
    const std::filesystem::path& userFile() const { return userFile_; }
    int overrides() const { return overrides_; }

    // The operation log's words for the rules in force.
    std::string summary() const;

private:
    friend struct RulesBuilder;
    std::vector<PageRule> rules_;
    long version_ = 0;
    std::filesystem::path userFile_;
    int overrides_ = 0;
};

// A fault of a rules file, with the file it is in.
struct RulesFileFault {
    std::string file; // empty: the shipped rules
    RuleFault fault;

    // "FILE:LINE: reason" (no line for the file as a whole).
    std::string text() const;
};

// The message about refused rules: one line per fault, and that their shipped rules stay.
std::string refusedRulesText(const std::vector<RulesFileFault>& faults);

// The rules the programs carry, built on first use; never null.
std::shared_ptr<const PageRules> shippedRules();

// The faults of the shipped rules text; none, unless a build shipped a broken file.
std::vector<RulesFileFault> shippedRulesFaults();

struct LoadedRules {
    std::shared_ptr<const PageRules> rules;
    // What was refused of the user's file; each refused rule keeps its shipped text.
    std::vector<RulesFileFault> faults;
};

// The shipped rules with those of `userFile` in their place, when that file exists.
LoadedRules loadRules(const std::filesystem::path& userFile);

// The same with the user's rules given as text, as read from `fileName`.
LoadedRules rulesWithUserText(std::string_view text, const std::string& fileName);

} // namespace caskwell
