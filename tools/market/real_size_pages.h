#pragma once
// Item pages at the size the wholesale marketplace really sends (about 300 KB): the sample
// item's page with the markup real pages carry around it — blocks with JSON in data attributes,
// inline scripts of JSON, Chinese text, and one script line of about 60 KB that names many
// pictures. For the benchmarks: the extraction must stay cheap on pages of that size.

#include "market/http_message.h"
#include "market/router.h"
#include "market/sample_items.h"

#include <string>

namespace caskwell::market {

// The page of `item` (UTF-8) with the padding around it.
std::string realSizeItemPageText(const SampleItem& item, const Request& request);

// Answers "/offer/<offerId>.html" with the real-size page of that sample item.
void answerRealSizeItemPage(const Request& request, Response& response);

// Serves "/offer/<offerId>.html" with real-size pages instead of the plain ones; the broken
// pages on exact paths stay as they are.
void addRealSizeItemRoutes(Router& router);

} // namespace caskwell::market
