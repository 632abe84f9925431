#pragma once
// The offer-publishing page and the standard-product service of the sample marketplace.
//
// The page answers a post with the attribute definitions of the chosen category only for the
// sample account: the post must carry the account's cookie part and token (services.ini,
// [ACCOUNT]: offer_post_cookies and csrf_token), the browser's session cookie (set by a GET of
// offerSignInPath) and the category-choosing page as its referrer; otherwise it answers a login
// page without definitions. A known category answers its definitions, any other an empty list.
//
// Categories and their definitions (id, name, child ids, values with their ids):
//   1031910 连衣裙  2176 品牌 (甲 1001, 乙 1002); 3216 颜色 (红 28320, 蓝 28338, 绿 28335,
//                   黑 28341, 白 28332); 450 尺码 (S 28314, M 28315, L 28316); 287 材质;
//                   20603 适用季节; 1627 风格
//   50014   手机    2176 品牌 opens a cascade [7869] (苹果 31843, 华为 31844); 3216 颜色;
//                   1837 网络类型
//   122318  灯具    2176 品牌; 1591 功率(W); 1412 尺寸/规格; 3119 光源类型; 3216 颜色 (白, 暖白);
//                   5210 适用面积
//   1032100 手机壳  3151 手机品牌; 2176 品牌; 1446 颜色分类; 3216 颜色 (红, 蓝); 287 材质: longer
//                   names that begin or contain a shorter one come first
// Standard-product levels of 50014 (pathValues decoded):
//   2176:31843               7869 型号, opens [7870] (X1 880001, X2 880002, X3 880003)
//   2176:31843>7869:880001   7870 版本 (国行 990001, 港版 990002)
//   2176:31844               7869 型号 (P1 880101, P2 880102)
// Any other level answers a reply without attributes.

#include <string>
#include <string_view>

namespace caskwell::market {

// The sample account: the cookie part of the post (the tail of a cookie value, then the login
// cookies) and its _csrf_token.
inline constexpr std::string_view offerAccountCookies =
    "a7Xc2Lq9; login=true; _cn_slid_=Kp2vWq9xZr; userIDNum=MTIzNDU2Nzg5; tbsnid=Hk3mB7tQ9sLx; "
    "_nk_=caskwell_seller; LoginUmid=Um8cP4dJ2fQa";
inline constexpr std::string_view offerCsrfToken = "5f2c8a91d3e64b07a1c9e8f20b6d4a73";

// A GET here signs the browser in: it sets offerSessionCookie.
inline constexpr std::string_view offerSignInPath = "/offer/post/signin.htm";
inline constexpr std::string_view offerSessionCookie = "cookie2=biz7c41e0";

// The answer to a post to the offer-publishing page: its body text and the head's Cookie line.
std::string offerPublishingAnswer(std::string_view body, std::string_view cookieLine,
                                  std::string_view referer);

// The standard-product service's answer for a category and a decoded path of id pairs, wrapped
// in the callback.
std::string standardProductAnswer(std::string_view callback, std::string_view categoryId,
                                  std::string_view pathValues);

} // namespace caskwell::market
