// Both regular-expression facilities over hostile subjects: the engine's own kinds of patterns,
// and text of the subject itself made literal, as the engine puts page text into patterns.
#include "fuzz_input.h"
#include "regex/regex_matcher.h"
#include "regex/regex_search.h"
#include "text/regex_escape.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<std::string_view, 6> patterns{
    R"((.*?):(.*?)，)",
    R"((:.[^:]*?)(，)(.[^:]*?，))",
    R"re(data-range='{"begin":"(\d*?)","end":".*?","price":"(.*?)"}'>)re",
    R"(childrenFids&quot;:\[(|.[^\]]*?)\].[^h]*?fid&quot;:(\d*?),.[^\]]*?)",
    R"(<a(.+?)>|</a>)",
    R"(\n\s*\r)",
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace caskwell;
    const std::string_view subject = fuzz::inputText(data, size);
    // The first line of the input is also a name the engine looks for.
    const std::string_view name = subject.substr(0, std::min(subject.find('\n'), subject.size()));
    std::vector<std::string> all(patterns.begin(), patterns.end());
    all.push_back(std::string(patterns[3]) + regexEscape(name));
    all.push_back(regexEscape(name) + R"(&quot;,&quot;vid&quot;:(\d*?)})");
    for (const std::string& pattern : all) {
        RegexMatcher matcher;
        if (matcher.compile(pattern)) {
            const int count = matcher.execute(subject);
            (void)matcher.submatch(count, 1);
            (void)matcher.replace(subject, "$1#1#$3");
        }
        RegexSearch search;
        if (search.compile(pattern, false)) {
            for (const RegexMatchRecord& match : search.searchAll(subject))
                (void)RegexSearch::groupText(match, subject, 2);
            (void)search.replaceAll(subject, "$12");
        }
    }
    return 0;
}
