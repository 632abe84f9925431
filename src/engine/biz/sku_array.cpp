#include "engine/biz/sku_array.h"

#include "engine/biz/attribute_ids.h"
#include "engine/biz/attribute_text.h"
#include "regex/regex_matcher.h"
#include "regex/regex_subject.h"
#include "text/regex_escape.h"
#include "text/text_search.h"
#include "text/text_split.h"

#include <vector>

namespace caskwell {

namespace {

constexpr std::string_view levelSeparator = "&gt;";

// The SKU map's body turned into an array of objects that begin with their key:
// {"specAttributes":{"<key>"},"amountOnSale":...}.
std::string skuObjects(std::string_view mapBody) {
    std::string s = "}," + replaceAll(std::string(mapBody) + "}", "canBookCount", "amountOnSale");
    s = replaceAll(s, "},\"", "#1#");
    s = replaceAll(s, "\":{\"", "#2#");
    s = replaceAll(s, "#1#", "},{\"specAttributes\":{\"");
    s = replaceAll(s, "#2#", "\"},\"");
    s.replace(s.find("},"), 2, "[");
    return s + "]";
}

// The matches of the attributes in the attribute object whose value list holds `saleValue` as
// one of its parts, wherever it stands (parts are separated by "," or, where the page wrote an
// ASCII comma, by "|"): group 1 the attribute id.
int findAttribute(RegexMatcher& matcher, std::string_view featureList, std::string_view saleValue) {
    matcher.compile(R"re(""(\d*?)"":""(?:[^"]*?[,|])?)re" + regexEscape(saleValue) +
                    R"re((?:[,|][^"]*?)?"")re");
    return matcher.execute(featureList);
}

} // namespace

std::string skuArray(const PageRules& rules, std::string_view pageText,
                     std::string_view productFeatureList) {
    const std::string mapBody = rules[RuleId::itemSkuMap].value(pageText);
    if (mapBody.empty())
        return {};
    std::string s = skuObjects(mapBody);

    // The keys are listed before any is replaced: a key whose first value went with an earlier
    // key still has its second value to replace.
    RegexMatcher keyList;
    keyList.compile(R"re(butes":{"(.*?)"})re");
    const int keyCount = keyList.execute(s);
    RegexMatcher attribute;
    for (int k = 1; k <= keyCount; ++k) {
        const std::string key = keyList.submatch(k, 1);
        if (!contains(key, levelSeparator)) {
            findAttribute(attribute, productFeatureList, key);
            s = replaceAll(s, "\"" + key + "\"",
                           "\"" + attribute.submatch(1, 1) + "\":\"" + key + "\"");
            continue;
        }
        const std::vector<std::string> values = splitText(key, levelSeparator);
        const std::string first = values.empty() ? std::string() : values[0];
        const std::string second = values.size() > 1 ? values[1] : std::string();
        findAttribute(attribute, productFeatureList, first);
        s = replaceAll(s, "\"" + first + "&gt",
                       "\"" + attribute.submatch(1, 1) + "\":\"" + first + "\",");
        // A second value may also be a part of an earlier attribute's value; when two
        // attributes hold it, the second is taken as the sale attribute's.
        const int matches = findAttribute(attribute, productFeatureList, second);
        const std::string secondId = attribute.submatch(matches >= 2 ? 2 : 1, 1);
        s = replaceAll(s, ";" + second + "\"", "\"" + secondId + "\":\"" + second + "\"");
    }
    return replaceAll(s, "\"", "\"\"");
}

std::string skuPictures(const PageRules& rules, const RegexSubject& page,
                        std::string_view spuText) {
    const PageRule& pictureRule = rules[RuleId::itemSkuPicture];
    RegexMatcher picture;
    const int count = pictureRule.execute(picture, page);
    if (count == 0)
        return {};
    const int name = pictureRule.group("name");
    const int address = pictureRule.group("address");
    std::string list;
    for (int i = 1; i <= count; ++i)
        list = "{\"\"" + picture.submatch(i, name) + "\"\":\"\"" + picture.submatch(i, address) +
               "\"\"}," + list;

    const PageRule& property = rules[RuleId::itemSkuPictureProperty];
    RegexMatcher lookup;
    property.execute(lookup, page);
    const std::string saleAttribute = lookup.submatch(1, property.group("value"));
    const PageRule& definition = rules[RuleId::bizAttributeDefinition];
    definition.execute(lookup, RegexSubject(spuText), {{"name", regexEscape(saleAttribute)}});
    return "{\"\"" + lookup.submatch(1, definition.group("id")) + "\"\":[" + list + "]}";
}

} // namespace caskwell
