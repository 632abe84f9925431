#pragma once
// Reading a Taobao Assistant package back as its importer does: GBK, a three-line header, then
// one CSV row per item with quoted fields whose quotes are doubled.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace caskwell::testing {

using PackageRow = std::map<std::string, std::string>; // column name -> field

// The CSV records of UTF-8 text: fields split at ",", records at CR LF outside quotes.
std::vector<std::vector<std::string>> csvRecords(std::string_view text);

// The item rows of a package file's bytes, keyed by the English column names of its header.
std::vector<PackageRow> taobaoRows(std::string_view packageBytes);

// The row of an offer id; an empty row when the package has none.
PackageRow rowOf(const std::vector<PackageRow>& rows, std::string_view offerId);

} // namespace caskwell::testing
