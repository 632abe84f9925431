#include "engine/biz/attribute_text.h"

#include "regex/regex_search.h"
#include "text/text_search.h"
#include "text/text_split.h"

#include <array>
#include <utility>

namespace caskwell {

namespace {

// Each pass joins one more part of every value: the "，" between two parts that carry no ":"
// becomes "#1#". Three passes join a value of four parts; a fifth part stays an item of its own.
constexpr int joiningPasses = 3;

constexpr std::array<std::pair<std::string_view, std::string_view>, 4> attributeEntities{{
    {"&amp；", "&"},
    {"&le;", "≤"},
    {",", "|"},
    {"&middot;", "·"},
}};

} // namespace

AttributeText attributeText(const PageRules& rules, std::string_view pageText) {
    // The end mark gives the last value a "，" to end on while it is joined.
    constexpr std::string_view endMark = "，#2#1#";
    std::string text = rules[RuleId::itemAttributes].value(pageText) + std::string(endMark);
    RegexSearch join;
    join.compile("(:.[^:]*?)(，)(.[^:]*?，)");
    for (int pass = 0; pass < joiningPasses; ++pass)
        text = join.replaceAll(text, "$1#1#$3");
    text = replaceAll(text, endMark, "");
    for (const auto& [entity, character] : attributeEntities)
        text = replaceAll(text, entity, character);

    AttributeText attributes;
    attributes.items = splitText(text, "，");
    attributes.text = "，" + text + "，";
    return attributes;
}

AttributeItem attributeItem(std::string_view item) {
    std::vector<std::string> parts = splitText(item, ":");
    AttributeItem split;
    if (!parts.empty())
        split.name = std::move(parts[0]);
    if (parts.size() > 1)
        split.value = std::move(parts[1]);
    return split;
}

} // namespace caskwell
