/*
 * Reads a page rule's value or rewrites description text with plain replacements. The two
 * description readers feed packageDescription, and withoutEmptySources expects its quote-doubled
 * output.
 */
#include "engine/description/description_text.h"

#include "text/gbk_codec.h"
#include "text/text_search.h"

namespace caskwell {

std::string descriptionAddress(const PageRules& rules, std::string_view pageText) {
    return rules[RuleId::itemDescriptionAddress].value(pageText);
}

std::string offerDetailsDescription(const PageRules& rules, std::string_view documentText) {
    const std::string content = rules[RuleId::descriptionContent].value(documentText);
    return replaceAll(content, "\\", "");
}

std::string legacyDescription(const PageRules& rules, std::string_view documentText) {
    return replaceAll(rules[RuleId::descriptionLegacy].value(documentText), "=\"//", "=\"http://");
}

// Quotes are doubled first, so an empty src="" of the source becomes the src="""" that
// withoutEmptySources later removes.
std::string packageDescription(std::string_view description) {
    return replaceAll(replaceAll(description, "\"", "\"\""), "_.webp", "");
}

std::string withoutEmptySources(std::string_view description) {
    return replaceAll(description, "src=\"\"\"\"", "");
}

std::string hiddenSourceLink(std::string_view detailAddress) {
    const std::string address(detailAddress);
    return "</p><#1#1#1=\"\"" + address + "\"\"><span style=\"\"color:#ffffff;\"\">" + address +
           "</span>#2#2";
}

} // namespace caskwell
