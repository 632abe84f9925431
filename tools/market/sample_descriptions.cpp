/*
 * Holds the sample description HTML and turns one entry into a JavaScript document on request.
 * answerDescription takes the name between /desc/ and .js in the path and finds it with
 * findSampleDescription. descriptionDocumentText then fills the address placeholders for that
 * request and wraps the HTML in the form the entry names. All steps work on UTF-8, and the text is
 * converted to GB18030 only when the body is set.
 */
#include "market/sample_descriptions.h"

#include "market/page_addresses.h"
#include "text/gbk_codec.h"
#include "text/text_search.h"

#include <algorithm>
#include <vector>

namespace caskwell::market {

namespace {

// findSampleDescription returns the first entry with a matching name, so names must stay unique.
// {https}, {http} and {//} are the placeholders withAddresses fills; the legacy entries use {//}
// for scheme-less addresses. symbol-details carries 𠮷, which lies outside the Basic Multilingual
// Plane and is one reason the answer is encoded as GB18030.
const std::vector<SampleDescription>& sampleDescriptions() {
    static const std::vector<SampleDescription> descriptions = {
        {"dress-details", DescriptionForm::OfferDetails,
         "<div id=\"offer-template-0\"></div>"
         "<p style=\"text-align:center;\"><img src=\"{https}/img/big-dress-front.jpg\" "
         "alt=\"正面\" /></p>"
         "<p><img src=\"{https}/img/big-dress-back.png\" alt=\"背面\" />"
         "<img src=\"{https}/img/dress-detail.gif\" alt=\"细节\" /></p>"
         "<table width=\"750\" background=\"{http}/img/big-dress-bg.jpg\"><tr><td>"
         "雪纺面料，轻盈透气，夏季必备。</td></tr></table>"
         "<p><a href=\"{https}/offer/600000000002.html\" target=\"_blank\">"
         "点击查看同款纯棉连衣裙</a></p>"},
        {"cotton-legacy", DescriptionForm::LegacyDesc,
         "<p><img src=\"{//}/img/big-cotton-1.jpg\"><img src=\"{//}/img/cotton-2.png\"></p>"
         "<div style=\"width:750px\" background=\"{//}/img/big-cotton-bg.gif\">纯棉面料 "
         "舒适亲肤</div>"
         "<p><img src=\"{https}/img/cotton-3.bmp\"></p>"
         "<p><a href=\"{//}/offer/600000000001.html\">雪纺款式</a></p>"},
        {"plain-details", DescriptionForm::OfferDetails,
         "<p><img src=\"{https}/img/big-plain-1.jpg\" /></p>"
         "<p><img src=\"{https}/img/plain-2.jpg\" /></p>"},
        {"symbol-details", DescriptionForm::OfferDetails,
         "<p>€•𠮷</p><p><img src=\"{https}/img/big-plain-1.jpg\" /></p>"
         "<p><img src=\"{https}/img/plain-2.jpg\" /></p>"},
        {"food-legacy", DescriptionForm::LegacyDesc,
         "<p>产品信息</p><p><img src=\"{//}/img/big-food-1.jpg\"><img "
         "src=\"{//}/img/food-2.jpg\"></p>"},
        {"gear-details", DescriptionForm::OfferDetails,
         "<p><img src=\"{https}/img/gear-1.jpg\" /><img src=\"{https}/img/big-gear-2.bmp\" "
         "/></p>"},
        {"shoe-details", DescriptionForm::OfferDetails,
         "<p><img src=\"{https}/img/big-shoe-detail-1.jpg\" />"
         "<img src=\"{https}/img/shoe-detail-2.png\" /></p>"
         "<p><img src=\"{https}/img/shoe-detail-3.gif\" /></p>"},
        // Every kind of picture trouble: one picture twice, the transparent stand-in, a 404
        // page, an empty answer, an escaped ampersand, a "_.webp" suffix, bytes of no picture
        // type, an upper-case tag and a background that fails.
        {"tricky-pictures", DescriptionForm::OfferDetails,
         "<p><img src=\"{https}/img/lace-1.jpg\" /><img src=\"{https}/img/lace-1.jpg\" /></p>"
         "<p><img src=\"{https}/img/transparent.gif\" /><img src=\"{https}/img/missing.jpg\" />"
         "<img src=\"{https}/img/empty.jpg\" /></p>"
         "<p><img src=\"{https}/img/lace-2.png?w=750&amp;h=1000\" />"
         "<img src=\"{https}/img/big-lace-3.jpg_.webp\" />"
         "<img src=\"{https}/img/lace-notes.dat\" /><IMG SRC=\"{https}/img/lace-4.bmp\"></p>"
         "<div background=\"{http}/img/missing.png\">蕾丝细节</div>"
         "<div background=\"{http}/img/big-lace-bg.jpg\">细节图</div>"},
    };
    return descriptions;
}

} // namespace

// A linear search on name through a member projection. The pointer refers into the static vector,
// so it stays valid for the life of the program; a name not in the list gives nullptr.
const SampleDescription* findSampleDescription(std::string_view name) {
    const auto& descriptions = sampleDescriptions();
    const auto found = std::ranges::find(descriptions, name, &SampleDescription::name);
    return found == descriptions.end() ? nullptr : &*found;
}

// Addresses are filled in first, so the quote escaping below also covers what the substitution
// inserts. Example: <p id="a"> becomes var offer_details={"content":"<p id=\"a\">"};. The legacy
// form puts the HTML between single quotes unchanged, and the samples contain no single quote,
// which keeps that literal whole.
std::string descriptionDocumentText(const SampleDescription& description, const Request& request) {
    const std::string html = withAddresses(description.html, request);
    if (description.form == DescriptionForm::LegacyDesc)
        return "var desc='" + html + "';";
    return "var offer_details={\"content\":\"" + replaceAll(html, "\"", "\\\"") + "\"};";
}

// The name is cut from the path, for example /desc/food-legacy.js gives food-legacy. The header is
// added before the lookup, so a 404 also carries the JavaScript content type while no body is
// written.
void answerDescription(const Request& request, Response& response) {
    const SampleDescription* description =
        findSampleDescription(nameInPath(request.path, "/desc/", ".js"));
    response.addHeader("Content-Type", "application/javascript;charset=GBK");
    if (!description) {
        response.status = 404;
        return;
    }
    // Encoding comes last: descriptionDocumentText works in UTF-8, and toGb18030 turns the
    // finished text into the bytes that are sent.
    response.body = toGb18030(descriptionDocumentText(*description, request));
}

} // namespace caskwell::market
