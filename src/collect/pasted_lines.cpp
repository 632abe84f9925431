#include "collect/pasted_lines.h"

#include "collect/collect_texts.h"
#include "regex/regex_matcher.h"
#include "text/text_split.h"

#include <algorithm>

namespace caskwell {

std::string normaliseLines(std::string_view text) {
    if (text.starts_with("\r\n"))
        text.remove_prefix(2);
    if (text.ends_with("\r\n"))
        text.remove_suffix(2);
    RegexMatcher blankLines;
    blankLines.compile("\\n\\s*\\r");
    blankLines.execute(text);
    return blankLines.replace(text, "");
}

int lineCount(std::string_view text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
}

std::string lineCountLabel(std::string_view text) {
    return "当前共：[" + std::to_string(lineCount(text)) + "]行";
}

std::vector<std::string> pastedAddresses(std::string_view pastedLines) {
    const std::vector<std::string> pieces = splitText(pastedLines, "\r\n");
    std::vector<std::string> addresses(static_cast<std::size_t>(lineCount(pastedLines)));
    for (std::size_t i = 0; i < addresses.size() && i < pieces.size(); ++i)
        addresses[i] = trimText(pieces[i]);
    return addresses;
}

PasteConfirmation confirmPastedLines(std::string_view boxText, std::string_view addressBox) {
    PasteConfirmation result{normaliseLines(trimText(boxText)), std::string(addressBox)};
    if (!result.pastedLines.empty())
        result.addressBox = collecttext::pastedPlaceholder;
    return result;
}

} // namespace caskwell
