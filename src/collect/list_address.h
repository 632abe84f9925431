#pragma once
// Reading what the user typed as a list or shop address.

#include "collect/collect_state.h"

#include <string>
#include <string_view>

namespace caskwell {

struct ListAddress {
    ListKind kind = ListKind::None;
    std::string key; // empty when the address names no list

    bool operator==(const ListAddress&) const = default;
};

// Which list an address names. The four tests are made in turn and a later one that matches
// overrides an earlier one: "scid=", "catId=", "category-", then "offerlist_" or "keywords=".
// The keys need their parameter between "&" and "&" ("&scid=5&"); an offer-list address keeps
// itself, trimmed, without "#search-bar" and any "&pageNum=" with its number, as it pages by
// appending "&pageNum=".
ListAddress recogniseListAddress(std::string_view address);

// The host of an address as typed (port and letter case kept): the text between "http://" and
// the next "/", else between "https://" and the next "/", trimmed; empty without such a "/".
std::string addressHost(std::string_view address);

} // namespace caskwell
