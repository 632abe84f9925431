#pragma once
// Reading a rules file: "[rules]" with "version = N", then one section per kind of page with
// one rule a key ("key = text"); lines starting with ";" or "#" are comments. The file is
// UTF-8. What is wrong with a line is given with its number, and the line is left out.

#include <string>
#include <string_view>
#include <vector>

namespace caskwell {

// A rule as a file writes it: its name (section "." key), its text and its line.
struct RuleLine {
    std::string name;
    std::string text;
    int line = 0;
};

// Something wrong with a rules file, at a line of it (0: the file as a whole).
struct RuleFault {
    int line = 0;
    std::string reason;
};

struct RulesText {
    long version = 0; // 0: the file states none
    std::vector<RuleLine> rules;
    std::vector<RuleFault> faults;
};

RulesText readRulesText(std::string_view text);

} // namespace caskwell
