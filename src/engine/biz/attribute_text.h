#pragma once
// The item's attributes as the Business Assistant path works on them: the page's attribute text
// with the parts of a value joined, cut into items of name ":" value.

#include "rules/page_rules.h"

#include <string>
#include <string_view>
#include <vector>

namespace caskwell {

struct AttributeText {
    // The items joined by "，", with a "，" before the first and after the last, so that every
    // item can be found with the commas around it. The parts of a value stay joined by "#1#".
    std::string text;
    std::vector<std::string> items; // name ":" value, in page order
};

// The attribute text between the page's title line and its closing sentence. A value of up to
// four parts separated by "，" becomes one item (its parts joined by "#1#"); entities and ASCII
// commas are turned into the characters the Business Assistant takes.
AttributeText attributeText(const PageRules& rules, std::string_view pageText);

struct AttributeItem {
    std::string name;  // before the first ":"
    std::string value; // between the first and a second ":"
};

AttributeItem attributeItem(std::string_view item);

} // namespace caskwell
