/*
 * Checks applyLinkHandling, which on a description with doubled quotes drops link tags, points
 * link targets at the box text, or keeps them. It logs a start and an end line only when a
 * lowercase href is present. It also checks resolveHiddenLinks, which turns a hidden source link
 * written in marked form into a real anchor when its option is on. Because the marked form carries
 * no href, link handling passes over it, and resolution afterwards still finds it.
 */
#include "package/link_handling.h"

#include <gtest/gtest.h>

namespace caskwell {
namespace {

// Descriptions reach the package with every quote doubled.
const std::string linkedPicture =
    "|*|<p><a href=\"\"https://shop.example/x\"\"><img src=\"\"p.jpg\"\"></a></p>|*|";
// #1#1#1 and #2#2 take the places of the opening "<a href" text and the closing tag that
// resolveHiddenLinks writes back.
const std::string hiddenLink = "</p><#1#1#1=\"\"https://detail.example/offer/1.html\"\"><span "
                               "style=\"\"color:#ffffff;\"\">https://detail.example/offer/1.html"
                               "</span>#2#2";

struct Handled {
    std::string text;
    std::vector<std::string> log;
};

// Runs link handling and gathers each log line the callback receives.
Handled handle(const std::string& text, LinkHandling handling, const std::string& box = "") {
    Handled run;
    run.text = applyLinkHandling(text, handling, box,
                                 [&run](const std::string& line) { run.log.push_back(line); });
    return run;
}

TEST(LinkHandling, RemoveDropsLinkTagsButKeepsThePicture) {
    const Handled run =
        handle("|*|<A HREF=\"\"u\"\">商品</A><area href=\"\"m\"\"><abbr>x</abbr>" + linkedPicture,
               LinkHandling::Remove);
    // Every tag opening with "<a" goes, whatever its case, and so does </A>. The text between tags
    // stays, and so does </abbr>. The picture loses its surrounding anchor but keeps its img tag.
    EXPECT_EQ(run.text, "|*|商品x</abbr>|*|<p><img src=\"\"p.jpg\"\"></p>|*|");
}

TEST(LinkHandling, ReplacePointsEveryQuotedTargetAtTheBoxText) {
    struct Case {
        std::string box;
        std::string expected;
    };
    // A box without $1 replaces each target whole. With $1 the old target is put in its place, so
    // u1 becomes u1?from=copy. href="x", with a plain quote, is left alone, because only doubled
    // quotes mark a target.
    const std::vector<Case> cases{
        {"https://myshop.example", "<a href=\"\"https://myshop.example\"\">a</a> "
                                   "<a href=\"\"https://myshop.example\"\">b</a> href=\"x\""},
        {"$1?from=copy", "<a href=\"\"u1?from=copy\"\">a</a> <a href=\"\"u2?from=copy\"\">b</a> "
                         "href=\"x\""},
    };
    for (const auto& c : cases) {
        const Handled run = handle("<a HREF=\"\"u1\"\">a</a> <a href=\"\"u2\"\">b</a> href=\"x\"",
                                   LinkHandling::Replace, c.box);
        EXPECT_EQ(run.text, c.expected) << c.box;
    }
}

TEST(LinkHandling, LogsStartAndEndOnlyWhenThereIsWorkToDo) {
    struct Case {
        std::string text;
        LinkHandling handling;
        bool logged;
    };
    const std::vector<Case> cases{
        {linkedPicture, LinkHandling::Keep, false},
        {"|*|<p>no links</p>|*|", LinkHandling::Remove, false},
        {"|*|<p>no links</p>|*|", LinkHandling::Replace, false},
        {"|*|<a HREF=\"\"u\"\">x</a>|*|", LinkHandling::Remove, false}, // "href" is case-sensitive
        {linkedPicture, LinkHandling::Remove, true},
        {linkedPicture, LinkHandling::Replace, true},
    };
    for (const auto& c : cases) {
        const Handled run = handle(c.text, c.handling, "https://myshop.example");
        // With nothing to do, the text must come back byte for byte and no line is logged.
        if (!c.logged) {
            EXPECT_TRUE(run.log.empty()) << c.text;
            EXPECT_EQ(run.text, c.text);
            continue;
        }
        ASSERT_EQ(run.log.size(), 2u) << c.text;
        // The first line begins with a timestamp, which contains 年.
        EXPECT_NE(run.log[0].find("年"), std::string::npos) << "starts with the log time";
        EXPECT_TRUE(run.log[0].ends_with("  根据设置，正在进行描述超链接处理……\r\n"));
        EXPECT_TRUE(run.log[1].ends_with("  描述超链接处理完毕\r\n"));
    }
}

TEST(LinkHandling, TextTooComplexForThePatternIsKeptNotLost) {
    // A link tag megabytes long makes the search reach its limit and give up; the package must
    // not be emptied.
    const std::string text =
        "|*|<a href=\"\"u\"\">x</a><a" + std::string(4 * 1024 * 1024, 'x') + ">";
    // Handling gave up on the long tag, yet it still returns the input whole and logs both start
    // and end.
    const Handled run = handle(text, LinkHandling::Remove);
    EXPECT_EQ(run.text, text);
    EXPECT_EQ(run.log.size(), 2u);
}

TEST(LinkHandling, HiddenSourceLinkSurvivesEveryChoice) {
    const std::string resolvedLink =
        "</p><a href=\"\"https://detail.example/offer/1.html\"\"><span style=\"\"color:#ffffff;"
        "\"\">https://detail.example/offer/1.html</span></a>";
    // Whatever the handling, the marked link comes through untouched and resolves afterwards into
    // a real anchor.
    for (LinkHandling handling :
         {LinkHandling::Keep, LinkHandling::Remove, LinkHandling::Replace}) {
        const Handled run = handle("|*|<p>" + linkedPicture + hiddenLink + "|*|", handling,
                                   "https://myshop.example");
        const std::string resolved = resolveHiddenLinks(run.text, true);
        EXPECT_NE(resolved.find(resolvedLink), std::string::npos) << static_cast<int>(handling);
    }
}

TEST(ResolveHiddenLinks, OnlyWhenTheOptionIsOn) {
    EXPECT_EQ(resolveHiddenLinks(hiddenLink, false), hiddenLink);
    // Two copies in a row both resolve, so no marker is left behind.
    const std::string resolved = resolveHiddenLinks(hiddenLink + hiddenLink, true);
    EXPECT_EQ(resolved.find("#1#1#1"), std::string::npos);
    EXPECT_EQ(resolved.find("#2#2"), std::string::npos);
}

} // namespace
} // namespace caskwell
