#pragma once
// The item's attributes keyed by the wholesale marketplace's attribute ids, looked up in the
// offer-publishing answer and, for attributes that open a cascade of sub-attributes, in the
// standard-product levels asked for on the way.

#include "engine/biz/attribute_text.h"
#include "rules/page_rules.h"

#include <functional>
#include <string>
#include <string_view>

namespace caskwell {

// Asks the standard-product service for the levels below a path of id pairs ("F%3AX" or
// "F%3AX%3EF2%3AX2") and gives the answer as text; empty when the request failed.
using LevelRequest = std::function<std::string(std::string_view pathValues)>;

// The attribute text with every item whose id was found written as ""id"":""value"" (quotes
// doubled for the package's quoted field) and every other item dropped; the joined parts of a
// value are separated by "，" again. `spuText` starts as the offer-publishing answer; every
// standard-product answer is appended to it, and the ids of items the answer did not know are
// looked up in the whole text afterwards.
std::string attributeIdText(const PageRules& rules, const AttributeText& attributes,
                            std::string& spuText, const LevelRequest& requestLevels);

} // namespace caskwell
