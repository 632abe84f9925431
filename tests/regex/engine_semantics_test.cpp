// The points where regular-expression engines differ and the extraction patterns care: white
// space beyond ASCII, letter case beyond ASCII, what "." and the line anchors make of line
// breaks, empty matches, a search that would never end, and the shortcuts that skip text
// without the pattern's literal.
#include "regex/regex_matcher.h"
#include "regex/regex_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace caskwell {
namespace {

// The bool passed to compile means opposite things in the two classes. For RegexMatcher true folds
// case, so Facility::matcher matches ÄÖ in äö. For RegexSearch true keeps case, and
// searchIgnoringCase, passing false, is the one that matches every sigma.
enum class Facility { matcher, matcherCaseSensitive, search, searchIgnoringCase };

std::vector<std::string> matchesOf(Facility facility, const std::string& pattern,
                                   const std::string& subject) {
    std::vector<std::string> texts;
    if (facility == Facility::matcher || facility == Facility::matcherCaseSensitive) {
        RegexMatcher matcher;
        EXPECT_TRUE(matcher.compile(pattern, facility == Facility::matcher));
        // execute returns the number of matches, and submatch(i, 0) is the whole of match i,
        // numbered from 1.
        const int count = matcher.execute(subject);
        for (int i = 1; i <= count; ++i)
            texts.push_back(matcher.submatch(i, 0));
        return texts;
    }
    RegexSearch search;
    EXPECT_TRUE(search.compile(pattern, facility == Facility::search));
    // groupText with group 0 cuts each whole match out of the subject.
    for (const RegexMatchRecord& match : search.searchAll(subject))
        texts.push_back(RegexSearch::groupText(match, subject, 0));
    return texts;
}

TEST(RegexEngineSemanticsTest, MatchesAsTheExtractionPatternsExpect) {
    // With (a+)+[bc], 20000 letters a cause backtracking far past any limit. Both facilities must
    // give up and return no matches rather than hang.
    const std::string runaway = std::string(20000, 'a');
    // One long line of 2000 image entries, none followed by ","name":", so the only match starts
    // on the next line, after many earlier hits of the literal img.
    const std::string imgLine = "var images = [" + [] {
        std::string line;
        for (int i = 0; i < 2000; ++i)
            line += "{\"url\":\"img/ibank/" + std::to_string(i) + ".jpg\"},";
        return line;
    }() + "];";
    struct Case {
        const char* name;
        Facility facility;
        std::string pattern;
        std::string subject;
        std::vector<std::string> expected;
    };
    // Empty matches are counted per character. "baa c" gives one at b, then "aa", then one at the
    // space, one at c and one at the end: five. "中文" gives three, not the seven its six UTF-8
    // bytes would give. The matcher's dot refuses only a line feed, while the search's dot takes
    // it. In "runaway after a match" the earlier "ab" is also lost when the search gives up.
    const std::vector<Case> cases = {
        {"white space takes the ideographic space", Facility::matcher, "a\\sb", "a　b", {"a　b"}},
        {"white space takes a no-break space",
         Facility::matcher,
         "a\\sb",
         "a\u00A0b",
         {"a\u00A0b"}},
        {"non-white space refuses the ideographic space", Facility::matcher, "a\\Sb", "a　b", {}},
        {"case of accented letters", Facility::matcher, "ÄÖ", "xäöx", {"äö"}},
        {"case of Greek letters", Facility::searchIgnoringCase, "σ", "ΣΣς", {"Σ", "Σ", "ς"}},
        {"case of full-width letters", Facility::matcher, "ＡＢ", "ａｂ", {"ａｂ"}},
        {"kelvin sign is a k", Facility::matcher, "5kg", "5\u212Ag", {"5\u212Ag"}},
        {"long s is an s", Facility::matcher, "(\\d)sku", "1\u017FKU", {"1\u017FKU"}},
        {"accents kept when case counts", Facility::matcherCaseSensitive, "Ä", "ä", {}},
        {"Chinese has no case", Facility::matcher, "红色", "红色", {"红色"}},
        {"dot takes a carriage return", Facility::matcher, "a.b", "a\rb", {"a\rb"}},
        {"dot takes a line separator", Facility::matcher, "a.b", "a\u2028b", {"a\u2028b"}},
        {"dot refuses a line feed", Facility::matcher, "a.b", "a\nb", {}},
        {"dot takes a line feed in the search", Facility::search, "a.b", "a\nb", {"a\nb"}},
        {"dollar before a carriage return", Facility::matcher, "a$", "a\r\nb", {"a"}},
        {"caret after a lone carriage return", Facility::matcher, "^b", "a\rb", {"b"}},
        {"dollar without multiline is the very end", Facility::search, "a$", "a\n", {}},
        {"empty matches around a non-empty one",
         Facility::matcher,
         "a*",
         "baa c",
         {"", "aa", "", "", ""}},
        {"empty matches between Chinese characters", Facility::search, "x*", "中文", {"", "", ""}},
        {"runaway search gives nothing", Facility::matcher, "(a+)+[bc]", runaway, {}},
        {"runaway after a match gives nothing", Facility::search, "(a+)+[bc]", "ab" + runaway, {}},
        {"match on a later line than the literal's first",
         Facility::matcher,
         "(img.*?)\",\"name\":\"(.*?)\"}",
         imgLine + "\r\n{\"imageUrl\":\"img/a.jpg\",\"name\":\"红\"}\r\n",
         {"img/a.jpg\",\"name\":\"红\"}"}},
        {"literal on a line before the match start",
         Facility::matcher,
         "(img.*?)\",\"name\":\"(.*?)\"}",
         "\",\"name\":\"红\"}\nimg\",\"name",
         {}},
        {"several matches on one line and the next",
         Facility::matcher,
         "(img.*?)\",\"name\":\"(.*?)\"}",
         "img1\",\"name\":\"a\"}img2\",\"name\":\"b\"}\nimg3\",\"name\":\"c\"}",
         {"img1\",\"name\":\"a\"}", "img2\",\"name\":\"b\"}", "img3\",\"name\":\"c\"}"}},
        {"literal found without regard to case",
         Facility::matcher,
         "(\\d+)CANBOOKCOUNT",
         "5canBookCount",
         {"5canBookCount"}},
        {"literal across lines when the class takes line feeds",
         Facility::matcher,
         "\"([^{]*?)canBookCount",
         "\"a\nb canBookCount",
         {"\"a\nb canBookCount"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Matches compare in order, so both their number and their sequence count.
        EXPECT_EQ(matchesOf(c.facility, c.pattern, c.subject), c.expected);
    }
}

} // namespace
} // namespace caskwell
