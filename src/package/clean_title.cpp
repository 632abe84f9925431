#include "package/clean_title.h"

#include "regex/regex_matcher.h"
#include "text/gbk_codec.h"
#include "text/text_search.h"
#include "text/text_split.h"

namespace caskwell {

namespace {

constexpr std::string_view brandValuePattern = "\"name_alias\":\"([^{]*?)\",\"pid\":20000,";
constexpr std::string_view escapedSlash = "\\/";

// One- and two-byte words (a single Chinese character) would strip far too much of a title.
bool isLongEnough(std::string_view word) {
    return gbkLength(word) > 2;
}

void addBrandValue(const std::string& value, std::vector<std::string>& words) {
    if (!contains(value, escapedSlash)) {
        words.push_back(value);
        return;
    }
    words.push_back(replaceAll(value, escapedSlash, "/"));
    const std::vector<std::string> halves = splitText(value, escapedSlash);
    for (std::size_t i = 0; i < halves.size() && i < 2; ++i)
        if (isLongEnough(halves[i]))
            words.push_back(halves[i]);
}

// The brand words of a catalogue (see cleanTitle). A catalogue of hundreds of KB lists thousands
// of brands, and a worker's items mostly share one category: the words of the catalogue seen
// last on the thread are kept, with the catalogue itself to tell it again exactly.
const std::vector<std::string>& catalogueBrandWords(std::string_view catalogueText) {
    struct Kept {
        std::string catalogue;
        std::vector<std::string> words;
        bool made = false;
    };
    thread_local Kept kept;
    if (kept.made && kept.catalogue == catalogueText)
        return kept.words;
    kept.made = false;
    kept.words.clear();
    RegexMatcher matcher;
    matcher.compile(brandValuePattern);
    const int count = matcher.execute(catalogueText);
    for (int match = 1; match <= count; ++match) {
        const std::string value = matcher.submatch(match, 1);
        if (isLongEnough(value))
            addBrandValue(value, kept.words);
    }
    kept.catalogue = catalogueText;
    kept.made = true;
    return kept.words;
}

} // namespace

std::string cleanTitle(std::string_view title, std::string_view catalogueText,
                       const std::vector<std::string>& brandWords) {
    std::string cleaned(title);
    // A catalogue lists thousands of brands; few of them are in the title.
    const auto removeWords = [&cleaned](const std::vector<std::string>& words) {
        for (const std::string& word : words)
            if (findText(cleaned, word, 0, true) != std::string_view::npos)
                cleaned = replaceAllIgnoreCase(cleaned, word, "");
    };
    removeWords(brandWords);
    removeWords(catalogueBrandWords(catalogueText));
    return cleaned;
}

} // namespace caskwell
