/*
 * Edits and searches the attribute map as plain text: adding a pair appends one line and hands
 * back the new text instead of changing anything in place, and a lookup splits the text on CR LF
 * and matches line starts.
 */
#include "config/attribute_map.h"

#include "text/text_split.h"

namespace caskwell {

namespace {

constexpr std::string_view separator = "==";
constexpr std::string_view lineEnd = "\r\n";

} // namespace

AddPairOutcome addAttributePair(std::string_view mapText, std::string_view upper,
                                std::string_view lower) {
    if (upper.empty() || lower.empty())
        return {false, std::string(mapText), UserMessage{"上下属性名不能为空", "提示"}};
    std::string text(mapText);
    text.append(upper).append(separator).append(lower).append(lineEnd);
    return {true, std::move(text), std::nullopt};
}

std::optional<AttributeMapLine> attributeMapLine(std::string_view mapText, std::string_view name) {
    // The prefix includes the separator, so name "a" matches the line "a==b" but not "ab==c".
    std::string start(name);
    start.append(separator);
    const std::vector<std::string> lines = splitText(mapText, lineEnd);
    for (std::size_t index = 0; index < lines.size(); ++index)
        if (lines[index].starts_with(start))
            return AttributeMapLine{index, lines[index].substr(start.size())};
    return std::nullopt;
}

} // namespace caskwell
