#include "engine/item/attribute_list.h"

#include "regex/regex_matcher.h"
#include "text/text_search.h"
#include "text/text_split.h"

namespace caskwell {

std::string attributeListText(const PageRules& rules, std::string_view pageText) {
    // Attributes end at a full-width comma; "包，需" inside a value (as in 1包，需冷藏) must not
    // end it, and an ASCII ";" would end an entry of the result.
    std::string raw = rules[RuleId::itemAttributes].value(pageText) + "，";
    raw = replaceAll(raw, "包，需", "包。需");
    raw = replaceAll(raw, ";", "；");

    const PageRule& pair = rules[RuleId::itemAttributePair];
    const int nameGroup = pair.group("name");
    const int valueGroup = pair.group("value");
    RegexMatcher matcher;
    std::string attrText;
    const int count = pair.execute(matcher, RegexSubject(raw));
    for (int i = 1; i <= count; ++i) {
        const std::string name = matcher.submatch(i, nameGroup);
        for (const std::string& piece : splitText(matcher.submatch(i, valueGroup), ","))
            attrText += name + ":" + piece + ";";
    }
    attrText = replaceAll(attrText, "&amp；", "&");
    return replaceAll(attrText, "包。需", "包，需");
}

Outcome readAttributeList(JobServices&, const RunContext& env, ItemWork& work) {
    work.attrText = attributeListText(*env.rules, work.pageText);
    return {};
}

} // namespace caskwell
