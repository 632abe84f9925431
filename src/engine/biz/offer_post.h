#pragma once
// The request for the offer-publishing page, which lists the attribute definitions of a
// category, and the addresses of the standard-product service that answers an attribute's
// cascade of sub-attributes.

#include "config/service_hosts.h"

#include <string>
#include <string_view>

namespace caskwell {

inline constexpr std::string_view offerPostPath = "/offer/post/fill_product_info.htm";

// "https://" + host + offerPostPath.
std::string offerPostAddress(std::string_view offerPostHost);

// The text the offer-publishing page is posted: the account's cookie part, an empty line, and
// the form that chooses `categoryId`, with the account's token. Empty account values are sent
// empty.
std::string offerPostText(std::string_view accountCookies, std::string_view csrfToken,
                          std::string_view categoryId);

// The header lines of the post: a browser agent, the form type and the category-choosing page
// as the referrer.
std::string offerPostHeaders(std::string_view offerPostHost);

// The standard-product levels below `pathValues` (attribute id "%3A" value id pairs joined by
// "%3E") of the category.
std::string standardProductAddress(std::string_view spuHost, std::string_view categoryId,
                                   std::string_view pathValues);

} // namespace caskwell
