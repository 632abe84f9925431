#pragma once
// The description document of an item and the text changes that make it ready for a quoted
// package field.

#include "rules/page_rules.h"

#include <string>
#include <string_view>

namespace caskwell {

// The address of the item's description document: the value of the page's data-tfs-url
// attribute; empty when the page has none.
std::string descriptionAddress(const PageRules& rules, std::string_view pageText);

// The description of a document in its current form (a script object holding the HTML as a
// JSON string), with every backslash removed; empty when the document is not of that form.
std::string offerDetailsDescription(const PageRules& rules, std::string_view documentText);

// The description of a document in the older form (a script string in single quotes), its
// scheme-relative attribute addresses made http addresses; empty when the form is absent.
std::string legacyDescription(const PageRules& rules, std::string_view documentText);

// The description ready for a quoted package field: every double quote doubled, every "_.webp"
// (the marketplace's request for a converted picture) removed.
std::string packageDescription(std::string_view description);

// Removes the empty source attributes ("src" with a quote-doubled empty value) that dropped
// pictures leave behind.
std::string withoutEmptySources(std::string_view description);

// The hidden link to the source item appended to a description: white text linking to
// `detailAddress`. Its tag is written with placeholders that the end of the run turns into a
// real link after the description links were handled, so it is neither removed nor redirected.
std::string hiddenSourceLink(std::string_view detailAddress);

} // namespace caskwell
