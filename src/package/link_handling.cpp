#include "package/link_handling.h"

#include "regex/regex_search.h"
#include "text/log_time.h"
#include "text/text_search.h"

namespace caskwell {

namespace {

constexpr std::string_view linkTagPattern = "<a(.+?)>|</a>";
// The description doubles every quote of its HTML, so only its attribute values match.
constexpr std::string_view linkTargetPattern = "href=\"\"([\\s\\S]*?)\"\"";

// `text` with every match of `pattern` (letter case ignored) replaced. A text the pattern finds
// nothing in, or is too complex for, stays as it is rather than being lost.
std::string replaceEveryMatch(std::string_view text, std::string_view pattern,
                              std::string_view replacement) {
    RegexSearch search;
    search.compile(pattern, false);
    if (search.searchAll(text).empty())
        return std::string(text);
    return search.replaceAll(text, replacement);
}

} // namespace

std::string applyLinkHandling(std::string_view packageText, LinkHandling handling,
                              std::string_view replacementLink, const LogSink& log) {
    if (handling == LinkHandling::Keep || !contains(packageText, "href"))
        return std::string(packageText);
    log(logTime() + "  根据设置，正在进行描述超链接处理……\r\n");
    std::string handled =
        handling == LinkHandling::Remove
            ? replaceEveryMatch(packageText, linkTagPattern, "")
            : replaceEveryMatch(packageText, linkTargetPattern,
                                "href=\"\"" + std::string(replacementLink) + "\"\"");
    log(logTime() + "  描述超链接处理完毕\r\n");
    return handled;
}

std::string resolveHiddenLinks(std::string_view packageText, bool addSourceLink) {
    if (!addSourceLink)
        return std::string(packageText);
    return replaceAll(replaceAll(packageText, "#1#1#1", "a href"), "#2#2", "</a>");
}

} // namespace caskwell
