/*
 * Merges and extracts cookie texts as plain strings, apart from the store. Pairs are compared by
 * their trimmed text before the first "=", and for a name present on both sides the received pair
 * wins over the existing one.
 */
#include "web/cookie_merge.h"

#include "text/text_search.h"
#include "text/text_split.h"

#include <algorithm>
#include <vector>

namespace caskwell {

namespace {

std::string pairName(std::string_view pair) {
    return trimText(pair.substr(0, pair.find('=')));
}

std::string joinPairs(const std::vector<std::string>& pairs) {
    std::string text;
    for (const std::string& pair : pairs) {
        if (!text.empty())
            text += "; ";
        text += pair;
    }
    return text;
}

} // namespace

std::string mergeCookies(std::string_view existing, std::string_view received) {
    // Spaces are removed from both texts first, so values with spaces inside lose them. "a=1; b=2"
    // becomes the pieces "a=1" and "b=2".
    std::vector<std::string> merged = splitText(removeSpaces(received), ";");
    for (std::string& pair : splitText(removeSpaces(existing), ";")) {
        const std::string name = pairName(pair);
        if (std::ranges::none_of(merged,
                                 [&](const std::string& kept) { return pairName(kept) == name; }))
            merged.push_back(std::move(pair));
    }
    // Deleted markers are dropped only after the merge. A received "a=deleted" therefore still
    // hides an existing "a=1", and both disappear.
    std::erase_if(merged, [](const std::string& pair) { return pair.ends_with("=deleted"); });
    std::vector<std::string> unique;
    for (std::string& pair : merged)
        if (std::ranges::find(unique, pair) == unique.end())
            unique.push_back(std::move(pair));
    return joinPairs(unique);
}

std::string receivedCookieText(std::string_view headerBlock) {
    // Rewrites every letter case of the header name to "Set-Cookie", so the case-sensitive
    // searches below also find "set-cookie:".
    const std::string block = replaceAllIgnoreCase(headerBlock, "Set-Cookie", "Set-Cookie");
    std::string text;
    for (const std::string& line : splitText(block, "\r\n")) {
        if (!contains(line, "Set-Cookie"))
            continue;
        // When the line has attributes, the pair is the text between "Set-Cookie:" and the first
        // ";". Otherwise it is the whole line with the header name removed.
        const std::string pair = contains(line, ";") ? textBetween(line, "Set-Cookie:", ";")
                                                     : replaceAll(line, "Set-Cookie:", "");
        text += trimText(pair);
        text += "; ";
    }
    if (!text.empty())
        text.resize(text.size() - 2);
    return text;
}

} // namespace caskwell
