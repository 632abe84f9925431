#include "collect/list_address.h"

#include "text/text_search.h"
#include "text/text_split.h"

namespace caskwell {

namespace {

// The markers of addresses are matched without regard to letter case.
std::string between(std::string_view text, std::string_view left, std::string_view right) {
    return trimText(textBetween(text, left, right, 0, true));
}

// The address without its page numbers: every "&pageNum=" with the digits after it, and a
// "pageNum=" with its digits right after the "?", so that "keywords=abc&pageNum=12" stays the
// search for abc.
std::string withoutPageNumbers(std::string address) {
    const auto eraseNumbers = [&address](std::string_view parameter, std::size_t keep) {
        for (std::size_t at = address.find(parameter); at != std::string::npos;
             at = address.find(parameter, at + keep)) {
            std::size_t end = at + parameter.size();
            while (end < address.size() && address[end] >= '0' && address[end] <= '9')
                ++end;
            address.erase(at + keep, end - at - keep);
        }
    };
    eraseNumbers("&pageNum=", 0);
    eraseNumbers("?pageNum=", 1);
    return address;
}

} // namespace

ListAddress recogniseListAddress(std::string_view address) {
    ListAddress list;
    if (contains(address, "scid="))
        list = {ListKind::Scid, between(address, "&scid=", "&")};
    if (contains(address, "catId="))
        list = {ListKind::Category, between(address, "&catId=", "&")};
    if (contains(address, "category-"))
        list = {ListKind::Category, between(address, "category-", ".")};
    if (contains(address, "offerlist_") || contains(address, "keywords="))
        list = {ListKind::OfferList,
                withoutPageNumbers(replaceAll(trimText(address), "#search-bar", ""))};
    return list;
}

std::string addressHost(std::string_view address) {
    std::string host = between(address, "http://", "/");
    return host.empty() ? between(address, "https://", "/") : host;
}

} // namespace caskwell
