/*
 * Builds the pieces of the two requests to the wholesale marketplace: the address, form body and
 * headers of the offer-publishing post, and the address of the standard-product level query.
 */
#include "engine/biz/offer_post.h"

#include "text/gbk_codec.h"

namespace caskwell {

std::string offerPostAddress(std::string_view offerPostHost) {
    return "https://" + std::string(offerPostHost) + std::string(offerPostPath);
}

// The account's cookie text comes first, then a blank line, then the form fields. The category id
// is inserted as it stands, which is why callers pass only all-digit ids.
std::string offerPostText(std::string_view accountCookies, std::string_view csrfToken,
                          std::string_view categoryId) {
    std::string text(accountCookies);
    text += "\r\n\r\n_csrf_token=";
    text += csrfToken;
    text += "&previewMode=&site=&tradeType=1&operator=new&offerDraftId=&fromWhere=normal"
            "&adGroupId=&productId=&details=&subject=&unit=&price=0.0&picUrl="
            "&isCategoryChanged=true&currentPage=chooseCategory&topCategoryId="
            "&secondCategoryId=";
    text += categoryId;
    text += "&catType=0";
    return text;
}

// The three headers are joined by "\r\n" with no line break after the last. The Referer uses http,
// while the post address uses https.
std::string offerPostHeaders(std::string_view offerPostHost) {
    return "User-Agent: Mozilla/5.0 (Windows NT 6.3; WOW64) AppleWebKit/537.36 (KHTML, like "
           "Gecko) Chrome/31.0.1650.63 Safari/537.36 TheWorld 6\r\n"
           "content-type: application/x-www-form-urlencoded\r\n"
           "Referer: http://" +
           std::string(offerPostHost) +
           "/offer/post/choose_category.htm?operator=new&fromWhere=normal";
}

// pathValues is inserted as given, with its separators already percent-encoded ("%3A", "%3E").
std::string standardProductAddress(std::string_view spuHost, std::string_view categoryId,
                                   std::string_view pathValues) {
    return "https://" + std::string(spuHost) +
           "/spu/ajax/getLevelInfoByPath.htm?callback=jQuery172097093808716732_1472268712951"
           "&catId=" +
           std::string(categoryId) + "&pathValues=" + std::string(pathValues);
}

} // namespace caskwell
