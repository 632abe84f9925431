/*
 * Runs each rule of one kind over a page and keeps every rule's reading in rule order. Required
 * rules are grouped into families, so one found member satisfies its family, and the families
 * still unfound become missing. shownValue cuts a value to 80 characters for display.
 */
#include "rules/rule_inspection.h"

#include <algorithm>
#include <utility>

namespace caskwell {

namespace {

constexpr std::size_t shownCharacters = 80;

// A name without a dot is returned whole, because find then gives npos.
std::string_view kindOf(std::string_view name) {
    return name.substr(0, name.find('.'));
}

} // namespace

PageInspection inspectPage(const PageRules& rules, std::string_view kind, std::string_view page) {
    PageInspection inspection;
    // Each required rule, or family of alternatives, and whether it found something.
    std::vector<std::pair<std::string_view, bool>> required;
    for (const PageRule& rule : rules.all()) {
        if (kindOf(rule.name()) != kind)
            continue;
        PageRule::Finding finding = rule.findingIn(page);
        if (rule.required()) {
            const std::string_view alternatives = rule.entry().alternatives;
            // Rules sharing an alternatives string form one family, which is found if any member
            // is found; a rule without alternatives is its own family.
            const std::string_view family = alternatives.empty() ? rule.name() : alternatives;
            const auto known =
                std::ranges::find(required, family, &std::pair<std::string_view, bool>::first);
            if (known == required.end())
                required.emplace_back(family, finding.found);
            else
                known->second = known->second || finding.found;
        }
        inspection.readings.push_back({rule.name(), finding.found, std::move(finding.value)});
    }
    for (const auto& [family, found] : required)
        if (!found)
            inspection.missing.emplace_back(family);
    inspection.requiredFound = inspection.missing.empty();
    return inspection;
}

std::string shownValue(std::string_view text) {
    std::string shown;
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text.size() && characters < shownCharacters; ++characters) {
        const auto lead = static_cast<unsigned char>(text[at]);
        // The lead byte gives the length of its UTF-8 sequence. The length is clipped at the
        // text's end, so a sequence cut short is never read past the text.
        std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        length = std::min(length, text.size() - at);
        if (lead < 0x20 || lead == 0x7F)
            shown += ' ';
        else
            shown.append(text.substr(at, length));
        at += length;
    }
    return shown;
}

} // namespace caskwell
