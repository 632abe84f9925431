#pragma once
// The item pages of the wholesale marketplace, made from the sample items. A page carries what
// the item copy reads from a real one: the description line with the title and the attribute
// text, the location, the category id, the stock amount, the reference price, the SKU data with
// its price ladder and the colour pictures, the gallery of main images, the price cells and the
// address of the description document. Every address in it points back at this marketplace.

#include "market/http_message.h"
#include "market/sample_items.h"

#include <string>
#include <string_view>

namespace caskwell::market {

// The page of `item` as text (UTF-8); its addresses use the bases of `request`.
std::string itemPageText(const SampleItem& item, const Request& request);

// The page shown instead of an item while the marketplace wants the visitor to pass its
// security check: it sends the browser to the check form at `checkBase` (scheme and host), and
// so names that host.
std::string securityCheckPageText(std::string_view checkBase, std::string_view itemAddress);

// Answers "/offer/<offerId>.html" with the item's page in GBK (GB18030, so every character
// arrives); an offer id the marketplace does not know gets status 404 and an empty page.
void answerItemPage(const Request& request, Response& response);

} // namespace caskwell::market
