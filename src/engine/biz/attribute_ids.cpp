#include "engine/biz/attribute_ids.h"

#include "regex/pattern_limits.h"
#include "regex/regex_matcher.h"
#include "regex/regex_subject.h"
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

std::string keyedItem(std::string_view id, std::string_view value) {
    return "，\"\"" + std::string(id) + "\"\":\"\"" + std::string(value) + "\"\"，";
}

std::string between(std::string_view item) {
    return "，" + std::string(item) + "，";
}

class IdLookup {
public:
    IdLookup(const PageRules& rules, std::string text, std::string& spuText,
             const LevelRequest& requestLevels)
        : rules_(rules), text_(std::move(text)), spuText_(spuText), requestLevels_(requestLevels) {}

    // Keys the items the offer-publishing answer defines; the others are left for the second
    // pass, the latest in front.
    void firstPass(const std::vector<std::string>& items) {
        const PageRule& rule = rules_[RuleId::bizAttributeDefinition];
        RegexMatcher definition;
        for (const std::string& item : items) {
            const AttributeItem parts = attributeItem(item);
            std::string id;
            if (searchableName(parts.name)) {
                rule.execute(definition, RegexSubject(spuText_),
                             {{"name", regexEscape(parts.name)}});
                id = definition.submatch(1, rule.group("id"));
            }
            if (id.empty()) {
                unmatched_ = item + "，" + unmatched_;
                continue;
            }
            text_ = replaceAll(text_, between(item), keyedItem(id, parts.value));
            if (!definition.submatch(1, rule.group("children")).empty())
                askCascade(id, parts.value);
        }
    }

    // Keys the remaining items by an id anywhere in the answers, or drops them.
    void secondPass() {
        const PageRule& rule = rules_[RuleId::bizNamedId];
        RegexMatcher anyId;
        for (const std::string& item : splitText(unmatched_, "，")) {
            const AttributeItem parts = attributeItem(item);
            std::string id;
            if (searchableName(parts.name)) {
                rule.execute(anyId, RegexSubject(spuText_), {{"name", regexEscape(parts.name)}});
                id = anyId.submatch(1, rule.group("value"));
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
        const PageRule& valueRule = rules_[RuleId::bizValueId];
        RegexMatcher valueId;
        valueRule.execute(valueId, RegexSubject(spuText_), {{"value", regexEscape(value)}});
        const std::string path = id + "%3A" + valueId.submatch(1, valueRule.group("value"));
        const std::string level = requestLevels_(path);
        spuText_ += level;

        const PageRule& levelRule = rules_[RuleId::bizLevel];
        RegexMatcher child;
        levelRule.execute(child, RegexSubject(level));
        if (child.submatch(1, levelRule.group("children")).empty())
            return;
        const std::string childValue =
            textBetween(text_, "，" + child.submatch(1, levelRule.group("name")) + ":", "，");
        const std::string childValueId =
            rules_[RuleId::bizChildValueId].value(level, {{"value", childValue}});
        spuText_ += requestLevels_(path + "%3E" + child.submatch(1, levelRule.group("id")) + "%3A" +
                                   childValueId);
    }

    const PageRules& rules_;
    std::string text_;
    std::string& spuText_;
    const LevelRequest& requestLevels_;
    std::string unmatched_;
};

} // namespace

std::string attributeIdText(const PageRules& rules, const AttributeText& attributes,
                            std::string& spuText, const LevelRequest& requestLevels) {
    IdLookup lookup(rules, attributes.text, spuText, requestLevels);
    lookup.firstPass(attributes.items);
    lookup.secondPass();
    return lookup.result();
}

} // namespace caskwell
