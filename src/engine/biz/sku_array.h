#pragma once
// The SKU array and the sale-attribute picture list of the Business Assistant package, both in
// the marketplace's JSON forms with their quotes doubled for quoted fields.

#include "regex/regex_subject.h"
#include "rules/page_rules.h"

#include <string>
#include <string_view>

namespace caskwell {

// The page's SKU map as an array of objects, one per SKU, each starting with its sale values
// keyed by attribute id ({"specAttributes":{"3216":"红","450":"S"}, ...}). The ids are read
// from the attribute object. Empty when the page has no SKU map.
std::string skuArray(const PageRules& rules, std::string_view pageText,
                     std::string_view productFeatureList);

// The sale-attribute pictures keyed by the sale attribute's id: {"id":[{"value":"img/..."},...]}
// with the entries in reverse page order. The id is looked up in the offer-publishing answers.
// Empty when the page has no such pictures.
std::string skuPictures(const PageRules& rules, const RegexSubject& page, std::string_view spuText);

} // namespace caskwell
