#include "engine/item/attribute_list.h"

#include "regex/regex_matcher.h"
#include "text/text_search.h"
#include "text/text_split.h"

namespace caskwell {

std::string attributeListText(std::string_view pageText) {
    // Attributes end at a full-width comma; "包，需" inside a value (as in 1包，需冷藏) must not
    // end it, and an ASCII ";" would end an entry of the result.
    std::string raw = textBetween(pageText, "详细页面。", "。我们还为") + "，";
    raw = replaceAll(raw, "包，需", "包。需");
    raw = replaceAll(raw, ";", "；");

    RegexMatcher matcher;
    matcher.compile("(.*?):(.*?)，");
    std::string attrText;
    const int count = matcher.execute(raw);
    for (int i = 1; i <= count; ++i) {
        const std::string name = matcher.submatch(i, 1);
        for (const std::string& piece : splitText(matcher.submatch(i, 2), ","))
            attrText += name + ":" + piece + ";";
    }
    attrText = replaceAll(attrText, "&amp；", "&");
    return replaceAll(attrText, "包。需", "包，需");
}

Outcome readAttributeList(JobServices&, const RunContext&, ItemWork& work) {
    work.attrText = attributeListText(work.pageText);
    return {};
}

} // namespace caskwell
