/*
 * Checks the item descriptions served under /desc/ for the descriptions that sample items name.
 * descriptionHtml takes the HTML out of a served document in either form, picturesOf finds and
 * fetches the pictures that HTML names, and kindOf sorts each fetched body into a PictureKind. The
 * first test compares the HTML with each sample's template, its base-address placeholders filled
 * in. The second checks that, between them, the descriptions cover every picture kind, a repeated
 * picture, a big picture and a background picture.
 */
#include "item_routes_fixture.h"

#include "bytes/image_type.h"
#include "market/sample_descriptions.h"
#include "market/sample_items.h"
#include "market/sample_pictures.h"
#include "regex/regex_matcher.h"
#include "text/text_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace caskwell::market {
namespace {

// The description as the item copy takes it out of its document: the newer form with its
// escapes removed, else the older one with its scheme-less addresses completed.
std::string descriptionHtml(std::string_view document) {
    // Only the bytes before the first NUL are decoded. With no NUL, find gives npos and substr
    // keeps the whole document.
    const std::string text = fromGbk(document.substr(0, document.find('\0')));
    const std::string details =
        textBetween(text, "var offer_details={#引号content#引号:#引号", "#引号};");
    // The newer form wins whenever its marker encloses any text, and all its backslashes are
    // removed.
    if (!details.empty())
        return replaceAll(details, "\\", "");
    return replaceAll(textBetween(text, "var desc='", "';"), "=\"//", "=\"http://");
}

enum class PictureKind { Picture, Transparent, NotFound, Empty, NoPictureType };

// The checks run in order: an empty body, then the exact transparent GIF, then "404" in the text
// before any NUL, and only then the image-type sniff. A body that passes none of them is a picture
// only when imageTypeOf gives a three-character type.
PictureKind kindOf(std::string_view bytes) {
    if (bytes.empty())
        return PictureKind::Empty;
    if (bytes == transparentGif())
        return PictureKind::Transparent;
    if (contains(bytes.substr(0, bytes.find('\0')), "404"))
        return PictureKind::NotFound;
    return imageTypeOf(bytes).size() == 3 ? PictureKind::Picture : PictureKind::NoPictureType;
}

struct DescriptionPicture {
    std::string address;
    std::string bytes;
};

// The pictures of a description in the order the item copy finds them: image tags first, then
// background attributes, matched in the description with its quotes doubled.
std::vector<DescriptionPicture> picturesOf(const std::string& html) {
    // Doubling every quote lets the background pattern find its address between doubled quotes.
    // The "_.webp" suffix is stripped from every address first.
    const std::string doubled = replaceAll(replaceAll(html, "\"", "\"\""), "_.webp", "");
    std::vector<DescriptionPicture> pictures;
    // Image tags are matched before background attributes, so all tag pictures come ahead of all
    // background pictures in the result.
    for (const std::string pattern :
         {R"re(<IMG .[^>]*?"(http.*?)".*?>)re", R"re(background=""(http.*?)"")re"}) {
        RegexMatcher matcher;
        EXPECT_TRUE(matcher.compile(pattern));
        const int count = matcher.execute(doubled);
        for (int match = 1; match <= count; ++match) {
            // Removing "amp;" turns an escaped "&amp;" in the address back into "&" before it is
            // fetched.
            const std::string address = replaceAll(matcher.submatch(match, 1), "amp;", "");
            // Each occurrence is fetched and kept, so a picture named twice appears twice.
            pictures.push_back({address, serve(address).body});
        }
    }
    return pictures;
}

// Items whose description has no sample are skipped, and the set keeps each shared description
// once.
std::set<std::string> descriptionNamesOfItems() {
    std::set<std::string> names;
    for (const SampleItem& item : sampleItems())
        if (findSampleDescription(item.description))
            names.insert(item.description);
    return names;
}

TEST(Descriptions, BothFormsGiveTheirHtmlBackThroughTheirMarkers) {
    std::set<DescriptionForm> forms;
    for (const std::string& name : descriptionNamesOfItems()) {
        const SampleDescription& description = *findSampleDescription(name);
        forms.insert(description.form);
        // Only the legacy form gets the "http:" scheme on the {//} placeholder, matching what
        // descriptionHtml adds back to that form.
        const std::string scheme = description.form == DescriptionForm::LegacyDesc ? "http:" : "";
        const std::string expected =
            replaceAll(replaceAll(replaceAll(description.html, "{https}", testHttpsBase), "{http}",
                                  testHttpBase),
                       "{//}", scheme + "//127.0.0.1:8080");
        EXPECT_EQ(descriptionHtml(serve("/desc/" + name + ".js").body), expected) << name;
    }
    // Two distinct forms among the tested descriptions means both extraction paths were exercised.
    EXPECT_EQ(forms.size(), 2u);

    const Response unknown = serve("/desc/withdrawn.js");
    EXPECT_EQ(unknown.status, 404);
    EXPECT_EQ(unknown.body, "");
}

TEST(Descriptions, PicturesCoverEveryKindOfTrouble) {
    // Addresses are keyed by description name and address, so a count above one means one
    // description names the same picture twice.
    std::map<PictureKind, int> kinds;
    std::map<std::string, int> addresses;
    bool bigPicture = false;
    bool background = false;
    for (const std::string& name : descriptionNamesOfItems()) {
        const std::string html = descriptionHtml(serve("/desc/" + name + ".js").body);
        // A background picture counts only when the extracted HTML has an attribute beginning
        // background="http.
        background = background || contains(html, "background=\"http");
        for (const DescriptionPicture& picture : picturesOf(html)) {
            ++kinds[kindOf(picture.bytes)];
            ++addresses[name + " " + picture.address];
            // A picture counts as big only when it sniffs as a picture and is over 7168 bytes.
            bigPicture = bigPicture || (kindOf(picture.bytes) == PictureKind::Picture &&
                                        picture.bytes.size() > 7168);
        }
    }
    for (const PictureKind kind :
         {PictureKind::Picture, PictureKind::Transparent, PictureKind::NotFound, PictureKind::Empty,
          PictureKind::NoPictureType})
        EXPECT_GT(kinds[kind], 0) << static_cast<int>(kind);
    EXPECT_TRUE(std::ranges::any_of(addresses, [](const auto& entry) { return entry.second > 1; }))
        << "no description holds one picture twice";
    EXPECT_TRUE(bigPicture) << "no picture is big enough for the mobile description";
    EXPECT_TRUE(background);
}

} // namespace
} // namespace caskwell::market
