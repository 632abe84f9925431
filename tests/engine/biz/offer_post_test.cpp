/*
 * Checks the strings that make up the offer post and the standard-product query. The request text
 * is the cookie part, an empty line, then a fixed category-choosing form with the token and
 * category id filled in. The headers name the choosing page of the given host, and the addresses
 * put the given host in front of fixed paths.
 */
#include "engine/biz/offer_post.h"

#include "text/gbk_codec.h"

#include <gtest/gtest.h>

namespace caskwell {
namespace {

TEST(OfferPost, TextIsTheCookiePartAnEmptyLineAndTheCategoryForm) {
    EXPECT_EQ(
        offerPostText("tail; login=true; _nk_=me", "0123456789abcdef0123456789abcdef", "1031910"),
        "tail; login=true; _nk_=me\r\n\r\n"
        "_csrf_token=0123456789abcdef0123456789abcdef&previewMode=&site=&tradeType=1"
        "&operator=new&offerDraftId=&fromWhere=normal&adGroupId=&productId=&details="
        "&subject=&unit=&price=0.0&picUrl=&isCategoryChanged=true"
        "&currentPage=chooseCategory&topCategoryId=&secondCategoryId=1031910&catType=0");
    // Without account values the request still goes out, with the values empty.
    EXPECT_EQ(offerPostText("", "", "50014").substr(0, 17), "\r\n\r\n_csrf_token=&");
}

TEST(OfferPost, HeadersNameTheChoosingPageOfTheConfiguredHost) {
    EXPECT_EQ(offerPostHeaders("127.0.0.1:8443"),
              "User-Agent: Mozilla/5.0 (Windows NT 6.3; WOW64) AppleWebKit/537.36 (KHTML, like "
              "Gecko) Chrome/31.0.1650.63 Safari/537.36 TheWorld 6\r\n"
              "content-type: application/x-www-form-urlencoded\r\n"
              "Referer: http://127.0.0.1:8443/offer/post/choose_category.htm?operator=new"
              "&fromWhere=normal");
}

TEST(OfferPost, Addresses) {
    EXPECT_EQ(offerPostAddress("offer.1688.com"),
              "https://offer.1688.com/offer/post/fill_product_info.htm");
    // The path values are appended as given, already percent-encoded, after the fixed callback
    // parameter and the catId.
    EXPECT_EQ(standardProductAddress("spu.example:444", "50014", "2176%3A31843%3E7869%3A880001"),
              "https://spu.example:444/spu/ajax/getLevelInfoByPath.htm"
              "?callback=jQuery172097093808716732_1472268712951&catId=50014"
              "&pathValues=2176%3A31843%3E7869%3A880001");
}

} // namespace
} // namespace caskwell
