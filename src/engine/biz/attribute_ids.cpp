#include "engine/biz/attribute_ids.h"

#include "regex/pattern_limits.h"
#include "regex/regex_matcher.h"
#include "text/regex_escape.h"
#include "text/text_search.h"
#include "text/text_split.h"

#include <utility>
#include <vector>

namespace caskwell {

namespace {

// Whether a pattern holding `name` could be compiled at all; a longer name (megabytes of a
// broken page) can name no attribute, and escaping and copying it would cost for nothing.
bool searchableName(std::string_view name) {
    return name.size() < longestPattern;
}

// An attribute named exactly `name` in the offer-publishing answer or a standard-product answer
// (quotes written as entities or plain): group 1 the first id of its object.
std::string namedIdPattern(std::string_view name) {
    return R"(:(\d*?),[^\[\]{}]*?name(?:&quot;|"):(?:&quot;|"))" + regexEscape(name) +
           R"((?:&quot;|"))";
}

// The first attribute of a standard-product answer: group 1 its id, group 2 its name, group 3
// its child list.
constexpr std::string_view levelPattern =
    R"re(:(\d*?),.*?name":"(.*?)",.*?childrenFids":\[([^\]]*)\])re";

std::string keyedItem(std::string_view id, std::string_view value) {
    return "，\"\"" + std::string(id) + "\"\":\"\"" + std::string(value) + "\"\"，";
}

std::string between(std::string_view item) {
    return "，" + std::string(item) + "，";
}

class IdLookup {
public:
    IdLookup(std::string text, std::string& spuText, const LevelRequest& requestLevels)
        : text_(std::move(text)), spuText_(spuText), requestLevels_(requestLevels) {}

    // Keys the items the offer-publishing answer defines; the others are left for the second
    // pass, the latest in front.
    void firstPass(const std::vector<std::string>& items) {
        RegexMatcher definition;
        for (const std::string& item : items) {
            const AttributeItem parts = attributeItem(item);
            std::string id;
            if (searchableName(parts.name)) {
                definition.compile(definitionPattern(parts.name));
                definition.execute(spuText_);
                id = definition.submatch(1, 2);
            }
            if (id.empty()) {
                unmatched_ = item + "，" + unmatched_;
                continue;
            }
            text_ = replaceAll(text_, between(item), keyedItem(id, parts.value));
            if (!definition.submatch(1, 1).empty())
                askCascade(id, parts.value);
        }
    }

    // Keys the remaining items by an id anywhere in the answers, or drops them.
    void secondPass() {
        RegexMatcher anyId;
        for (const std::string& item : splitText(unmatched_, "，")) {
            const AttributeItem parts = attributeItem(item);
            std::string id;
            if (searchableName(parts.name)) {
                anyId.compile(namedIdPattern(parts.name));
                anyId.execute(spuText_);
                id = anyId.submatch(1, 1);
            }
            text_ =
                replaceAll(text_, between(item), id.empty() ? "，" : keyedItem(id, parts.value));
        }
    }

    std::string result() const { return replaceAll(text_, "#1#", "，"); }

private:
    // The standard-product level below the attribute's value, and the one below that when the
    // first sub-attribute opens a cascade of its own.
    void askCascade(const std::string& id, const std::string& value) {
        RegexMatcher valueId;
        valueId.compile("&quot;" + regexEscape(value) + "&quot;,&quot;vid&quot;:(\\d*?)}");
        valueId.execute(spuText_);
        const std::string path = id + "%3A" + valueId.submatch(1, 1);
        const std::string level = requestLevels_(path);
        spuText_ += level;

        RegexMatcher child;
        child.compile(levelPattern);
        child.execute(level);
        if (child.submatch(1, 3).empty())
            return;
        const std::string childValue = textBetween(text_, "，" + child.submatch(1, 2) + ":", "，");
        const std::string childValueId =
            textBetween(level, "\"" + childValue + "\",\"vid\":", "},");
        spuText_ += requestLevels_(path + "%3E" + child.submatch(1, 1) + "%3A" + childValueId);
    }

    std::string text_;
    std::string& spuText_;
    const LevelRequest& requestLevels_;
    std::string unmatched_;
};

} // namespace

std::string definitionPattern(std::string_view name) {
    // "[^h]" keeps a search from running on into the next definition's "childrenFids"; the name
    // is looked for among the definition's own members, before its value list.
    return R"(childrenFids&quot;:\[([^\]]*)\].[^h]*?fid&quot;:(\d*?),[^\[\]]*?&quot;name&quot;:&quot;)" +
           regexEscape(name) + "&quot;";
}

std::string attributeIdText(const AttributeText& attributes, std::string& spuText,
                            const LevelRequest& requestLevels) {
    IdLookup lookup(attributes.text, spuText, requestLevels);
    lookup.firstPass(attributes.items);
    lookup.secondPass();
    return lookup.result();
}

} // namespace caskwell
