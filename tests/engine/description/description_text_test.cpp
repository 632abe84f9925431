/*
 * Tests the text steps of the description: finding the document address on the page, reading the
 * description from the current and the older document form, converting it to the package form and
 * handling the hidden source link. Each reader is run with the shipped rules, and a document in
 * the other form gives an empty result, which lets the description phase try one form after the
 * other.
 */
#include "engine/description/description_text.h"

#include "package/link_handling.h"
#include "rules/page_rules.h"
#include "text/gbk_codec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace caskwell {
namespace {

TEST(DescriptionText, AddressIsTheDataTfsUrlValue) {
    struct Case {
        std::string page;
        std::string address;
    };
    // The address is the full quoted value of data-tfs-url; an empty, missing or unclosed value
    // gives an empty address.
    const std::vector<Case> cases{
        {R"(<div id="desc" data-tfs-url="https://desc.example/1.html?v=2" x="y">)",
         "https://desc.example/1.html?v=2"},
        {R"(<div data-tfs-url="">)", ""},
        {R"(<div data-url="https://desc.example/1.html">)", ""},
        {R"(<div data-tfs-url="https://desc.example/never-closed)", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(descriptionAddress(*shippedRules(), c.page), c.address) << c.page;
}

TEST(DescriptionText, CurrentFormLosesItsBackslashes) {
    struct Case {
        std::string document;
        std::string description;
    };
    // The current form has its backslash escapes removed, so \" and \/ become plain characters. A
    // missing content key or the older form gives an empty description.
    const std::vector<Case> cases{
        {R"(var offer_details={"content":"<p class=\"c\"><img src=\"https:\/\/img.example\/a.jpg\"><\/p>"};)",
         R"(<p class="c"><img src="https://img.example/a.jpg"></p>)"},
        {R"(var offer_details={"content":""};)", ""},
        {R"(var offer_details={"other":"<p>x</p>"};)", ""},
        {R"(var desc='<p>x</p>';)", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(offerDetailsDescription(*shippedRules(), c.document), c.description)
            << c.document;
}

TEST(DescriptionText, OlderFormGetsHttpAddresses) {
    struct Case {
        std::string document;
        std::string description;
    };
    // Only addresses in quoted src or href values starting with "//" gain http:. Addresses that
    // already have https, and "//" in other text, are left as they are.
    const std::vector<Case> cases{
        {R"(var desc='<img src="//img.example/a.jpg"><a href="//shop.example/">s</a>';)",
         R"(<img src="http://img.example/a.jpg"><a href="http://shop.example/">s</a>)"},
        {R"(var desc='<img src="https://img.example/a.jpg"> x = "//kept"';)",
         R"(<img src="https://img.example/a.jpg"> x = "//kept")"},
        {R"(var offer_details={"content":"<p>x<\/p>"};)", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(legacyDescription(*shippedRules(), c.document), c.description) << c.document;
}

TEST(DescriptionText, PackageFormDoublesQuotesAndDropsWebpRequests) {
    EXPECT_EQ(packageDescription(R"(<img src="http://img.example/a.jpg_.webp" alt="">)"),
              R"(<img src=""http://img.example/a.jpg"" alt="""">)");
    // Each _.webp suffix is removed wherever it appears, not only inside attributes.
    EXPECT_EQ(packageDescription("a.jpg_.webp b.png_.webp"), "a.jpg b.png");
}

TEST(DescriptionText, EmptySourcesOfDroppedPicturesGo) {
    // Removing the empty src leaves its leading space, which is why a double space appears before
    // width.
    EXPECT_EQ(withoutEmptySources(R"(<img src="""" width=""1""><img src=""x"">)"),
              R"(<img  width=""1""><img src=""x"">)");
}

TEST(DescriptionText, HiddenSourceLinkBecomesAWhiteLinkAtTheEndOfTheRun) {
    const std::string link = hiddenSourceLink("https://detail.example/offer/42.html");
    // The #1 and #2 markers stand for the link's tag, so link handling does not recognise it as a
    // link.
    EXPECT_EQ(link, "</p><#1#1#1=\"\"https://detail.example/offer/42.html\"\"><span "
                    "style=\"\"color:#ffffff;\"\">https://detail.example/offer/42.html</span>#2#2");
    // Removing the description links leaves the hidden link whole.
    const std::string handled =
        applyLinkHandling("<a href=\"\"x\"\">t</a>" + link, LinkHandling::Remove, "", [](auto&) {});
    // With Remove, the ordinary link keeps only its text, and resolveHiddenLinks then turns the
    // markers into a real anchor.
    EXPECT_EQ(resolveHiddenLinks(handled, true),
              "t</p><a href=\"\"https://detail.example/offer/42.html\"\"><span "
              "style=\"\"color:#ffffff;\"\">https://detail.example/offer/42.html</span></a>");
}

} // namespace
} // namespace caskwell
