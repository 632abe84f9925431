/*
 * Checks the offer pages of the sample items against the items they are built from. Every sample
 * item has a page at /offer/<id>.html, and its fields sit between fixed markers. The pictures and
 * descriptions a page names are served. Each SKU map is read by the step meant for it. matches
 * collects the first four groups of every match of a RegexMatcher pattern. skuStepOf tries
 * skuPatterns in their order, so changing either list shifts the expected step of the cases.
 */
#include "item_routes_fixture.h"

#include "market/sample_descriptions.h"
#include "market/sample_items.h"
#include "regex/regex_matcher.h"
#include "text/text_search.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace caskwell::market {
namespace {

// The page is fetched and decoded from GBK before any marker is searched.
std::string pageOf(std::string_view offerId) {
    return servedText("/offer/" + std::string(offerId) + ".html");
}

std::vector<std::vector<std::string>> matches(std::string_view pattern, std::string_view text) {
    RegexMatcher matcher;
    EXPECT_TRUE(matcher.compile(pattern)) << pattern;
    std::vector<std::vector<std::string>> found;
    const int count = matcher.execute(text);
    for (int match = 1; match <= count; ++match) {
        std::vector<std::string> groups;
        // Four groups are taken from every match whatever the pattern holds, so the expected
        // vectors always have four entries.
        for (int group = 1; group <= 4; ++group)
            groups.push_back(matcher.submatch(match, group));
        found.push_back(groups);
    }
    return found;
}

// The patterns the SKU list is read with, tried in this order.
const std::vector<std::string> skuPatterns = {
    R"re("([^"]*?)&gt;([^{]*?)":{[^{]*?discountPrice":"([^{]*?)",[^{]*?canBookCount":([^{]*?),)re",
    R"re("(.[^"]*?)&gt;(.*?)":{.*?canBookCount":(.*?),.*?discountPrice":"(.*?)",)re",
    R"re("(.[^"]*?)&gt;(.*?)":{.*?canBookCount":(.*?),().*?})re",
    R"re("(.[^"]*?)":{[^{]*?canBookCount":([^{]*?),[^{]*?discountPrice":"(.*?)".*?})re",
    R"re("(.[^"]*?)":{[^{]*?discountPrice":"(.*?)",[^{]*?canBookCount":([^{]*?),.*?})re",
    R"re("(.[^"]*?)":{"canBookCount":(.*?),.*?})re",
    R"re("(.[^"]*?)":{[^{]*?canBookCount":(.*?),.*?})re",
};

// The step (1 to 7) whose pattern reads the page's SKU map; 0 when none does. The first step
// runs only on a page that mentions a discount price, the second only after the first.
int skuStepOf(std::string_view page) {
    // A page without "discountPrice" starts at step 3, and the first pattern that matches decides
    // the step. For example, a page with discounts that pattern 1 misses but pattern 2 reads gives
    // 2.
    const bool discounts = contains(page, "discountPrice");
    for (int step = 1; step <= 7; ++step) {
        if (step <= 2 && !discounts)
            continue;
        if (!matches(skuPatterns[step - 1], page).empty())
            return step;
    }
    return 0;
}

TEST(ItemPages, EverySampleItemHasAPageAndOtherOffersAnEmptyOne) {
    std::set<std::string> offerIds;
    for (const SampleItem& item : sampleItems()) {
        // Offer ids must be unique among the sample items, since pages are looked up by id.
        EXPECT_TRUE(offerIds.insert(item.offerId).second) << item.offerId;
        const Response response = serve("/offer/" + item.offerId + ".html");
        EXPECT_EQ(response.status, 200) << item.offerId;
        EXPECT_FALSE(response.body.empty()) << item.offerId;
    }
    // An unknown id, an empty id, a missing ".html" suffix and a bare folder all answer 404 with
    // an empty body.
    for (const std::string target :
         {"/offer/600000009999.html", "/offer/.html", "/offer/600000000001", "/offer/"}) {
        const Response response = serve(target);
        EXPECT_EQ(response.status, 404) << target;
        EXPECT_EQ(response.body, "") << target;
    }
}

TEST(ItemPages, PagesCarryTheFieldsOfTheirItemAtTheirMarkers) {
    for (const SampleItem& item : sampleItems()) {
        SCOPED_TRACE(item.offerId);
        const std::string page = pageOf(item.offerId);
        EXPECT_EQ(textBetween(page, "。这是", "的详细页面。"), item.title);
        EXPECT_EQ(textBetween(page, "详细页面。", "。我们还为"), item.attributes);
        EXPECT_EQ(textBetween(page, "max#引号:#引号", "\""), item.stock);
        EXPECT_EQ(textBetween(page, "catid':'", "'"), item.categoryId);
        EXPECT_EQ(textBetween(page, "refPrice':'", "'"), item.refPrice);
        EXPECT_EQ(textBetween(page, "province=", ";"), item.province);
        EXPECT_EQ(textBetween(page, "city=", "\""), item.city);
        EXPECT_EQ(textBetween(page, "offer_id:\"", "\","), item.offerId);
        // Items marked with spacedTitleTag put a space before the closing bracket of the title
        // tag.
        const std::string titleTag = item.spacedTitleTag ? "<title >" : "<title>";
        EXPECT_FALSE(textBetween(page, titleTag, "</title>").empty());
        // A page that named the security-check host would be taken for the check itself.
        EXPECT_FALSE(contains(page, "sec.1688.com"));

        if (!item.skuMap.empty()) {
            // The "}}" end marker cuts off the last entry's closing brace, so one brace is added
            // back before comparing.
            EXPECT_EQ(textBetween(page, "skuMap#引号:{", "}}") + "}", item.skuMap);
        }
        const std::string ranges = textBetween(page, "#引号priceRange#引号:[[", "]],");
        // The ranges are wrapped in their outer brackets again, and an absent range stays empty to
        // match items without one.
        EXPECT_EQ(ranges.empty() ? "" : "[[" + ranges + "]]", item.priceRange);
        const std::string dataRange =
            R"re(data-range='{"begin":"(\d*?)","end":".*?","price":"(.*?)"}'>)re";
        // Each price step must appear as exactly one data-range element.
        EXPECT_EQ(matches(dataRange, page).size(), item.priceSteps.size());
        EXPECT_EQ(textBetween(page, "&ge;", "</span>"), item.beginAmount);
        // The unit price appears at two places in the page, and both must equal the item's.
        EXPECT_EQ(textBetween(page, "&yen;</span>\r\n    <span class=\"value\">", "</span>"),
                  item.unitPrice);
        EXPECT_EQ(textBetween(page, "<td class=#引号de-value#引号>&yen;", "</td>"), item.unitPrice);
        EXPECT_EQ(textBetween(page, "unit':'", "'"), "件");
    }
}

TEST(ItemPages, PicturesAndDescriptionsThePagesNameAreServed) {
    for (const SampleItem& item : sampleItems()) {
        SCOPED_TRACE(item.offerId);
        const std::string page = pageOf(item.offerId);
        const auto mainImages = matches(R"re(original":"(.*?)"}'>)re", page);
        // Main images and sale images are counted against the item first, so the checks below
        // index the two lists safely.
        ASSERT_EQ(mainImages.size(), item.mainImages.size());
        const auto saleImages = matches(R"re({"imageUrl":"(.*?)","name":"(.*?)"})re", page);
        ASSERT_EQ(saleImages.size(), item.colourPictures.size());
        for (std::size_t i = 0; i < saleImages.size(); ++i)
            EXPECT_EQ(saleImages[i][1], item.colourPictures[i].first);
        std::vector<std::string> addresses;
        for (const auto& groups : mainImages)
            addresses.push_back(groups[0]);
        for (const auto& groups : saleImages)
            addresses.push_back(groups[0]);
        // Every picture address the page names must be served with status 200 and a body.
        for (const std::string& address : addresses) {
            const Response picture = serve(address);
            EXPECT_EQ(picture.status, 200) << address;
            EXPECT_FALSE(picture.body.empty()) << address;
        }

        const std::string description = textBetween(page, "data-tfs-url=#引号", "\"");
        // A page names a description link exactly when its item names a description, and the link
        // serves an empty body exactly when that description has no sample.
        EXPECT_EQ(description.empty(), item.description.empty());
        if (!description.empty()) {
            EXPECT_EQ(serve(description).body.empty(),
                      findSampleDescription(item.description) == nullptr);
        }
    }
}

TEST(ItemPages, SkuMapsAreReadByTheStepMeantForThem) {
    const std::vector<std::pair<std::string, int>> cases = {
        {"600000000001", 1}, {"600000000002", 2}, {"600000000003", 3}, {"600000000004", 4},
        {"600000000005", 5}, {"600000000006", 6}, {"600000000007", 7}, {"600000000008", 0},
        {"600000000009", 0}, {"600000000010", 4}, {"600000000014", 6}, {"600000000016", 1},
        {"600000000017", 2}, {"600000000018", 4}, {"600000000019", 2}, {"600000000022", 6},
    };
    for (const auto& [offerId, step] : cases)
        EXPECT_EQ(skuStepOf(pageOf(offerId)), step) << offerId;

    // Two-level keys listing the amount before the discount price, as the marketplace's
    // best-known page does.
    const std::vector<std::vector<std::string>> expected = {{"红", "S", "5", "10"},
                                                            {"红", "M", "3", "11"}};
    // Pattern 2 reads colour, size, amount and discount price, in that group order.
    EXPECT_EQ(matches(skuPatterns[1], pageOf("600000000002")), expected);
}

TEST(ItemPages, TitleLinesCoverTheEntitiesAndTheirAbsence) {
    // Item 10's title must hold every one of these HTML entities.
    const std::string entities = textBetween(pageOf("600000000010"), "。这是", "的详细页面。");
    for (const std::string entity : {"&amp;", "&apos;", "&lt;", "&gt;", "&middot;", "&rsquo;",
                                     "&mdash;", "&lsquo;", "&quot;", "&deg;"})
        EXPECT_TRUE(contains(entities, entity)) << entity;

    // Item 11 lacks the title marker but still carries its attribute line.
    const std::string untitled = pageOf("600000000011");
    EXPECT_FALSE(contains(untitled, "。这是"));
    EXPECT_FALSE(textBetween(untitled, "详细页面。", "。我们还为").empty());
}

TEST(ItemPages, MainImageCountsCoverNoneFewAndMoreThanTheFiveTaken) {
    std::set<std::size_t> counts;
    for (const SampleItem& item : sampleItems())
        counts.insert(item.mainImages.size());
    // The sample items must include these main-image counts: none, a few, exactly five and more
    // than five.
    for (const std::size_t count : {0, 2, 3, 5, 8})
        EXPECT_TRUE(counts.contains(count)) << count;
}

} // namespace
} // namespace caskwell::market
